// The sample codeplug that tests and benchmarks fill: every record field set, neighbouring
// fields holding different values so that a field or slot mix-up in a codec, a file or a
// comparison shows, and every value one the editors could have stored (channel lists without
// gaps, numbers unique in their group, work channels naming a channel of their group, weather
// frequencies in their band, options inside their lists).
#pragma once

#include "model/codeplug.h"

namespace zelt::test {

struct SampleShape {
    // Shifts channel numbers, frequencies, channel settings, current rows and tone lengths, so
    // that two seeds give two codeplugs differing in those fields with the same channel counts.
    int seed = 0;
    // false: (group + mode) % 3 channels per group, so that empty groups, groups of one and of
    // two all occur (24 channels in all). true: 40 channels in every group of both modes.
    bool full = false;
};

// Fills the working records of cp (settings record with its identity, channel table) and sets
// the model text and the band range of the sample's HF work mode. Slots above a group's count
// and the file buffers keep what they held.
void FillSample(Codeplug& cp, SampleShape shape = {});

}  // namespace zelt::test
