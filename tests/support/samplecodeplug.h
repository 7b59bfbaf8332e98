// The sample codeplug that tests and benchmarks fill: every record field set, neighbouring
// fields holding different values so that a field or slot mix-up in a codec, a file or a
// comparison shows, and every value one the editors could have stored (channels filling their
// group's slots without gaps, numbers unique in their group, work channels naming a channel of
// their group, weather frequencies in their band, options inside their lists).
#pragma once

#include "model/codeplug.h"
#include "model/image.h"

#include <cstdint>

namespace zelt::test {

// How many channels each group holds.
enum class SampleGroups {
    Few,     // (group + mode) % 3: empty groups, groups of one and of two (24 channels in all)
    Varied,  // group 3 full, group 5 empty, the others 1 to 40 channels whose numbers have a
             // gap in the middle (1, 2, .., then up to 40), as the radio's memory keeps them
    Full,    // 40 channels in every group of both modes
};

struct SampleShape {
    // Shifts frequencies, channel settings, current rows, tone lengths and (Few, Full) channel
    // numbers, so that two seeds give two codeplugs differing in those fields with the same
    // channel counts.
    int seed = 0;
    SampleGroups groups = SampleGroups::Few;
};

// Fills the working records of cp (settings record with its identity, channel table) and sets
// the model text and the band range of the sample's HF work mode. Slots above a group's count
// and the file buffers keep what they held.
void FillSample(Codeplug& cp, SampleShape shape = {});

// A radio memory of pseudo-random bytes, the same for the same seed: what a radio holds
// before a write, or a backup whose every byte differs from its neighbours.
RadioImage RandomImage(std::uint32_t seed);

}  // namespace zelt::test
