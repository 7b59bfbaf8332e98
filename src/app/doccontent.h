// The user's content of a codeplug: the settings record and the channel table, without the view
// state (the shown group and row of each mode) and the stamps a read or save refreshes (identity,
// data version). Two codeplugs with the same content differ in nothing a user edited.
#pragma once

#include "model/codeplug.h"

namespace zelt {

struct DocContent {
    RadioSetRec set;
    ChannelTable channels;

    static DocContent of(const Codeplug& cp) { return {cp.RadioSet, cp.ChInfo}; }
};

// True when both hold the same content, compared field by field through the field tables:
// the settings record (view state and stamps left out), every weather channel and roger-beep
// tone, and the 40 slots of every group.
bool SameContent(const DocContent& a, const DocContent& b);
inline bool SameContent(const DocContent& a, const Codeplug& b) {
    return SameContent(a, DocContent::of(b));
}

}  // namespace zelt
