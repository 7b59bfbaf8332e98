#include "app/docsnapshot.h"

#include "files/datafile.h"

#include <cstring>

namespace zelt {

namespace {

bool sameSlot(const ChannelRec& a, const ChannelRec& b) {
    return a.ChNo == b.ChNo && a.ChValid == b.ChValid && a.RxFre == b.RxFre && a.TxFre == b.TxFre &&
           a.RxCtcIdx == b.RxCtcIdx && a.TxCtcIdx == b.TxCtcIdx && a.RxDcsIdx == b.RxDcsIdx &&
           a.TxDcsIdx == b.TxDcsIdx && a.PublicOn == b.PublicOn && a.BusyOn == b.BusyOn &&
           a.HiCutOn == b.HiCutOn && a.RepShift == b.RepShift && a.RxCdtType == b.RxCdtType &&
           a.TxCdtType == b.TxCdtType && a.RbTone == b.RbTone;
}

// Copies what is not content (view state, identity, data version) from one record to another.
void takeNonContent(RadioSetRec& to, const RadioSetRec& from) {
    for (int m = 0; m < kModes; ++m) {
        to.CurGroup[m] = from.CurGroup[m];
        for (int g = 0; g <= kGroups; ++g) to.CurCh[m][g] = from.CurCh[m][g];
    }
    to.Ident = from.Ident;
    to.DataVer = from.DataVer;
}

bool sameTones(const RadioSetRec& a, const RadioSetRec& b) {
    for (int n = 1; n <= kRogerTones; ++n) {
        const RBToneRec& x = a.RBTone[n];
        const RBToneRec& y = b.RBTone[n];
        if (x.RepeatCount != y.RepeatCount || x.IntervalCode != y.IntervalCode) return false;
        for (int i = 1; i <= kToneSteps; ++i)
            if (x.Step[i].FreCode != y.Step[i].FreCode || x.Step[i].TimeCode != y.Step[i].TimeCode)
                return false;
    }
    return true;
}

bool sameWeather(const RadioSetRec& a, const RadioSetRec& b) {
    if (a.Opt.CurWeatherCh != b.Opt.CurWeatherCh) return false;
    for (int j = 1; j <= kWeatherChannels; ++j) {
        const TVChannelRec& x = a.TVCh[j];
        const TVChannelRec& y = b.TVCh[j];
        // Compared as stored bytes, so that a NaN from a damaged file equals itself.
        if (x.Valid != y.Valid || x.Flag0 != y.Flag0 || x.Wide != y.Wide ||
            std::memcmp(&x.Fre, &y.Fre, sizeof x.Fre) != 0)
            return false;
    }
    return true;
}

bool sameGroupSettings(const RadioSetRec& a, const RadioSetRec& b) {
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            if (a.Opt.GroupValid[m][g] != b.Opt.GroupValid[m][g] ||
                a.Opt.GroupWorkCh[m][g] != b.Opt.GroupWorkCh[m][g])
                return false;
    return a.Opt.CurCBGroup == b.Opt.CurCBGroup && a.Opt.CurHFGroup == b.Opt.CurHFGroup;
}

bool groupValidChanged(const RadioSetRec& a, const RadioSetRec& b) {
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            if (a.Opt.GroupValid[m][g] != b.Opt.GroupValid[m][g]) return true;
    return false;
}

}  // namespace

bool SameSettings(const RadioSetRec& a, const RadioSetRec& b) {
    RadioSetRec other = b;
    takeNonContent(other, a);
    // The data file's layout names every stored field once, so comparing the encoded records
    // leaves none out.
    return EncodeRadioSet(a) == EncodeRadioSet(other);
}

DocChange DiffContent(const DocContent& base, const Codeplug& now) {
    DocChange change;
    change.after = now.RadioSet;
    change.before = base.set;
    takeNonContent(change.before, now.RadioSet);
    change.setChanged = !SameSettings(change.before, change.after);
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            bool same = true;
            for (int s = 1; s <= kSlots && same; ++s)
                same = sameSlot(base.channels(m, s, g), now.ChInfo(m, s, g));
            if (same) continue;
            GroupSlots slots;
            slots.mode = m;
            slots.group = g;
            for (int s = 1; s <= kSlots; ++s) {
                slots.before[s - 1] = base.channels(m, s, g);
                slots.after[s - 1] = now.ChInfo(m, s, g);
            }
            change.groups.push_back(slots);
        }
    }
    return change;
}

EditKind ClassifyChange(const DocChange& c) {
    const RadioSetRec& a = c.before;
    const RadioSetRec& b = c.after;
    // A tone's use also clears roger settings elsewhere, so tones are looked at first; a group
    // switched on gets a default channel, so group settings come before the channels.
    if (!sameTones(a, b)) return EditKind::RogerTone;
    if (!sameWeather(a, b)) return EditKind::WeatherChannel;
    if (a.WorkMode != b.WorkMode) return EditKind::WorkMode;
    if (groupValidChanged(a, b)) return EditKind::GroupSetting;
    bool fewer = false, frequency = false;
    for (const GroupSlots& gs : c.groups) {
        const int before = a.ChCount[gs.mode][gs.group];
        const int after = b.ChCount[gs.mode][gs.group];
        if (after < before) fewer = true;
        if (after != before) frequency = true;
        for (int s = 0; s < kSlots && !frequency; ++s)
            if (s < after && !(gs.before[s].RxFre == gs.after[s].RxFre)) frequency = true;
    }
    if (fewer) return EditKind::DeleteChannel;
    if (frequency) return EditKind::ChannelFrequency;
    if (!c.groups.empty()) return EditKind::ChannelDetails;
    if (!sameGroupSettings(a, b)) return EditKind::GroupSetting;
    return EditKind::OptionFeatures;
}

void ApplyChange(Codeplug& cp, const DocChange& change, bool after) {
    const int oldMode = cp.RadioSet.WorkMode;
    RadioSetRec set = after ? change.after : change.before;
    set.Ident = cp.RadioSet.Ident;
    set.DataVer = cp.RadioSet.DataVer;
    cp.RadioSet = set;
    for (const GroupSlots& gs : change.groups) {
        const auto& slots = after ? gs.after : gs.before;
        for (int s = 1; s <= kSlots; ++s) cp.ChInfo(gs.mode, s, gs.group) = slots[s - 1];
    }
    if (cp.RadioSet.WorkMode != oldMode) cp.SetBandRange(cp.RadioSet.WorkMode);
}

const TextEntry& EditKindName(EditKind kind) {
    static const TextEntry names[] = {
        {{QString(), QStringLiteral("Roger Beep Tone"), QStringLiteral("RB音")}},
        {{QString(), QStringLiteral("Weather Channel"), QStringLiteral("气象信道")}},
        {{QString(), QStringLiteral("Work Mode"), QStringLiteral("工作模式")}},
        {{QString(), QStringLiteral("Group Setting"), QStringLiteral("组设置")}},
        {{QString(), QStringLiteral("Channel Deletion"), QStringLiteral("删除信道")}},
        {{QString(), QStringLiteral("Channel Frequency"), QStringLiteral("信道频率")}},
        {{QString(), QStringLiteral("Channel Details"), QStringLiteral("信道详细设置")}},
        {{QString(), QStringLiteral("Option Features"), QStringLiteral("可选功能")}},
        {{QString(), QStringLiteral("Channel Import"), QStringLiteral("导入信道")}},
    };
    return names[static_cast<int>(kind)];
}

}  // namespace zelt
