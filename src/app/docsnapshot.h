// Before/after states of one edit of the document, for the undo history.
//
// An edit is found by comparing the document with a copy taken after the previous edit: the
// settings record (without the view state: the shown group and row of each mode, and the
// identity and data version that a save refreshes) and, group by group, the 40 slots of the
// channel table. A change keeps the whole settings record on both sides and the slots of every
// group that differs, so undo restores a deleted channel with its slot order and attributes.
#pragma once

#include "base/msgcatalog.h"
#include "model/codeplug.h"

#include <array>
#include <vector>

namespace zelt {

// What a change is called in the Edit menu, from the most telling part that changed.
enum class EditKind {
    RogerTone,
    WeatherChannel,
    WorkMode,
    GroupSetting,
    DeleteChannel,
    ChannelFrequency,
    ChannelDetails,
    OptionFeatures,
    ImportChannels,
};

// The user's content of a codeplug, as the history keeps its last known state.
struct DocContent {
    RadioSetRec set;
    ChannelTable channels;

    static DocContent of(const Codeplug& cp) { return {cp.RadioSet, cp.ChInfo}; }
};

struct GroupSlots {
    int mode = 0;
    int group = 0;
    std::array<ChannelRec, kSlots> before;
    std::array<ChannelRec, kSlots> after;
};

struct DocChange {
    RadioSetRec before;
    RadioSetRec after;
    std::vector<GroupSlots> groups;
    bool setChanged = false;

    bool empty() const { return !setChanged && groups.empty(); }
};

// True when both records hold the same content (view state, identity and version left out).
bool SameSettings(const RadioSetRec& a, const RadioSetRec& b);

// The change from base to the codeplug's working data; empty when there is none. The view state
// of both sides is the codeplug's, so undo shows the place where the edit was made.
DocChange DiffContent(const DocContent& base, const Codeplug& now);

// The name of a change.
EditKind ClassifyChange(const DocChange& change);

// Puts one side of a change into the codeplug: the settings record (keeping the identity and
// data version the codeplug has now) and the slots of each changed group. The band limits
// follow a restored work mode.
void ApplyChange(Codeplug& cp, const DocChange& change, bool after);

// The action's name as the Edit menu shows it ("Channel Frequency", "信道频率").
const TextEntry& EditKindName(EditKind kind);

}  // namespace zelt
