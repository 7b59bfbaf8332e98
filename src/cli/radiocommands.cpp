// read and write: a whole transfer with a radio through the real engine and serial port.
#include "app/doccommands.h"
#include "app/headless.h"
#include "cli/cli.h"
#include "files/datafile.h"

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

}  // namespace

int CmdRead(const Options& o, const Install& install) {
    int retries = 0;
    if (!retriesOption(o, &retries)) return UsageError(retriesError());
    Session session(install, retries);
    AppState& app = session.app;
    app.PortPath = o.value(QStringLiteral("--port"));

    // A successful read unpacks the radio's image into the start-up codeplug.
    HeadlessTransfer transfer(app);
    if (!transfer.run(/*write=*/false)) return kExitFailure;
    app.doc.DocFileName = o.value(QStringLiteral("--out"));
    return WriteDocFiles(app) ? kExitOk : kExitFailure;
}

int CmdWrite(const Options& o, const Install& install) {
    int retries = 0;
    if (!retriesOption(o, &retries)) return UsageError(retriesError());
    Session session(install, retries);
    session.app.PortPath = o.value(QStringLiteral("--port"));
    if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitFailure;
    HeadlessTransfer transfer(session.app);
    return transfer.run(/*write=*/true) ? kExitOk : kExitFailure;
}

}  // namespace zelt::cli
