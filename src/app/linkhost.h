// The application's side of a radio operation: the engine works on the document's codeplug,
// asks through the application's prompter in its language and opens the chosen port. A GUI
// derives from it to add the window work; the command-line tool and the benchmarks use it as
// it is.
#pragma once

#include "link/engine.h"

namespace zelt {

struct AppState;

class AppLinkHost : public LinkHost {
  public:
    explicit AppLinkHost(AppState& app) : app_(app) {}

    Codeplug& codeplug() override;
    Messenger user() override;
    bool OpenPort(LinkPort& port) override;
    const VersionTable& versions() override;
    MsgQueue& msgQueue() override;
    bool CanStartOtherVersion(const QString& otherVer) override;
    void StartOtherVersion(const QString& otherVer) override;
    // The document becomes "new.dat", never saved, and its replacement is announced.
    void ReadReplacedCodeplug() override;

  protected:
    AppState& app_;
};

}  // namespace zelt
