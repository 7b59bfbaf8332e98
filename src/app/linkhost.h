// The application's side of a radio operation: the engine works on the document's codeplug,
// asks through the application's prompter in its language and opens the chosen port. A GUI
// derives from it to add the window work; the command-line tool and the benchmarks use it as
// it is.
#pragma once

#include "link/engine.h"

namespace zelt {

struct AppState;

// What a completed read does with the radio's memory: the image is unpacked into the document's
// codeplug, the document becomes "new.dat", never saved, and its replacement is announced.
void ReplaceDocumentWithRadioImage(AppState& app, const RadioImage& image);

// The device path of the configured port: the chosen path, else the saved cable's present
// place (whose number goes to *portNumber), else empty (the port numbered *portNumber).
QString ConfiguredPortPath(const AppState& app, int* portNumber);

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
    // Closes the document windows, replaces the document with the image (see
    // ReplaceDocumentWithRadioImage) and shows the result.
    void TakeReadImage(const RadioImage& image) override;

    // Window hooks around a read's result; a headless host has none.
    // Before the document is replaced: close every document window.
    virtual void CloseChildWindows() {}
    // Once the codeplug and the document state are replaced: relabel the main window, open the
    // channel window and cascade the document windows.
    virtual void ShowReadResult() {}

  protected:
    AppState& app_;
};

}  // namespace zelt
