// Twips (1/1440 inch), the unit the windows' sizes and places are given in, and pixels at a
// logical resolution. The one conversion every window uses, rounded to the nearest whole unit.
#pragma once

#include <QtGlobal>

namespace zelt {

constexpr int kTwipsPerInch = 1440;

inline int TwipsToPixels(double twips, double dpi) {
    return qRound(twips * dpi / kTwipsPerInch);
}

inline int PixelsToTwips(double pixels, double dpi) {
    return qRound(pixels * kTwipsPerInch / dpi);
}

}  // namespace zelt
