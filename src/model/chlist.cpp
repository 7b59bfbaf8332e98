#include "model/chlist.h"

#include "model/codeplug.h"
#include "model/frequency.h"

namespace zelt {

namespace {

// Channel numbers up to 40 are regular channels; higher numbers form a second class that the
// counting and work-channel rules keep apart.
constexpr int kLastRegularCh = 40;

bool IsRegular(int chNo) {
    return chNo <= kLastRegularCh;
}

}  // namespace

bool ValidModeGroup(int mode, int group) {
    return mode >= 0 && mode < kModes && group >= 1 && group <= kGroups;
}

bool AddChInfo(Codeplug& cp, int chNo, int mode, int group, const QString& fre) {
    if (!ValidModeGroup(mode, group)) return false;
    const int n = cp.count(mode, group);
    if (n >= kSlots) return false;
    cp.RadioSet.ChCount[mode][group] = static_cast<Int>(n + 1);
    ChannelRec rec;
    rec.ChNo = static_cast<Int>(chNo);
    rec.ChValid = 1;
    rec.RxFre = FreStrToSave(fre);
    rec.TxFre = rec.RxFre;
    cp.ChInfo(mode, n + 1, group) = rec;
    return true;
}

void DelChInfo(Codeplug& cp, int position, int mode, int group) {
    if (!ValidModeGroup(mode, group)) return;
    const int n = cp.count(mode, group);
    if (position < 1 || position > n) return;
    cp.RadioSet.ChCount[mode][group] = static_cast<Int>(n - 1);
    for (int p = position; p <= n - 1; ++p)
        cp.ChInfo(mode, p, group) = cp.ChInfo(mode, p + 1, group);
}

int CountGroupCh(const Codeplug& cp, int mode, int group) {
    int n = 0;
    for (int s = 1; s <= cp.count(mode, group); ++s)
        if (IsRegular(cp.ChInfo(mode, s, group).ChNo)) ++n;
    return n;
}

int CountOtherValidCh(const Codeplug& cp, int mode, int group, int chNo) {
    if (mode < 0 || mode >= kModes) return 0;
    // The one record left out is the channel about to be removed.
    const int skipSlot = ValidModeGroup(mode, group) ? cp.FindChByNo(mode, group, chNo) : 0;
    int n = 0;
    for (int g = 1; g <= kGroups; ++g) {
        if (cp.RadioSet.Opt.GroupValid[mode][g] != 1) continue;
        for (int s = 1; s <= cp.count(mode, g); ++s) {
            if (g == group && s == skipSlot) continue;
            if (IsRegular(cp.ChInfo(mode, s, g).ChNo)) ++n;
        }
    }
    return n;
}

int FixWorkCh(const Codeplug& cp, int mode, int group) {
    if (!ValidModeGroup(mode, group)) return 0;
    const int w = cp.RadioSet.Opt.GroupWorkCh[mode][group];
    if (cp.FindChByNo(mode, group, w) > 0) return w;
    // Fall back to the earliest-created channel of the same class, not the lowest number.
    for (int s = 1; s <= cp.count(mode, group); ++s) {
        const int no = cp.ChInfo(mode, s, group).ChNo;
        if (IsRegular(no) == IsRegular(w)) return no;
    }
    return 0;
}

void StoreWorkCh(Codeplug& cp, int mode, int group) {
    if (!ValidModeGroup(mode, group)) return;
    cp.RadioSet.Opt.GroupWorkCh[mode][group] = static_cast<Int>(FixWorkCh(cp, mode, group));
}

int OfferedGroups(const Codeplug& cp, int mode) {
    constexpr int kHF = 1;
    constexpr int kGroupsWithoutEuUk = 10;
    return (mode == kHF && cp.EuUkPlansEnabled == 0) ? kGroupsWithoutEuUk : kGroups;
}

void FixWorkGroup(Codeplug& cp, int mode) {
    if (mode < 0 || mode >= kModes) return;
    OptFeatureRec& opt = cp.RadioSet.Opt;
    Int& workGroup = mode == 1 ? opt.CurHFGroup : opt.CurCBGroup;
    const int offered = OfferedGroups(cp, mode);
    int first = 0;
    for (int g = 1; g <= offered; ++g) {
        if (opt.GroupValid[mode][g] != 1) continue;
        if (g == workGroup) return;
        if (first == 0) first = g;
    }
    if (first > 0) workGroup = static_cast<Int>(first);
}

ChFreChange ApplyChFre(Codeplug& cp, const ChannelRef& ch, const QString& text) {
    const int mode = ch.mode;
    const int group = ch.group;
    const int chNo = ch.number;
    if (!ValidModeGroup(mode, group)) return ChFreChange::None;
    const int slot = cp.FindChByNo(mode, group, chNo);
    if (slot > 0 && text.isEmpty()) {
        if (CountGroupCh(cp, mode, group) > 1) {
            DelChInfo(cp, slot, mode, group);
            StoreWorkCh(cp, mode, group);
            return ChFreChange::Channels;
        }
        if (CountOtherValidCh(cp, mode, group, chNo) > 0) {
            // Removing the last channel of a group takes the group out of use.
            cp.RadioSet.Opt.GroupValid[mode][group] = 0;
            DelChInfo(cp, slot, mode, group);
            StoreWorkCh(cp, mode, group);
            return ChFreChange::Channels;
        }
        // Otherwise this is the last channel of the last group in use: it stays.
        return ChFreChange::None;
    }
    if (slot > 0) {
        ChannelRec& ch = cp.ChInfo(mode, slot, group);
        // The value the channel already has keeps its stored text (which may have eight digits):
        // entering it again changes nothing. The quiet messenger stays silent on a damaged text,
        // which never equals an entry and so is replaced.
        if (FreStrToShow(cp, Messenger{}, ch.RxFre.raw()) == text) return ChFreChange::None;
        ch.RxFre = FreStrToSave(text);  // TxFre keeps its text
        return ChFreChange::Row;
    }
    if (!text.isEmpty() && AddChInfo(cp, chNo, mode, group, text)) {
        StoreWorkCh(cp, mode, group);
        return ChFreChange::Channels;
    }
    return ChFreChange::None;
}

}  // namespace zelt
