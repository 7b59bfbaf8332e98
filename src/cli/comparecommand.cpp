// compare: reads the radio and prints every difference from a data file, one line each, in the
// words of diff; the file and the radio stay as they are.
#include "app/compare_texts.h"
#include "app/headless.h"
#include "base/msgcatalog.h"
#include "cli/cli.h"
#include "cli/linkextras.h"
#include "cli/terminaltext.h"
#include "editors/codeplugdiff.h"

#include <cstdio>

namespace zelt::cli {

namespace {

// Names in the lines come from the data file and the radio: shown with controls escaped.
void PrintLine(std::FILE* to, const QString& line) {
    PrintText(to, line + QLatin1Char('\n'));
}

}  // namespace

int CmdCompare(const Options& o, const Install& install) {
    int retries = 0;
    if (!RetriesOption(o, &retries)) return UsageError(RetriesError());
    LinkExtras extras;
    // A trace file that cannot be opened is a file error, like a data file that cannot be read.
    if (!extras.setUp(o)) return kExitUsage;
    Session session(install, retries);
    AppState& app = session.app;
    // The file is checked before the radio is asked.
    if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitUsage;
    app.PortPath = o.value(QStringLiteral("--port"));

    // A read that leaves the document alone: no confirmation, no completion message.
    HeadlessTransfer transfer(app, extras.headless());
    if (extras.progress) extras.progress->setTitle(txt::compare::ProgressTitle(1));
    if (!transfer.verifyRead(QStringLiteral("compare"))) {
        PrintLine(stderr, MsgText(Msg::ReadFailed, 1));
        return kExitRadio;
    }
    KeepBackup(transfer.engine());

    const QStringList lines = DiffWithRadioImage(app.doc.cp, transfer.engine().image());
    for (const QString& line : lines) PrintLine(stdout, line);
    if (lines.isEmpty()) PrintLine(stdout, txt::compare::NoDifferences(1));
    return lines.isEmpty() ? kExitOk : kExitFailure;
}

}  // namespace zelt::cli
