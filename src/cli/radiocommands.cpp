// read and write: a whole transfer with a radio through the real engine and serial port.
#include "cli/cli.h"
#include "files/datafile.h"
#include "link/headless.h"

#include <cstdio>

namespace zelt::cli {

namespace {

constexpr int kMaxRetries = 1000;

bool retriesOption(const Options& o, int* retries) {
    *retries = 0;
    return IntOption(o, QStringLiteral("--retries"), 0, kMaxRetries, retries);
}

QString retriesError() {
    return QStringLiteral("--retries needs a number from 0 to %1").arg(kMaxRetries);
}

// A failed command ends with its verdict on stderr, after whatever it was last asked.
int withVerdict(int status, Msg failed) {
    if (status == kExitFailure) {
        std::fputs((MsgText(failed, 1) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
    return status;
}

int runRead(const Options& o, const Install& install) {
    int retries = 0;
    if (!retriesOption(o, &retries)) return UsageError(retriesError());
    Session session(install, retries);
    AppState& app = session.app;
    app.PortPath = o.value(QStringLiteral("--port"));

    // A successful read unpacks the radio's image into the start-up codeplug.
    HeadlessTransfer transfer(app);
    if (!transfer.run(/*write=*/false)) return kExitFailure;
    app.DocFileName = WithDataExtension(o.value(QStringLiteral("--out")));
    return WriteDocFiles(app) ? kExitOk : kExitFailure;
}

int runWrite(const Options& o, const Install& install) {
    int retries = 0;
    if (!retriesOption(o, &retries)) return UsageError(retriesError());
    Session session(install, retries);
    session.app.PortPath = o.value(QStringLiteral("--port"));
    if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitFailure;
    HeadlessTransfer transfer(session.app);
    return transfer.run(/*write=*/true) ? kExitOk : kExitFailure;
}

}  // namespace

int CmdRead(const Options& o, const Install& install) {
    return withVerdict(runRead(o, install), Msg::ReadFailed);
}

int CmdWrite(const Options& o, const Install& install) {
    return withVerdict(runWrite(o, install), Msg::WriteFailed);
}

}  // namespace zelt::cli
