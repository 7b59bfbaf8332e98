// Roger-beep tone bookkeeping: which tones are defined, the clean-up of references to tones
// that stopped being defined, and the bar picture of a tone.
#pragma once

#include "model/records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zelt {

class Codeplug;

// A tone is defined when it repeats at least once and one of its steps has a length.
bool IsRBToneDefined(const RBToneRec& tone);
// n when 1 <= n <= 8 and tone n is defined, else 0.
int CheckRBTone(const Codeplug& cp, int n);
// How many of the eight tones are defined.
int CountRBTone(const Codeplug& cp);
// Points every channel's RbTone and the public roger tone that names an undefined tone to 0.
// The caller then asks the open channel and option windows to re-list the tones.
void UpdateRBToneUse(Codeplug& cp);
// Total length of the tone's steps in milliseconds.
int RBToneLength(const RBToneRec& tone);

// Texts of the roger-beep window's lists.
// Frequency of a code: "None"/"无" for 0, else the decimal text of 10 x code.
QString FreCodeText(int code, int langIndex);
// "Recycle Times": Off, "1".."10" (position = RepeatCount).
QStringList RepeatEntries(int langIndex);
// "Inter Time[ms]" and the step lengths: "0", "10", .. "2550" (position = code).
QStringList TimeEntries();
// Step frequencies: None, "400", "410", .. "2550".
QStringList StepFreEntries(int langIndex);
// The conversion list: None, "10", .. "2550" (position = frequency code).
QStringList FreCodeEntries(int langIndex);

// One bar of the tone picture, in the picture's drawing units. The bar stands on the base line
// `base` and reaches up to base - height.
struct ToneBar {
    int step;  // 1..14; odd steps are drawn red, even ones blue
    int x;
    int width;
    int base;
    int height;
};
// The bars of a tone in a picture whose inner size is innerWidth x innerHeight: a 50-unit
// margin on every side, widths in proportion to the step lengths, heights in proportion to the
// frequency codes (code 256 would reach the top margin). Steps of length 0 have no bar; a tone
// without length has none at all.
QList<ToneBar> RBToneBars(const RBToneRec& tone, int innerWidth, int innerHeight);

}  // namespace zelt
