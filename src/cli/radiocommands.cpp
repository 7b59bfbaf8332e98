// read and write: a whole transfer with a radio through the real engine and serial port.
#include "app/appstate.h"
#include "cli/cli.h"
#include "cli/cliprompter.h"
#include "files/datafile.h"
#include "link/engine.h"
#include "link/linktimer.h"
#include "link/serialport.h"

#include <QEventLoop>

namespace zelt::cli {

namespace {

constexpr int kMaxRetries = 1000;

// The engine with a real serial port and timers, no progress window and no document windows.
struct Transfer {
    SerialLinkPort port;
    QtLinkTimer waitTimer;
    QtLinkTimer writeTimer;
    NullProgressView progress;
    LinkHost host;
    LinkEngine engine;

    explicit Transfer(AppState& app) : engine(app, port, waitTimer, writeTimer, progress, host) {}

    // Starts the operation and runs the event loop until it has ended; true on success.
    bool run(bool write) {
        bool finished = false;
        bool success = false;
        QEventLoop loop;
        engine.onFinished = [&](bool ok) {
            finished = true;
            success = ok;
            loop.quit();
        };
        if (write)
            engine.RequestWrite();
        else
            engine.StartRead();
        if (!finished) loop.exec();
        engine.onFinished = nullptr;
        return success;
    }
};

bool retriesOption(const Options& o, int* retries) {
    *retries = 0;
    return IntOption(o, QStringLiteral("--retries"), 0, kMaxRetries, retries);
}

QString retriesError() {
    return QStringLiteral("--retries needs a number from 0 to %1").arg(kMaxRetries);
}

}  // namespace

int CmdRead(const Options& o, const Install& install) {
    int retries = 0;
    if (!retriesOption(o, &retries)) return UsageError(retriesError());
    CliPrompter prompter(retries);
    AppState app;
    app.prompter = &prompter;
    InitCliState(app, install);
    app.PortPath = o.value(QStringLiteral("--port"));

    // A successful read unpacks the radio's image into the start-up codeplug.
    Transfer transfer(app);
    if (!transfer.run(/*write=*/false)) return kExitFailure;
    app.DocFileName = o.value(QStringLiteral("--out"));
    return WriteDocFiles(app) ? kExitOk : kExitFailure;
}

int CmdWrite(const Options& o, const Install& install) {
    int retries = 0;
    if (!retriesOption(o, &retries)) return UsageError(retriesError());
    CliPrompter prompter(retries);
    AppState app;
    app.prompter = &prompter;
    InitCliState(app, install);
    app.PortPath = o.value(QStringLiteral("--port"));

    app.DocFileName = o.value(QStringLiteral("--in"));
    if (!ReadDocFiles(app)) return kExitFailure;
    Transfer transfer(app);
    return transfer.run(/*write=*/true) ? kExitOk : kExitFailure;
}

}  // namespace zelt::cli
