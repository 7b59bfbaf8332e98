// The differences between two codeplugs, one line each, naming the place and the values in the
// words and display forms the windows use, e.g.
//   HF group 2 channel 7: frequency 28.30000 -> 28.31000
//   Option Features: Vox Level 1 -> 3
//   Weather channel 4: removed
#pragma once

#include "model/image.h"

#include <QStringList>

namespace zelt {

class Codeplug;

// How a channel or weather channel that only one side has is listed: "added 29.20000" /
// "removed" (a change from before to after), or its value against "none" on the other side
// ("28.55500 -> none": two things compared, neither older).
enum class OneSided { Words, Values };

// Compares what each codeplug means: the counted channels of every group (matched by channel
// number), the group and mode settings, the weather channels in use, the options, the roger-beep
// tones and the identity block. Slots above a group's count and the fields of a weather channel
// not in use are leftovers and are not compared. Empty when the two are equal.
QStringList DiffCodeplugs(const Codeplug& before, const Codeplug& after,
                          OneSided sides = OneSided::Words);

// The differences between a document and a radio whose memory is `image`: the image is unpacked
// into a copy of the document, as a read would unpack it, and compared with the document as a
// write would leave it in the radio (packed, then unpacked the same way). So only what the radio
// holds can differ, and a radio just written with the document has no differences. The
// document's values come first on each line; a channel only one side has shows its value
// against "none".
QStringList DiffWithRadioImage(const Codeplug& document, const RadioImage& image);

}  // namespace zelt
