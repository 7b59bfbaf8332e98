// The channel window's grid: drawing the shown group, the detail frame of the selected
// channel, and frequency entry in the grid.
#include "app/commands/edithistory.h"
#include "app/doccommands.h"
#include "editors/channels/channel_texts.h"
#include "editors/channels/ui/channeltablemodel.h"
#include "editors/channels/ui/channelwindow.h"
#include "editors/channels/ui/frequencydelegate.h"
#include "model/bandplan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

namespace zelt {

namespace {
constexpr int kRows = ChannelTableModel::kRows;
constexpr int kCols = 2;  // grid columns: channel numbers (0) and frequencies (1)

// Shows item index in a list, or item 0 when the index is not in the list; an empty list
// shows nothing.
void showIndex(QComboBox* list, int index) {
    if (list->count() == 0) return;
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}
}  // namespace

int ChannelWindow::shownMode() const {
    return modeList_->currentIndex();
}

int ChannelWindow::shownGroup() const {
    return BandIndex(shownMode(), groupList_->currentText());
}

int ChannelWindow::currentRow() const {
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() ? at.row() + 1 : 0;
}

int ChannelWindow::currentCol() const {
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() ? at.column() + 1 : 0;
}

void ChannelWindow::makeCurrentRow(int row) {
    // The cell-entry handler is run by the caller, once, whether or not the row changed.
    const bool wasQuiet = quietRow_;
    quietRow_ = true;
    grid_->setCurrentIndex(gridModel_->index(row - 1, 0));
    quietRow_ = wasQuiet;
}

void ChannelWindow::SetEditNoVisable() {
    detailFrame_->hide();
}

void ChannelWindow::SetGridData() {
    const int mode = shownMode();
    const int group = shownGroup();
    const Codeplug& cp = ctx_.doc.cp;
    gridModel_->showGroup(mode, group);
    if (mode < 0 || group < 1) return;
    {
        const QSignalBlocker quiet(groupValidList_);
        showIndex(groupValidList_, cp.RadioSet.Opt.GroupValid[mode][group]);
    }
    ShowValidComboText();
    int row = cp.RadioSet.CurCh[mode][group];
    if (row < 1 || row > kRows) row = 1;  // a damaged row number shows the first row
    makeCurrentRow(row);
    ShowChIfoDataOther();
}

void ChannelWindow::ShowChIfoDataOther() {
    // The details are those of the selected channels, whatever row is current; a selection
    // without a channel shows none.
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    const Codeplug& cp = ctx_.doc.cp;
    const QList<int> numbers = selectedChannels();
    QList<ChannelRec> recs;
    for (int n : numbers)
        if (const int slot = cp.FindChByNo(mode, group, n); slot > 0)
            recs << cp.ChInfo(mode, slot, group);
    if (recs.isEmpty()) {
        SetEditNoVisable();
        return;
    }
    const int row = currentRow();
    showDetails(recs, numbers.contains(row) ? row : numbers.front());
}

void ChannelWindow::showDetails(const QList<ChannelRec>& recs, int captionNo) {
    detailFrame_->setTitle(chtxt::DetailCaption(captionNo));
    detailFrame_->show();
    const bool wasOn = EventsOn;
    EventsOn = false;
    QComboBox* roger = detailLists_[2];
    // The list entry of attribute k: the value itself, or for the roger list the tone's entry.
    auto itemOf = [roger](const ChannelRec& rec, int k) -> int {
        const int value = ChFieldValue(rec, ChField(k));
        if (ChField(k) != ChField::RbTone) return value;
        return value > 0 ? roger->findText(GetCHName(value)) : 0;
    };
    for (int k = 0; k <= 10; ++k) {
        const int item = itemOf(recs.front(), k);
        const bool same = std::all_of(recs.begin(), recs.end(), [&](const ChannelRec& rec) {
            return itemOf(rec, k) == item;
        });
        if (same)
            showIndex(detailLists_[k], item);
        else
            detailLists_[k]->setCurrentIndex(-1);  // the selected channels differ
    }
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
    // The details show the selected channels as they are now (a removed one no longer).
    if (selectedChannels().contains(chNo) || currentRow() == chNo) ShowChIfoDataOther();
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
    ShowChIfoDataOther();
}

void ChannelWindow::EnterGridEdit() {
    SaveShowGridData();  // an entry still open on another cell is taken first
    const int row = currentRow();
    if (row < 1) return;
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode >= 0 && group >= 1) SetShownChannel(ctx_.doc, ChannelRef{mode, group, row});
    // The delegate lays the box over the cell with its text, all of it selected.
    if (currentCol() == 1) grid_->edit(grid_->currentIndex());
}

void ChannelWindow::GridNextLine() {
    // The grid moves first; the entry is stored into its own row as the row changes (the view
    // asks the delegate), or at the latest here.
    const int row = currentRow();
    makeCurrentRow(row >= kRows ? 1 : row + 1);
    ShowChIfoDataOther();
    grid_->setFocus(Qt::OtherFocusReason);
    SaveShowGridData();
}

void ChannelWindow::GridNextCol() {
    // Only column 1 holds data: moving past it wraps to the next row.
    if (currentCol() + 1 >= kCols) {
        GridNextLine();
    }
}

void ChannelWindow::SaveShowGridData() {
    if (closing_) return;
    entry_->commit();
}

void ChannelWindow::entryEnter(bool empty) {
    const int col = currentCol();
    if (empty && col == 1)
        GridNextLine();
    else if (col > 0 && col < kCols)
        GridNextCol();
}

bool ChannelWindow::gridKeyPress(QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        EnterGridEdit();
        return true;
    }
    if (key->matches(QKeySequence::SelectAll)) {
        selectAllChannels();
        return true;
    }
    // Typed characters do nothing in the grid (no jumping to a matching row).
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace zelt
