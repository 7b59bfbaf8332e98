// A whole radio operation without windows: the engine with a real serial port and timers, no
// progress view and no document windows, run in a local event loop until it has ended. Used by
// the command-line tool and the benchmarks.
#pragma once

#include "app/linkhost.h"
#include "link/engine.h"
#include "link/linktimer.h"
#include "link/serialport.h"

namespace zelt {

class HeadlessTransfer {
  public:
    // app.prompter must be set; app must outlive the transfer.
    explicit HeadlessTransfer(AppState& app);

    // Starts a read or a write (after its 20 ms delay) and returns when it has ended:
    // true on success.
    bool run(bool write);

  private:
    SerialLinkPort port_;
    QtLinkTimer waitTimer_;
    QtLinkTimer writeTimer_;
    NullProgressView progress_;
    AppLinkHost host_;
    LinkEngine engine_;
};

}  // namespace zelt
