// Twips (1/1440 inch), the unit the windows' sizes and places are given in, and pixels at a
// logical resolution: the one conversion every window uses, rounded to the nearest whole unit,
// and the one rule that places a label beside the control it names.
#pragma once

#include <QtGlobal>

class QWidget;

namespace zelt {

constexpr int kTwipsPerInch = 1440;
// A label ends this far left of the control it names.
constexpr int kLabelGapTwips = 100;

inline int TwipsToPixels(double twips, double dpi) {
    return qRound(twips * dpi / kTwipsPerInch);
}

inline int PixelsToTwips(double pixels, double dpi) {
    return qRound(pixels * kTwipsPerInch / dpi);
}

// Twips in pixels at the widget's logical resolution (96 dots per inch without a widget).
int Twips(const QWidget* w, int twips);

// Gives the label the size its text needs (within its own limits) and moves it so that its
// right edge ends gapTwips left of the control, vertically centred on the control.
void PlaceLabel(QWidget* label, const QWidget* control, int gapTwips = kLabelGapTwips);

}  // namespace zelt
