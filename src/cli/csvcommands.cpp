// export-csv and import-csv: a codeplug's channels to and from the generic channel-list CSV.
#include "app/doccommands.h"
#include "app/edit_texts.h"
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "files/datafile.h"
#include "model/channelcsv.h"

#include <QFile>

#include <cstdio>

namespace zelt::cli {

namespace {

void Print(std::FILE* f, const QString& text) {
    PrintText(f, text);
}

// --mode cb|hf and --group 1..12; false with the reason when one is not understood.
bool ScopeOf(const Options& o, CsvScope* scope, QString* error) {
    // Without --mode, scope->mode keeps the value CsvScope starts with; the callers read mode < 0
    // as no mode given.
    if (o.values.contains(QStringLiteral("--mode"))) {
        // Compared in lower case, so "CB" and "Hf" are accepted too.
        const QString m = o.value(QStringLiteral("--mode")).toLower();
        if (m == QLatin1String("cb")) {
            scope->mode = 0;
        } else if (m == QLatin1String("hf")) {
            scope->mode = 1;
        } else {
            *error = QStringLiteral("--mode must be cb or hf");
            return false;
        }
    }
    // The callers read group 0 as no --group given.
    if (!IntOption(o, QStringLiteral("--group"), 1, kGroups, &scope->group)) {
        *error = QStringLiteral("--group must be 1..12");
        return false;
    }
    return true;
}

}  // namespace

int CmdExportCsv(const Options& o, const Install& install) {
    CsvScope scope;
    QString error;
    if (!ScopeOf(o, &scope, &error)) return UsageError(error);
    // Location is the channel number with --group: one mode keeps the numbers unique.
    if (scope.group > 0 && scope.mode < 0)
        return UsageError(QStringLiteral("--group needs --mode"));

    Session session(install);
    // An unreadable data file is a plain failure here, while compare and diff return kExitUsage
    // for it.
    if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitFailure;
    const CsvExport csv = ExportChannelsCsv(session.app.doc.cp, scope);
    // The notes go to stderr, so stdout keeps only the count line.
    for (const QString& note : csv.notes) Print(stderr, note + QLatin1Char('\n'));
    // The whole CSV text is written in one go; when that fails, no count is printed.
    if (!WriteWholeFile(o.value(QStringLiteral("--out")), csv.text)) {
        session.app.tell(session.app.msg(Msg::FileError));
        return kExitFailure;
    }
    Print(stdout, QStringLiteral("%1 channels exported\n").arg(csv.rows));
    return kExitOk;
}

int CmdImportCsv(const Options& o, const Install& install) {
    CsvScope scope;
    QString error;
    // Unlike export, import takes --group without --mode.
    if (!ScopeOf(o, &scope, &error)) return UsageError(error);

    Session session(install);
    AppState& app = session.app;
    if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitFailure;

    const QString csvPath = o.value(QStringLiteral("--csv"));
    QFile f(csvPath);
    if (!f.open(QIODevice::ReadOnly)) {
        Print(stderr, QStringLiteral("zelt-cli: cannot read %1\n").arg(csvPath));
        return kExitFailure;
    }
    // One byte more than a channel list may hold tells a file that is too large.
    const CsvTable table = ParseChannelsCsv(f.read(kMaxCsvBytes + 1));
    if (!table.error.isEmpty()) {
        Print(stderr, QStringLiteral("%1: %2\n").arg(csvPath, table.error));
        return kExitFailure;
    }
    // Only a table without a Band or Group column needs the option, so each check comes after
    // parsing and names the file.
    const CsvPlacementNeeds needs = PlacementNeeded(table);
    if (needs.mode && scope.mode < 0)
        return UsageError(QStringLiteral("%1 has no Band column: give --mode").arg(csvPath));
    if (needs.group && scope.group == 0)
        return UsageError(QStringLiteral("%1 has no Group column: give --group").arg(csvPath));

    // Changes the opened codeplug in place; the report lists what was taken, skipped or repeated.
    const CsvImportReport report = ImportChannelsCsv(app.doc.cp, table, scope);
    for (const CsvSkippedRow& s : report.skipped)
        Print(stderr, QStringLiteral("%1: line %2: %3\n").arg(csvPath).arg(s.line).arg(s.reason));
    for (const CsvRepeatedRow& r : report.repeated)
        Print(stderr,
              QStringLiteral("%1: %2\n").arg(csvPath, txt::edit::RepeatedRow(r.line, r.chNo, 1)));
    Print(stdout, ImportSummary(report) + QLatin1Char('\n'));
    if (report.imported == 0) return kExitFailure;  // nothing to write

    // Saving under --out leaves --in untouched; the file checks refuse an --out that is the same
    // file as --in.
    app.doc.DocFileName = o.value(QStringLiteral("--out"));
    return WriteDocFiles(app) ? kExitOk : kExitFailure;
}

}  // namespace zelt::cli
