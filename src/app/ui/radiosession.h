// The main window's radio session: the link port, the engine's two timers, the progress window
// and the engine. It is the engine's host; the window work around a read or write (taking over
// entries, closing and reopening the document windows) goes to the hooks the window gives it.
#pragma once

#include "app/linkhost.h"
#include "link/engine.h"
#include "link/linktimer.h"

#include <functional>
#include <memory>

class QWidget;

namespace zelt {

class FrmProgress;
class LinkPort;
class PortLister;

class RadioSession : public AppLinkHost {
  public:
    struct WindowHooks {
        std::function<void()> commitPendingEdits;
        std::function<void()> closeChildWindows;
        std::function<void()> showReadResult;
    };

    // linkPort null: a serial port on the chosen port number or device path, found through
    // portLister. The progress window is a child of window.
    RadioSession(AppState& app, LinkPort* linkPort, const PortLister* portLister, QWidget* window,
                 WindowHooks hooks);
    ~RadioSession() override;

    // "Read from Radio": returns once the read has ended and the progress window has closed.
    void StartRead();
    // "Write to Radio": returns at once; the write starts from its timer.
    void RequestWrite();

    LinkEngine& engine() { return *engine_; }
    FrmProgress* progressWindow() const { return progress_.get(); }

    // LinkHost window hooks.
    void CommitPendingEdits() override;
    void CloseChildWindows() override;
    void ShowReadResult() override;

  private:
    WindowHooks hooks_;
    std::unique_ptr<LinkPort> ownPort_;
    LinkPort* port_;
    QtLinkTimer waitTimer_;
    QtLinkTimer writeTimer_;
    std::unique_ptr<FrmProgress> progress_;
    std::unique_ptr<LinkEngine> engine_;
};

}  // namespace zelt
