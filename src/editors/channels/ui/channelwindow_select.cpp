// The channel window's selection of channels and the Edit menu's commands over it: copy, cut and
// paste through the clipboard, move, insert and sort. Each change is one command.
#include "app/commands/edithistory.h"
#include "app/commands/groupedits.h"
#include "app/edit_texts.h"
#include "app/refusal_texts.h"
#include "editors/channels/ui/channeltablemodel.h"
#include "editors/channels/ui/channelwindow.h"
#include "model/channelpaste.h"
#include "model/chlistedit.h"
#include "model/codeplug.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace zelt {

// Turns the grid's selected rows into channel numbers (model row r is channel r + 1) and keeps
// only numbers that hold a channel in the shown group, sorted ascending. For example, rows 0 and 4
// selected with only channel 5 present give [5]. The list is empty when no mode or group is shown.
QList<int> ChannelWindow::selectedChannels() const {
    const int mode = shownMode();
    const int group = shownGroup();
    QList<int> numbers;
    if (mode < 0 || group < 1) return numbers;
    for (const QModelIndex& row : grid_->selectionModel()->selectedRows()) {
        const int n = row.row() + 1;
        if (ctx_.doc.cp.FindChByNo(mode, group, n) > 0) numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Channel n is model row n - 1. The current row is set with NoUpdate first, so that setting it
// does not disturb the selection; the rows are then put in place with ClearAndSelect. quietRow_ is
// raised during both steps and restored to its earlier value, so a nested call keeps the outer
// setting. The detail lists are refreshed at the end.
void ChannelWindow::selectChannels(const QList<int>& numbers, int current) {
    QItemSelection rows;
    for (int n : numbers) {
        const QModelIndex at = gridModel_->index(n - 1, 0);
        rows.select(at, at);
    }
    QItemSelectionModel* chosen = grid_->selectionModel();
    const bool wasQuiet = quietRow_;
    quietRow_ = true;
    chosen->setCurrentIndex(gridModel_->index(current - 1, 0), QItemSelectionModel::NoUpdate);
    chosen->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    quietRow_ = wasQuiet;
    grid_->scrollTo(grid_->currentIndex());
    ShowChIfoDataOther();
}

// The grid is the widget on which the selection lives.
QWidget* ChannelWindow::selectionView() const {
    return grid_;
}

// Unlike selectedChannels, this counts empty rows too. It returns the current row when that row is
// selected, otherwise the lowest selected row, and 0 when nothing is selected. For example, rows
// 3, 7 and 9 selected with current row 5 give 3.
int ChannelWindow::anchorRow() const {
    QList<int> rows;
    for (const QModelIndex& at : grid_->selectionModel()->selectedRows()) rows << at.row() + 1;
    const int row = currentRow();
    if (rows.contains(row)) return row;
    return rows.isEmpty() ? 0 : *std::min_element(rows.begin(), rows.end());
}

// Only rows that hold a channel are selected. The current row stays current when it holds one;
// otherwise the first selected number becomes current. A group without channels changes nothing.
void ChannelWindow::selectAllChannels() {
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    QList<int> numbers;
    for (int n = 1; n <= ChannelTableModel::kRows; ++n)
        if (ctx_.doc.cp.FindChByNo(mode, group, n) > 0) numbers << n;
    const int row = currentRow();
    if (!numbers.isEmpty()) selectChannels(numbers, numbers.contains(row) ? row : numbers[0]);
}

// Returns true when the step was done: a copy always counts, other edits count when the history
// accepted their command. Copy, cut and the moves need a selected channel; paste and insert need
// an anchor row, which may be empty.
bool ChannelWindow::editSelection(SelectionEdit edit) {
    // An entry still open is taken over before its channel is copied, moved or replaced.
    SaveShowGridData();
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return false;
    const int row = anchorRow();
    const QList<int> chosen = selectedChannels();
    switch (edit) {
        case SelectionEdit::Copy:
            if (chosen.isEmpty()) return false;
            copySelection();
            return true;
        case SelectionEdit::Cut: {
            if (chosen.isEmpty()) return false;
            // The last-channel rule may keep one: the clipboard gets only what the cut removes.
            Codeplug trial = ctx_.doc.cp;
            // The deletion runs on a copy, so the document is untouched until the command is
            // pushed.
            DeleteChannels(trial, mode, group, chosen);
            QList<int> removed;
            int kept = 0;
            // A number still found in the trial was kept by the rule; kept ends as the highest
            // such number, since chosen is sorted.
            for (int n : chosen) {
                if (trial.FindChByNo(mode, group, n) == 0)
                    removed << n;
                else
                    kept = n;
            }
            // When the rule keeps every chosen channel, nothing is copied or pushed and false is
            // returned, though the note still appears.
            bool cut = false;
            if (!removed.isEmpty()) {
                copyChannels(removed);
                cut = ctx_.edits().push(new CutChannelsCommand(ctx_.doc, mode, group, removed));
            }
            // After the push, which clears the status bar's note of the step before.
            if (kept > 0)
                host_.showStatus(
                    [kept](int lang) { return txt::refusal::LastChannelKept(kept, lang); });
            return cut;
        }
        case SelectionEdit::Paste:
            if (row < 1) return false;
            pasteAtCurrentRow();
            return true;
        case SelectionEdit::MoveUp:
        case SelectionEdit::MoveDown: {
            if (chosen.isEmpty()) return false;
            const int step = edit == SelectionEdit::MoveUp ? -1 : 1;
            // The whole block moves by one row or not at all. For example, moving up with channel
            // 1 selected checks 1 - 1 = 0 < 1 and refuses; moving down with channel kRows selected
            // is refused the same way.
            if (chosen.first() + step < 1 || chosen.last() + step > ChannelTableModel::kRows) {
                host_.showStatus(step < 0 ? txt::refusal::MoveAtFirst : txt::refusal::MoveAtLast);
                return false;
            }
            // A refused move leaves the selection as it was.
            if (!ctx_.edits().push(new MoveChannelsCommand(ctx_.doc, mode, group, chosen, step)))
                return false;
            // The selection follows the moved channels.
            QList<int> moved;
            for (int n : chosen) moved << n + step;
            // The current row moves with its channel when it was one of the moved channels;
            // otherwise the first moved channel becomes current.
            selectChannels(moved, chosen.contains(row) ? row + step : moved.front());
            return true;
        }
        case SelectionEdit::Insert: {
            if (row < 1) return false;
            const Codeplug& cp = ctx_.doc.cp;
            // freeNo is the first number at or after the anchor row that holds no channel. For
            // example, with row 4 and channels 4, 5 and 6 present, freeNo is 7. A full group is
            // reported before a missing free number.
            int freeNo = row;
            while (freeNo <= ChannelTableModel::kRows && cp.FindChByNo(mode, group, freeNo) > 0)
                ++freeNo;
            if (cp.count(mode, group) >= ChannelTableModel::kRows) {
                // Mode 0 is named CB; any other mode is named HF.
                const QString modeName = mode == 0 ? QStringLiteral("CB") : QStringLiteral("HF");
                const QString groupName = groupList_->currentText();
                host_.showStatus([modeName, groupName](int lang) {
                    return txt::refusal::InsertFull(modeName, groupName, lang);
                });
                return false;
            }
            if (freeNo > ChannelTableModel::kRows) {
                host_.showStatus(
                    [row](int lang) { return txt::refusal::InsertNoFreeNumber(row, lang); });
                return false;
            }
            return ctx_.edits().push(new InsertChannelCommand(ctx_.doc, shownChannel(row)));
        }
        // Sorting needs no selection and works on the whole shown group.
        case SelectionEdit::Sort:
            return ctx_.edits().push(new SortChannelsCommand(ctx_.doc, mode, group));
    }
    // Reached only for an edit value that none of the cases names.
    return false;
}

// Copies every selected row that holds a channel.
void ChannelWindow::copySelection() {
    copyChannels(selectedChannels());
}

// The text is built from the shown mode and group, so the numbers must belong to that group.
void ChannelWindow::copyChannels(const QList<int>& numbers) {
    QGuiApplication::clipboard()->setText(
        ChannelsClipboardText(ctx_.doc.cp, shownMode(), shownGroup(), numbers));
}

// Text that is empty or only whitespace is refused with a status note. Otherwise the text is
// parsed for the shown mode, and the columns left out become notes that appear in any message
// shown.
void ChannelWindow::pasteAtCurrentRow() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        host_.showStatus(txt::refusal::ClipboardEmpty);
        return;
    }
    const int lang = ctx_.lang();
    const CsvTable table = ParseClipboardChannels(text, shownMode(), lang);
    QStringList notes;
    for (const QString& name : table.ignored) notes << txt::refusal::ColumnLeftOut(name, lang);
    // Both a parse error and a header with no rows end here; the reason goes first and the column
    // notes follow it.
    if (!table.error.isEmpty() || table.rows.isEmpty()) {
        // Nothing in the text can be a channel: the document stays as it is.
        notes.prepend(table.error.isEmpty() ? txt::refusal::HeaderOnly(lang)
                                            : txt::refusal::NothingPasted(table.error, lang));
        ctx_.user().tell(notes.join(QLatin1Char('\n')), MsgIcon::Warning);
        return;
    }
    auto* paste = new PasteChannelsCommand(ctx_.doc, shownChannel(anchorRow()), table, lang);
    // The history drops a paste that changed nothing: its report is kept first.
    const CsvImportReport report = paste->report();
    // The pasted rows are read before the push as well, for the same reason as the report.
    const QList<int> pasted = paste->rowsAfter();
    // The pasted rows are selected, the first of them current.
    if (ctx_.edits().push(paste) && !pasted.isEmpty()) selectChannels(pasted, pasted.front());
    // A paste with nothing skipped, repeated or left out shows no message.
    if (report.skipped.isEmpty() && report.repeated.isEmpty() && notes.isEmpty()) return;
    // The rows that could not go there are listed in one message; the rest are pasted.
    QStringList lines{txt::edit::PasteSummary(report.imported, int(report.skipped.size()), lang)};
    for (const CsvSkippedRow& skipped : report.skipped)
        lines << txt::edit::SkippedRow(skipped.line, skipped.reason, lang);
    for (const CsvRepeatedRow& row : report.repeated)
        lines << txt::edit::RepeatedRow(row.line, row.chNo, lang);
    lines += notes;
    ctx_.user().tell(lines.join(QLatin1Char('\n')),
                     report.imported > 0 ? MsgIcon::Information : MsgIcon::Warning);
}

}  // namespace zelt
