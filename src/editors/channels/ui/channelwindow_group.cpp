// The channel window's upper part: work mode, group, group valid and work channel, plus the
// change handler of the detail lists and the roger list rebuild.
#include "app/commands/edithistory.h"
#include "app/commands/groupedits.h"
#include "app/doccommands.h"
#include "editors/channels/channel_texts.h"
#include "editors/channels/ui/channeltablemodel.h"
#include "editors/channels/ui/channelwindow.h"
#include "files/datafile.h"
#include "model/bandplan.h"
#include "model/chlist.h"
#include "model/defaults.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

namespace zelt {

namespace {
constexpr int kHF = 1;

void refill(QComboBox* list, const QStringList& items) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);  // filled, nothing chosen yet
}
}  // namespace

void ChannelWindow::userChose(QComboBox* list, int index) {
    // Choosing in a list moves the focus there, which ends a pending entry first.
    SaveShowGridData();
    if (list == modeList_)
        Combo2Changed(index);
    else if (list == groupList_)
        Combo6Changed(index);
    else if (list == groupValidList_)
        GroupValidChanged(index);
    else if (list == workChList_)
        WorkChChanged(index);
    else
        for (int k = 0; k <= 10; ++k)
            if (list == detailLists_[k]) DetailChanged(k, index);
}

void ChannelWindow::Combo2Changed(int index) {
    if (index < 0) return;
    RadioSetRec& rs = ctx_.doc.cp.RadioSet;
    if (EventsOn && index != rs.WorkMode) {
        // The command's announcement shows the window again in the new mode.
        ctx_.edits().push(new SetWorkModeCommand(ctx_.doc, index,
                                                 [user = ctx_.user] { return user().langIndex; }));
        return;
    }
    if (rs.WorkMode != 0 && rs.WorkMode != kHF) {
        // A damaged mode is shown as CB; entries must go where they are shown.
        RepairWorkMode(ctx_.doc, index);
    }
    modeFrame_->setTitle(modeList_->itemText(index));
    FillGroupList();

    const bool wasOn = EventsOn;
    EventsOn = false;
    int item = groupList_->findText(BandName(index, rs.CurGroup[index]));
    if (item < 0 && groupList_->count() > 0) {
        // The list does not offer the remembered group (EU/UK while they are not enabled, or
        // a damaged number): the first group is shown, and it becomes the group that is
        // edited, so that the grid and the channel rules work on the same group.
        item = 0;
        SetShownGroup(ctx_.doc, index, BandIndex(index, groupList_->itemText(0)));
    }
    if (item >= 0) {
        groupList_->setCurrentIndex(item);
        Combo6Changed(item);
    }
    EventsOn = wasOn;
}

void ChannelWindow::showDocument() {
    // Nothing shown again may be stored as a choice of the user.
    const bool wasOn = EventsOn;
    EventsOn = false;
    ShowRB();
    const int mode = ctx_.doc.cp.RadioSet.WorkMode;
    const int shown = (mode == 0 || mode == kHF) ? mode : 0;
    {
        const QSignalBlocker quiet(modeList_);
        modeList_->setCurrentIndex(shown);
    }
    Combo2Changed(shown);
    EventsOn = wasOn;
}

void ChannelWindow::showPlace(const EditPlace& place) {
    if (place.window != EditWindow::Channels) return;
    const ChannelRef& ch = place.channel;
    if (place.field == placefield::kWorkMode) {
        modeList_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ch.mode != shownMode() || ch.group < 1) return;
    const int item = groupList_->findText(BandName(ch.mode, ch.group));
    if (item < 0) return;  // a group the list does not offer (EU and UK while not enabled)

    // Where the window stands is view state: the group, and the row it shows.
    SetShownGroup(ctx_.doc, ch.mode, ch.group);
    if (ch.inRange()) SetShownChannel(ctx_.doc, ch);
    const bool wasOn = EventsOn;
    EventsOn = false;
    groupList_->setCurrentIndex(item);
    Combo6Changed(item);
    EventsOn = wasOn;
    // The rows of the step are selected as the step left them (the channel's own row when it
    // names none); a step on the group keeps the group's current row.
    QList<int> rows;
    for (int n : place.rows)
        if (n >= 1 && n <= ChannelTableModel::kRows) rows << n;
    if (rows.isEmpty() && ch.inRange()) rows << ch.number;
    if (!rows.isEmpty()) selectChannels(rows, rows.contains(ch.number) ? ch.number : rows.front());
    grid_->scrollTo(grid_->currentIndex());

    QWidget* target = grid_;
    if (place.field == placefield::kGroupInUse) {
        target = groupValidList_;
    } else if (place.field == placefield::kGroupWorkChannel) {
        target = workChList_;
    } else if (ch.number >= 1 && place.field >= 0 && place.field < kChAttributes) {
        // A list the channel does not show (the other squelch kind's, or one the public
        // setting disables) leaves the keyboard on the channel's row.
        QComboBox* list = detailLists_[std::size_t(place.field)];
        if (list->isVisibleTo(this) && list->isEnabled()) target = list;
    }
    target->setFocus(Qt::OtherFocusReason);
}

void ChannelWindow::FillGroupList() {
    const int mode = ctx_.doc.cp.RadioSet.WorkMode;
    ctx_.doc.cp.SetBandRange(mode);
    const int offered = OfferedGroups(ctx_.doc.cp, mode);
    QStringList names;
    for (int g = 1; g <= offered; ++g) names << BandName(mode, g);
    refill(groupList_, names);
}

void ChannelWindow::Combo6Changed(int index) {
    if (index < 0) return;
    const int mode = shownMode();
    const QString name = groupList_->itemText(index);
    if (EventsOn && mode >= 0) SetShownGroup(ctx_.doc, mode, BandIndex(mode, name));
    groupFrame_->setTitle(bandLabel_->text() + QStringLiteral(" -- ") + name);
    InitValidComboList();
    SetEditNoVisable();
    SetGridData();
}

void ChannelWindow::GroupValidChanged(int index) {
    if (!EventsOn || index < 0) return;
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    if (!ctx_.edits().push(new SetGroupInUseCommand(ctx_.doc, mode, group, index == 1))) {
        // Refused (the mode's last group in use stays in use) or unchanged: the list shows the
        // group as it is.
        const QSignalBlocker quiet(groupValidList_);
        const int stored = ctx_.doc.cp.RadioSet.Opt.GroupValid[mode][group];
        groupValidList_->setCurrentIndex(stored >= 0 && stored < groupValidList_->count() ? stored
                                                                                          : 0);
    }
}

void ChannelWindow::WorkChChanged(int index) {
    if (!EventsOn) return;
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    const int chNo = index >= 0 ? GetCHID(workChList_->itemText(index)) : 0;
    ctx_.edits().push(new SetWorkChannelCommand(ctx_.doc, mode, group, chNo));
}

void ChannelWindow::DetailChanged(int k, int index) {
    if (!EventsOn || index < 0 || k < 0 || k >= kChAttributes) return;
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    // The tone or code of the other squelch kind stays, so switching back finds it again.
    const int value = k == int(ChField::RbTone)
                          ? (index > 0 ? GetCHID(detailLists_[2]->itemText(index)) : 0)
                          : index;
    // With several channels selected the value goes to every one of them, as one step.
    const QList<int> chosen = selectedChannels();
    if (chosen.size() > 1)
        ctx_.edits().push(
            new SetChannelsFieldCommand(ctx_.doc, mode, group, chosen, ChField(k), value));
    else if (chosen.size() == 1)
        ctx_.edits().push(
            new SetChannelFieldCommand(ctx_.doc, shownChannel(chosen.front()), ChField(k), value));
}

void ChannelWindow::FillChNoList(int mode, int group, QComboBox* list) {
    std::vector<int> numbers;
    for (int s = 1; s <= ctx_.doc.cp.count(mode, group); ++s)
        numbers.push_back(ctx_.doc.cp.ChInfo(mode, s, group).ChNo);
    std::stable_sort(numbers.begin(), numbers.end());
    QStringList items;
    for (int n : numbers) items << GetCHName(n);
    refill(list, items);
}

void ChannelWindow::InitValidComboList() {
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) {
        refill(workChList_, {});
        return;
    }
    FillChNoList(mode, group, workChList_);
}

void ChannelWindow::ShowValidComboText() {
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    int item = workChList_->findText(GetCHName(ctx_.doc.cp.RadioSet.Opt.GroupWorkCh[mode][group]));
    if (item < 0 && workChList_->count() > 0) {
        // A work channel the group does not hold: the group's lowest channel is shown and, while
        // the user is at work, stored as the repair of damaged data (no edit of the user's).
        item = 0;
        if (EventsOn)
            RepairWorkChannel(ctx_.doc, mode, group, GetCHID(workChList_->itemText(item)));
    }
    if (item < 0) return;
    const QSignalBlocker quiet(workChList_);
    workChList_->setCurrentIndex(item);
}

void ChannelWindow::ShowRB() {
    QComboBox* roger = detailLists_[2];
    const QString shown = roger->currentText();
    refill(roger, chtxt::RogerItems(ctx_.doc.cp.RadioSet, ctx_.lang()));
    const int item = std::max(0, roger->findText(shown));
    const QSignalBlocker quiet(roger);
    roger->setCurrentIndex(item);
}

}  // namespace zelt
