/*
 * Builds and replays undo steps. DiffContent compares the last kept content with the working
 * codeplug and records the whole settings record on both sides, plus every slot of each group that
 * differs. ClassifyChange names such a step by taking the first matching kind in a fixed priority.
 * ApplyChange writes either side back into the codeplug. The private helpers compare single parts
 * of the settings record through the field tables.
 */
#include "app/docsnapshot.h"

#include "model/fieldtable.h"

namespace zelt {

namespace {

using namespace fieldflag;

bool sameSlot(const ChannelRec& a, const ChannelRec& b) {
    return SameFields(a, b);
}

// Copies what is not content (view state, identity, data version) from one record to another.
void takeNonContent(RadioSetRec& to, const RadioSetRec& from) {
    CopyFields(to, from, kViewState | kStamp);
}

bool sameTones(const RadioSetRec& a, const RadioSetRec& b) {
    for (int n = 1; n <= kRogerTones; ++n)
        if (!SameFields(a.RBTone[n], b.RBTone[n])) return false;
    return true;
}

// Every stored field of every weather channel, in use or not, and the current channel.
bool sameWeather(const RadioSetRec& a, const RadioSetRec& b) {
    // The current weather channel is compared here, so choosing another one is named Weather
    // Channel rather than Option Features.
    if (a.Opt.CurWeatherCh != b.Opt.CurWeatherCh) return false;
    for (int j = 1; j <= kWeatherChannels; ++j)
        if (!SameFields(a.TVCh[j], b.TVCh[j])) return false;
    return true;
}

bool sameGroupSettings(const RadioSetRec& a, const RadioSetRec& b) {
    // The four fields are compared by their names in the field table; GroupValid is also tested
    // earlier by ClassifyChange.
    for (const char* field :
         {"Opt.GroupValid", "Opt.GroupWorkCh", "Opt.CurCBGroup", "Opt.CurHFGroup"})
        if (!SameField(a, b, field)) return false;
    return true;
}

bool groupValidChanged(const RadioSetRec& a, const RadioSetRec& b) {
    return !SameField(a, b, "Opt.GroupValid");
}

}  // namespace

// Same settings comparison as SameContent makes, without the channel table: stops at the first
// differing field, weather channel or tone.
bool SameSettings(const RadioSetRec& a, const RadioSetRec& b) {
    if (!SameFields(a, b, 0, kViewState | kStamp)) return false;
    for (int j = 1; j <= kWeatherChannels; ++j)
        if (!SameFields(a.TVCh[j], b.TVCh[j])) return false;
    for (int n = 1; n <= kRogerTones; ++n)
        if (!SameFields(a.RBTone[n], b.RBTone[n])) return false;
    return true;
}

DocChange DiffContent(const DocContent& base, const Codeplug& now) {
    DocChange change;
    change.after = now.RadioSet;
    change.before = base.set;
    // before takes the current view state and stamps, so applying either side leaves the window
    // where the edit was made.
    takeNonContent(change.before, now.RadioSet);
    // setChanged only says whether the settings content differs; the whole record is kept on both
    // sides regardless.
    change.setChanged = !SameSettings(change.before, change.after);
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            bool same = true;
            // The scan stops at the first differing slot; a group that differs anywhere then
            // stores all its slots before and after.
            for (int s = 1; s <= kSlots && same; ++s)
                same = sameSlot(base.channels(m, s, g), now.ChInfo(m, s, g));
            if (same) continue;
            GroupSlots slots;
            slots.mode = m;
            slots.group = g;
            for (int s = 1; s <= kSlots; ++s) {
                // Slots are numbered from 1 in the table and from 0 in the arrays.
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
    // fewer: a changed group now counts fewer channels; frequency: a count changed, or a receive
    // frequency differs among the slots in use after the edit.
    bool fewer = false, frequency = false;
    for (const GroupSlots& gs : c.groups) {
        const int before = a.ChCount[gs.mode][gs.group];
        const int after = b.ChCount[gs.mode][gs.group];
        if (after < before) fewer = true;
        if (after != before) frequency = true;
        for (int s = 0; s < kSlots && !frequency; ++s)
            if (s < after && !(gs.before[s].RxFre == gs.after[s].RxFre)) frequency = true;
    }
    // Deletion outranks frequency: a group going from 5 to 4 channels sets both flags but is named
    // Channel Deletion.
    if (fewer) return EditKind::DeleteChannel;
    if (frequency) return EditKind::ChannelFrequency;
    if (!c.groups.empty()) return EditKind::ChannelDetails;
    // Group settings other than GroupValid are looked at only after the channels, so an edit that
    // also changed slots is named by the channels.
    if (!sameGroupSettings(a, b)) return EditKind::GroupSetting;
    return EditKind::OptionFeatures;
}

void ApplyChange(Codeplug& cp, const DocChange& change, bool after) {
    // The mode before the write decides at the end whether the band limits must be set again.
    const int oldMode = cp.RadioSet.WorkMode;
    RadioSetRec set = after ? change.after : change.before;
    // Identity and data version stay as the codeplug has them now, since a save or read may have
    // refreshed them after the change was recorded.
    set.Ident = cp.RadioSet.Ident;
    set.DataVer = cp.RadioSet.DataVer;
    cp.RadioSet = set;
    for (const GroupSlots& gs : change.groups) {
        const auto& slots = after ? gs.after : gs.before;
        // Every slot of the group is overwritten, so the group's slot order comes back exactly.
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
    // The enum's value indexes the table directly, so the entries must stay in EditKind's order.
    return names[static_cast<int>(kind)];
}

}  // namespace zelt
