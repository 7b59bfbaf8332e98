// A whole radio operation without windows: the engine with a real serial port and timers and no
// document windows. Used by the command-line tool and the benchmarks, which call it from their
// top level (main, or a command main runs), never from inside an event handler: each operation
// runs the application's main loop, QCoreApplication::exec(), until the engine's end quits it.
#pragma once

#include "app/linkhost.h"
#include "link/engine.h"
#include "link/linktimer.h"
#include "link/serialport.h"
#include "link/tracestore.h"
#include "link/tracingport.h"

#include <functional>
#include <memory>

namespace zelt {

// Calls start(end) and runs the application's main loop until the work it started calls end()
// (at once when it has ended before start returned); true when it has. False, with nothing
// started, when an event loop is running already (waiting inside it would handle its events out
// of turn), and false when the application quits before the work has ended.
bool RunMainLoopUntilEnd(const std::function<void(const std::function<void()>& end)>& start);

struct HeadlessOptions {
    // When set, every frame and time-out is traced there (it must outlive the transfer).
    TraceLog* trace = nullptr;
    // When set, each transfer's trace is kept in this folder (see TraceStore).
    QString traceFolder;
    // When set, shows the progress (it must outlive the transfer); otherwise nothing is shown.
    ProgressView* progress = nullptr;
};

class HeadlessTransfer {
  public:
    // app.prompter must be set; app must outlive the transfer.
    explicit HeadlessTransfer(AppState& app, const HeadlessOptions& options = {});
    ~HeadlessTransfer();

    // Starts a read or a write of the codeplug (after its 20 ms delay) and returns when it has
    // ended: true on success.
    bool run(bool write);
    // A write of the given image instead of the codeplug.
    bool writeImage(const RadioImage& image);
    // A read of the radio that leaves the codeplug alone (see LinkEngine::StartVerifyRead); its
    // kept trace is named traceName.
    bool verifyRead(const QString& traceName = QStringLiteral("verify"));

    // After a read: engine().image() and engine().link().RadioModelText.
    LinkEngine& engine() { return engine_; }

  private:
    template <class Start>
    bool runUntilFinished(Start start);

    SerialLinkPort serial_;
    QtLinkTimer waitTimer_;
    QtLinkTimer writeTimer_;
    TransferTracer tracer_;
    QString verifyName_;
    std::unique_ptr<TracingPort> tracingPort_;
    std::unique_ptr<TracingTimer> tracingTimer_;
    NullProgressView nullProgress_;
    AppLinkHost host_;
    LinkEngine engine_;
};

}  // namespace zelt
