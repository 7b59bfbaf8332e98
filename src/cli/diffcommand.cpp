// diff: every difference between two data files, one line each.
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "editors/codeplugdiff.h"

#include <cstdio>

namespace zelt::cli {

int CmdDiff(const Options& o, const Install& install) {
    Session first(install), second(install);
    // A file that cannot be opened is an error of the command line's arguments, not a result.
    if (!first.openDocument(o.positionals.at(0))) return kExitUsage;
    if (!second.openDocument(o.positionals.at(1))) return kExitUsage;
    const QStringList lines = DiffCodeplugs(first.app.doc.cp, second.app.doc.cp);
    for (const QString& line : lines) PrintText(stdout, line + QLatin1Char('\n'));
    return lines.isEmpty() ? kExitOk : kExitFailure;
}

}  // namespace zelt::cli
