/*
 * Converts twips to pixels at a widget's logical resolution and places labels beside controls: the
 * 100-twip label gap at 96 dpi is 6.67, rounded to 7 pixels.
 */
#include "app/ui/twips.h"

#include <QWidget>

namespace zelt {

int Twips(const QWidget* w, int twips) {
    const int dpi = w ? w->logicalDpiX() : 96;
    return TwipsToPixels(twips, dpi);
}

void PlaceLabel(QWidget* label, const QWidget* control, int gapTwips) {
    label->adjustSize();
    const int x = control->x() - label->width() - Twips(control, gapTwips);
    const int y = control->y() + (control->height() - label->height()) / 2;
    label->move(x, y);
}

}  // namespace zelt
