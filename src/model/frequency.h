// Frequency texts: the stored form (digits without the point) and the display form "#0.00000",
// the check of an entered value against the band limits, and the entry box's key filter.
#pragma once

#include "base/prompter.h"

#include <QString>

namespace zelt {

class Codeplug;

// Stored text -> display text ("" for no frequency). A stored text that is not a number shows
// "Not IsNumeric" and gives the lower band limit in its shortest form.
QString FreStrToShow(const Codeplug& cp, const Messenger& user, const QString& stored);
// Display text -> stored digits ("27.12500" -> "2712500").
QString FreStrToSave(const QString& text);
// Entered text -> display text, or "" when rejected (after the range warning, whose second line
// gives the valid range).
QString FormatInputFre(const Codeplug& cp, const Messenger& user, const QString& entered);
// A valid range as a message shows it: "28.0000 – 29.6950 MHz".
QString FreRangeText(double low, double high);
// A catalogue message followed by the valid range on a second line.
QString WithFreRange(const QString& message, double low, double high);
// The character code when it may reach the frequency entry box, else 0.
int FilterFreKey(int code);

// A value with exactly five decimals and at least one integer digit ("#0.00000"), rounded to
// the closest 0.00001 with halves away from zero. The rounding works on the shortest decimal
// text of the value, so 27.123455 gives 27.12346 although the double lies just below it.
// Infinite or NaN values give "".
QString FormatFiveDecimals(double value);

}  // namespace zelt
