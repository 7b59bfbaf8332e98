// The channel window's upper part: work mode, group, group valid and work channel, plus the
// change handler of the detail lists and the roger list rebuild.
#include "app/doccommands.h"
#include "editors/channels/channel_texts.h"
#include "editors/channels/ui/channelwindow.h"
#include "files/datafile.h"
#include "model/bandplan.h"
#include "model/chlist.h"
#include "model/defaults.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

namespace zelt {

namespace {
constexpr int kHF = 1;
constexpr int kGroupsWithoutEuUk = 10;  // HF offers "EU" and "UK" only when enabled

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
        rs.WorkMode = static_cast<Int>(index);
        ctx_.doc.cp.SetBandRange(index);  // the band limits now belong to the new mode
        SetDocCaption(ctx_.doc, ctx_.lang(), ctx_.doc.cp.ModelTitle);
    } else if (rs.WorkMode != 0 && rs.WorkMode != kHF) {
        // A damaged mode is shown as CB; entries must go where they are shown.
        rs.WorkMode = static_cast<Int>(index);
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
        rs.CurGroup[index] = static_cast<Int>(BandIndex(index, groupList_->itemText(0)));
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

void ChannelWindow::FillGroupList() {
    const int mode = ctx_.doc.cp.RadioSet.WorkMode;
    ctx_.doc.cp.SetBandRange(mode);
    const int offered =
        (mode == kHF && ctx_.doc.cp.EuUkPlansEnabled == 0) ? kGroupsWithoutEuUk : kGroups;
    QStringList names;
    for (int g = 1; g <= offered; ++g) names << BandName(mode, g);
    refill(groupList_, names);
    InitComboWorkGroup();
}

void ChannelWindow::Combo6Changed(int index) {
    if (index < 0) return;
    const int mode = shownMode();
    const QString name = groupList_->itemText(index);
    if (EventsOn && mode >= 0)
        ctx_.doc.cp.RadioSet.CurGroup[mode] = static_cast<Int>(BandIndex(mode, name));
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
    OptFeatureRec& opt = ctx_.doc.cp.RadioSet.Opt;
    bool other = false;
    for (int g = 1; g <= kGroups; ++g)
        if (g != group && opt.GroupValid[mode][g] > 0) other = true;
    if (index == 1 || other) {
        const bool empty = opt.GroupValid[mode][group] == 0 && index == 1 &&
                           CountGroupCh(ctx_.doc.cp, mode, group) == 0;
        opt.GroupValid[mode][group] = static_cast<Int>(index);
        InitComboWorkGroup();
        if (empty) {
            // A group switched on gets its default channel 1, which becomes its work channel.
            AddDefaultChannel(ctx_.doc, mode, group);
            UpdateWorkCh(ctx_.doc, mode, group);
        }
    } else {
        // The last group in use of the mode stays on.
        groupValidList_->setCurrentIndex(1);
        GroupValidChanged(1);
    }
}

void ChannelWindow::WorkChChanged(int index) {
    if (!EventsOn) return;
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    const int chNo = index >= 0 ? GetCHID(workChList_->itemText(index)) : 0;
    ctx_.doc.cp.RadioSet.Opt.GroupWorkCh[mode][group] = static_cast<Int>(chNo);
}

void ChannelWindow::DetailChanged(int k, int index) {
    if (!EventsOn || index < 0) return;
    const int mode = shownMode();
    const int group = shownGroup();
    if (mode < 0 || group < 1) return;
    const int slot = ctx_.doc.cp.FindChByNo(mode, group, currentRow());
    if (slot == 0) return;
    ChannelRec& rec = ctx_.doc.cp.ChInfo(mode, slot, group);
    const Int value = static_cast<Int>(index);
    // The tone or code of the other squelch kind stays, so switching back finds it again.
    switch (k) {
        case 0:
            rec.RxCdtType = value;
            break;
        case 1:
            rec.RepShift = value;
            break;
        case 2:
            rec.RbTone =
                static_cast<Int>(index > 0 ? GetCHID(detailLists_[2]->itemText(index)) : 0);
            break;
        case 3:
            rec.PublicOn = value;
            break;
        case 4:
            rec.BusyOn = value;
            break;
        case 5:
            rec.HiCutOn = value;
            break;
        case 6:
            rec.RxCtcIdx = value;
            break;
        case 7:
            rec.RxDcsIdx = value;
            break;
        case 8:
            rec.TxCdtType = value;
            break;
        case 9:
            rec.TxCtcIdx = value;
            break;
        case 10:
            rec.TxDcsIdx = value;
            break;
        default:
            break;
    }
    if (k == 0 || k == 8) showSquelchLists();
    if (k == 3) applyPublicRule();
}

void ChannelWindow::InitComboWorkGroup() {
    const int mode = shownMode();
    if (mode < 0) return;
    OptFeatureRec& opt = ctx_.doc.cp.RadioSet.Opt;
    Int& workGroup = mode == kHF ? opt.CurHFGroup : opt.CurCBGroup;
    std::vector<int> candidates;
    for (int i = 0; i < groupList_->count(); ++i) {
        const int g = BandIndex(mode, groupList_->itemText(i));
        if (g >= 1 && opt.GroupValid[mode][g] == 1) candidates.push_back(g);
    }
    // With no group in use the work group is left as it is.
    if (!candidates.empty() &&
        std::find(candidates.begin(), candidates.end(), workGroup) == candidates.end())
        workGroup = static_cast<Int>(candidates.front());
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
    if (item < 0 && workChList_->count() > 0) item = 0;  // the group's lowest channel
    if (item < 0) return;
    workChList_->setCurrentIndex(item);
    // While the user is at work this also stores a corrected work channel.
    WorkChChanged(item);
}

void ChannelWindow::ShowRB() {
    QComboBox* roger = detailLists_[2];
    const QString shown = roger->currentText();
    refill(roger, chtxt::RogerItems(ctx_.doc.cp.RadioSet, ctx_.lang()));
    const int item = std::max(0, roger->findText(shown));
    roger->setCurrentIndex(item);
    DetailChanged(2, item);  // stores what is shown in the channel of the current row
}

}  // namespace zelt
