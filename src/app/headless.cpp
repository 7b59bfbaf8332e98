/*
 * Builds the engine that a HeadlessTransfer drives and runs each operation to its end inside the
 * application's main loop. The constructor wraps the serial port and the wait timer in tracing
 * layers only when tracing is asked for, and gives the engine whichever layer results. run,
 * writeImage and verifyRead each pass a starter to runUntilFinished. That method sets the engine's
 * onFinished, runs the loop through RunMainLoopUntilEnd and clears onFinished afterwards.
 */
#include "app/headless.h"

#include <QCoreApplication>
#include <QThread>

namespace zelt {

namespace {

// Either a live trace log or a trace folder makes the constructor put the tracing port and timer
// in place.
bool Traced(const HeadlessOptions& options) {
    return options.trace || !options.traceFolder.isEmpty();
}

}  // namespace

// Members are built in declaration order, so the port, the timers, the tracer and the host all
// exist before engine_ takes references to them. Only the wait timer gets a tracing layer;
// writeTimer_ is passed on unwrapped.
HeadlessTransfer::HeadlessTransfer(AppState& app, const HeadlessOptions& options)
    : tracer_(TraceStore(options.traceFolder), options.trace),
      tracingPort_(Traced(options) ? std::make_unique<TracingPort>(serial_, tracer_) : nullptr),
      tracingTimer_(Traced(options) ? std::make_unique<TracingTimer>(waitTimer_, tracer_)
                                    : nullptr),
      host_(app),
      engine_(tracingPort_ ? static_cast<LinkPort&>(*tracingPort_) : serial_,
              tracingTimer_ ? static_cast<LinkTimer&>(*tracingTimer_) : waitTimer_, writeTimer_,
              options.progress ? *options.progress : nullProgress_, host_) {
    // Kept traces are set up only for a folder. A trace log alone gets the tracing layers but no
    // per-transfer store.
    if (!options.traceFolder.isEmpty())
        TraceEngineTransfers(engine_, tracer_, [this] { return verifyName_; });
}

HeadlessTransfer::~HeadlessTransfer() = default;

bool RunMainLoopUntilEnd(const std::function<void(const std::function<void()>& end)>& start) {
    if (QThread::currentThread()->loopLevel() > 0) return false;
    bool ended = false;
    bool looping = false;
    // If end is called before start returns, looping is still false, so exit is skipped and the
    // early return below reports success without running the loop.
    start([&ended, &looping] {
        ended = true;
        if (looping) QCoreApplication::exit(0);
    });
    if (ended) return true;
    looping = true;
    QCoreApplication::exec();
    looping = false;
    // The loop also ends when the application is told to quit before the work has ended.
    return ended;
}

template <class Start>
bool HeadlessTransfer::runUntilFinished(Start start) {
    bool success = false;
    const bool ran = RunMainLoopUntilEnd([&](const std::function<void()>& end) {
        engine_.onFinished = [&success, end](bool ok) {
            success = ok;
            end();
        };
        start();
    });
    // Cleared after the loop because the callback holds a reference to this call's local success.
    engine_.onFinished = nullptr;
    return ran && success;
}

bool HeadlessTransfer::run(bool write) {
    return runUntilFinished([&] {
        if (write)
            engine_.RequestWrite();
        else
            engine_.StartRead();
    });
}

bool HeadlessTransfer::writeImage(const RadioImage& image) {
    return runUntilFinished([&] { engine_.RequestWriteImage(image); });
}

// Set before the start so the naming callback given to the trace store in the constructor sees the
// new name.
bool HeadlessTransfer::verifyRead(const QString& traceName) {
    verifyName_ = traceName;
    return runUntilFinished([&] { engine_.StartVerifyRead(); });
}

}  // namespace zelt
