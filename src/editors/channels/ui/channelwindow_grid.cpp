// The channel window's grid: drawing the shown group, the detail frame of the selected
// channel, and frequency entry in the grid.
#include "app/commands/edithistory.h"
#include "app/doccommands.h"
#include "editors/channels/channel_texts.h"
#include "editors/channels/ui/channelwindow.h"
#include "model/bandplan.h"
#include "model/chlist.h"
#include "model/frequency.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

namespace zelt {

namespace {
constexpr int kRows = 40;
constexpr int kCols = 2;  // grid columns: channel numbers (0) and frequencies (1)

// Shows item index in a list, or item 0 when the index is not in the list; an empty list
// shows nothing.
void showIndex(QComboBox* list, int index) {
    if (list->count() == 0) return;
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

// Keys that move the grid's current row. Home and End without Ctrl stay in the entry box,
// where they move the text cursor.
bool movesRow(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            return key->modifiers() & Qt::ControlModifier;
        default:
            return false;
    }
}
}  // namespace

int ChannelWindow::shownMode() const {
    return modeList_->currentIndex();
}

int ChannelWindow::shownGroup() const {
    return BandIndex(shownMode(), groupList_->currentText());
}

int ChannelWindow::currentRow() const {
    return grid_->currentRow() + 1;
}

int ChannelWindow::currentCol() const {
    return grid_->currentColumn() + 1;
}

void ChannelWindow::setCellText(int row, const QString& text) {
    if (row < 1 || row > kRows) return;
    grid_->item(row - 1, 0)->setText(text);
}

void ChannelWindow::makeCurrentRow(int row) {
    // The cell-entry handler is run by the caller, once, whether or not the row changed.
    const QSignalBlocker quiet(grid_);
    grid_->setCurrentCell(row - 1, 0);
}

void ChannelWindow::SetEditNoVisable() {
    detailFrame_->hide();
}

void ChannelWindow::SetGridData() {
    const int mode = shownMode();
    const int group = shownGroup();
    const Codeplug& cp = ctx_.doc.cp;
    if (mode < 0 || group < 1) return;
    {
        const QSignalBlocker quiet(groupValidList_);
        showIndex(groupValidList_, cp.RadioSet.Opt.GroupValid[mode][group]);
    }
    ShowValidComboText();
    fillCells();
    int row = cp.RadioSet.CurCh[mode][group];
    if (row < 1 || row > kRows) row = 1;  // a damaged row number shows the first row
    makeCurrentRow(row);
    EditRow = row;
    ShowChIfoDataOther();
}

void ChannelWindow::fillCells() {
    const int mode = shownMode();
    const int group = shownGroup();
    const Codeplug& cp = ctx_.doc.cp;
    for (int r = 1; r <= kRows; ++r) setCellText(r, QString());
    for (int s = 1; s <= cp.count(mode, group); ++s) {
        const ChannelRec& rec = cp.ChInfo(mode, s, group);
        setCellText(rec.ChNo, FreStrToShow(ctx_.doc.cp, ctx_.user(), rec.RxFre.raw()));
    }
}

void ChannelWindow::ShowChIfoData(const ChannelRec& rec) {
    setCellText(rec.ChNo, FreStrToShow(ctx_.doc.cp, ctx_.user(), rec.RxFre.raw()));
    if (currentRow() == rec.ChNo) showDetails(rec);
}

void ChannelWindow::ShowChIfoDataOther() {
    const int row = currentRow();
    if (row < 1) return;
    const int mode = shownMode();
    const int group = shownGroup();
    const int slot = (mode >= 0 && group >= 1) ? ctx_.doc.cp.FindChByNo(mode, group, row) : 0;
    if (slot > 0)
        showDetails(ctx_.doc.cp.ChInfo(mode, slot, group));
    else
        SetEditNoVisable();
}

void ChannelWindow::showDetails(const ChannelRec& rec) {
    detailFrame_->setTitle(chtxt::DetailCaption(rec.ChNo));
    detailFrame_->show();
    const bool wasOn = EventsOn;
    EventsOn = false;
    const int fields[11] = {rec.RxCdtType, rec.RepShift, 0,
                            rec.PublicOn,  rec.BusyOn,   rec.HiCutOn,
                            rec.RxCtcIdx,  rec.RxDcsIdx, rec.TxCdtType,
                            rec.TxCtcIdx,  rec.TxDcsIdx};
    for (int k = 0; k <= 10; ++k)
        if (k != 2) showIndex(detailLists_[k], fields[k]);
    QComboBox* roger = detailLists_[2];
    const int rogerIndex = rec.RbTone > 0 ? roger->findText(GetCHName(rec.RbTone)) : 0;
    showIndex(roger, rogerIndex);
    applyPublicRule();
    showSquelchLists();
    EventsOn = wasOn;
}

void ChannelWindow::showSquelchLists() {
    // Tone list for CTC, code list for DCS, neither for Off.
    const int rx = detailLists_[0]->currentIndex();
    detailLists_[6]->setVisible(rx == 1);
    detailLists_[7]->setVisible(rx == 2);
    const int tx = detailLists_[8]->currentIndex();
    detailLists_[9]->setVisible(tx == 1);
    detailLists_[10]->setVisible(tx == 2);
}

void ChannelWindow::applyPublicRule() {
    // A channel on the public settings uses the option window's roger, busy and hi-cut.
    const bool own = detailLists_[3]->currentIndex() != 1;
    for (int k : {2, 4, 5}) {
        detailLists_[k]->setEnabled(own);
        detailLabels_[k]->setEnabled(own);
    }
}

void ChannelWindow::reShowGrid(int chNo) {
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    {
        const QSignalBlocker quiet(groupValidList_);
        showIndex(groupValidList_, ctx_.doc.cp.RadioSet.Opt.GroupValid[mode][group]);
    }
    const int slot = ctx_.doc.cp.FindChByNo(mode, group, chNo);
    if (slot > 0) {
        ShowChIfoData(ctx_.doc.cp.ChInfo(mode, slot, group));
    } else {
        setCellText(chNo, QString());
        entry_->clear();
        // The removed channel's details must not stay on show for its row.
        if (currentRow() == chNo) SetEditNoVisable();
    }
}

void ChannelWindow::workChannelsChanged() {
    InitValidComboList();
    ShowValidComboText();
}

void ChannelWindow::redrawGrid() {
    // Channels came or went in the shown group: the rows, the lists and the details are drawn
    // again; the current row stays where the user is.
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    {
        const QSignalBlocker quiet(groupValidList_);
        showIndex(groupValidList_, ctx_.doc.cp.RadioSet.Opt.GroupValid[mode][group]);
    }
    InitValidComboList();
    ShowValidComboText();
    fillCells();
    ShowChIfoDataOther();
}

void ChannelWindow::EnterGridEdit() {
    SaveShowGridData();  // an entry still open on another cell is taken first
    EditCol = currentCol();
    EditRow = currentRow();
    if (EditRow < 1) return;
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode >= 0 && group >= 1) SetShownChannel(ctx_.doc, ChannelRef{mode, group, EditRow});
    if (EditCol != 1) return;
    const QTableWidgetItem* cell = grid_->item(EditRow - 1, 0);
    entry_->setGeometry(grid_->visualItemRect(cell));
    entry_->setText(cell->text());
    entry_->show();
    entry_->raise();
    entry_->setFocus(Qt::OtherFocusReason);
    if (!entry_->text().isEmpty()) entry_->selectAll();
}

void ChannelWindow::GridNextLine() {
    const int row = currentRow();
    makeCurrentRow(row >= kRows ? 1 : row + 1);
    ShowChIfoDataOther();
    grid_->setFocus(Qt::OtherFocusReason);
    SaveShowGridData();  // the focus change commits; without one it is done here
}

void ChannelWindow::GridNextCol() {
    // Only column 1 holds data: moving past it wraps to the next row.
    if (currentCol() + 1 >= kCols) {
        GridNextLine();
    }
}

void ChannelWindow::SaveShowGridData() {
    if (closing_) return;
    if (EditRow < 1 || EditCol != 1 || entry_->isHidden()) return;
    entry_->hide();  // hidden first, so the other triggers find nothing to commit
    const QString text = entry_->text();
    double value = 0;
    setCellText(EditRow, IsNumeric(text, &value) ? FormatFiveDecimals(value) : text);
    EnterChannelFrequency(ctx_.edits(), ctx_.user(), shownChannel(EditRow), text);
}

bool ChannelWindow::entryKeyPress(QKeyEvent* key) {
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy) ||
        key->matches(QKeySequence::Cut))
        return true;  // the clipboard cannot be used in the box
    if (key->key() == Qt::Key_Escape) {
        // Closes the box; the channel keeps what it had.
        entry_->hide();
        grid_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (movesRow(key)) {
        // The box stores into its own row before the grid moves, so the highlighted row, the
        // details and the box never part.
        SaveShowGridData();
        grid_->setFocus(Qt::OtherFocusReason);
        QKeyEvent move(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(grid_, &move);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const int col = currentCol();
        if (entry_->text().isEmpty() && col == 1)
            GridNextLine();
        else if (col > 0 && col < kCols)
            GridNextCol();
        return true;  // Enter has no further effect: the box is hidden by now
    }
    for (QChar c : key->text())
        if (FilterFreKey(c.unicode()) == 0) return true;
    return false;
}

bool ChannelWindow::gridKeyPress(QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        EnterGridEdit();
        return true;
    }
    // Typed characters do nothing in the grid (no jumping to a matching row).
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace zelt
