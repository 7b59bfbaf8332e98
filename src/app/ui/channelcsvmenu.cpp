/*
 * Owns the two channel-list actions and runs them against the shared document. Both commands first
 * take over pending edits, then ask for a file. Export writes the whole CSV at once and reports
 * the row count with its notes. Import reads at most one byte past the size limit, parses, picks
 * where unplaced channels go, and applies everything as one undoable command.
 */
#include "app/ui/channelcsvmenu.h"

#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/doccommands.h"
#include "app/edit_texts.h"
#include "app/ui/filechooser.h"
#include "files/datafile.h"
#include "files/fileguard.h"
#include "files/safewrite.h"
#include "model/bandplan.h"
#include "model/channelcsv.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QWidget>

namespace zelt {

ChannelCsvCommands::ChannelCsvCommands(AppState& app, EditHistory& history, FileChooser& files,
                                       QWidget* window)
    : QObject(window),
      app_(app),
      history_(history),
      files_(files),
      window_(window),
      export_(new QAction(this)),
      import_(new QAction(this)) {
    export_->setObjectName(QStringLiteral("mnuFileExportChannels"));
    import_->setObjectName(QStringLiteral("mnuFileImportChannels"));
    connect(export_, &QAction::triggered, this, &ChannelCsvCommands::exportChannels);
    connect(import_, &QAction::triggered, this, &ChannelCsvCommands::importChannels);
    // Captions are set here as well, so the actions have text before any later retranslate call.
    retranslate();
}

void ChannelCsvCommands::addTo(QMenu* menu, QAction* before) {
    // The separator goes in first, so the menu reads separator, Export, Import, and then the entry
    // before.
    menu->insertSeparator(before);
    menu->insertAction(before, export_);
    menu->insertAction(before, import_);
}

void ChannelCsvCommands::retranslate() {
    export_->setText(txt::edit::ExportChannels(app_.LangIndex));
    import_->setText(txt::edit::ImportChannels(app_.LangIndex));
}

void ChannelCsvCommands::exportChannels() {
    // Pending edits are taken over first, so an edit still open in a window is part of the
    // document before it is written.
    if (history_.takeOverPendingEdits) history_.takeOverPendingEdits();
    const int lang = app_.LangIndex;
    const QString path =
        ChooseFileToWrite(app_, files_, window_, QString(), QStringLiteral(".csv"),
                          txt::edit::CsvFilter(lang), txt::edit::ExportOntoDataFile);
    if (path.isEmpty()) return;
    const CsvExport csv = ExportChannelsCsv(app_.doc.cp, {}, lang);
    // A failed write reports only the file name and stops before the summary.
    if (!WriteFileSafely(path, csv.text)) {
        app_.tell(txt::edit::CannotWrite(FileNameOf(path), lang), MsgIcon::Error);
        return;
    }
    QStringList lines{txt::edit::ExportSummary(csv.rows, lang)};
    lines += csv.notes;
    app_.tell(lines.join(QLatin1Char('\n')), MsgIcon::Information);
}

void ChannelCsvCommands::importChannels() {
    if (history_.takeOverPendingEdits) history_.takeOverPendingEdits();
    const int lang = app_.LangIndex;
    const QString path = files_.openFile(window_, txt::edit::CsvFilter(lang));
    if (path.isEmpty()) return;
    QFile file(path);
    // A FIFO or device would block the program: only a plain file is read.
    if (IsSpecialFile(path) || !file.open(QIODevice::ReadOnly)) {
        app_.tell(txt::edit::CannotRead(FileNameOf(path), lang), MsgIcon::Error);
        return;
    }
    // One byte more than a channel list may hold tells a file that is too large.
    const CsvTable table = ParseChannelsCsv(file.read(kMaxCsvBytes + 1), QLatin1Char(','), lang);
    // The read error is checked after parsing, so a table parsed from a read that failed partway
    // is thrown away.
    if (file.error() != QFileDevice::NoError) {
        app_.tell(txt::edit::CannotRead(FileNameOf(path), lang), MsgIcon::Error);
        return;
    }
    if (!table.error.isEmpty()) {
        app_.tell(txt::edit::CannotRead(FileNameOf(path), lang) + QLatin1Char('\n') + table.error,
                  MsgIcon::Error);
        return;
    }
    // A list without Band or Group columns goes where the channel window works: the work mode
    // and its shown group.
    const CsvPlacementNeeds needs = PlacementNeeded(table);
    CsvScope target;
    // Any work mode other than 1 counts as mode 0, so the index into CurGroup is always 0 or 1.
    const int mode = app_.doc.cp.RadioSet.WorkMode == 1 ? 1 : 0;
    if (needs.mode || needs.group) target.mode = mode;
    if (needs.group) {
        const int group = app_.doc.cp.RadioSet.CurGroup[mode];
        // A stored group outside 1..kGroups falls back to group 1; for example, 0 gives 1.
        target.group = (group >= 1 && group <= kGroups) ? group : 1;
    }

    // The import is one command: undo takes every imported channel back at once.
    CsvImportReport report;
    // The lambda fills report while the command applies the import; the summary below reads report
    // right after push, so the import must have run by then.
    history_.push(new ReplaceChannelsCommand(app_.doc, EditKind::ImportChannels, [&](Codeplug& cp) {
        report = ImportChannelsCsv(cp, table, target, lang);
    }));
    QStringList lines{txt::edit::ImportSummary(report.imported, int(report.skipped.size()), lang)};
    for (const CsvSkippedRow& row : report.skipped)
        lines << txt::edit::SkippedRow(row.line, row.reason, lang);
    for (const CsvRepeatedRow& row : report.repeated)
        lines << txt::edit::RepeatedRow(row.line, row.chNo, lang);
    app_.tell(lines.join(QLatin1Char('\n')),
              report.imported > 0 ? MsgIcon::Information : MsgIcon::Warning);
}

}  // namespace zelt
