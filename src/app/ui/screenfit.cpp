/*
 * Places a window rectangle on the screens there are now. FitOnAvailableScreens gathers each
 * screen's available geometry and the primary screen's index, and FitOnScreens picks the screen of
 * largest overlap, shrinks the rectangle to it and pushes it inside.
 */
#include "app/ui/screenfit.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelt {

namespace {

qint64 Area(const QRect& r) {
    // An invalid, that is empty, intersection counts as zero overlap, so a window lying off every
    // screen keeps the fallback target.
    return r.isValid() ? qint64(r.width()) * r.height() : 0;
}

}  // namespace

QRect FitOnScreens(const QRect& wanted, const QList<QRect>& available, int primary) {
    if (available.isEmpty()) return wanted;
    // An out-of-range primary index falls back to the first screen. Only a strictly larger overlap
    // replaces the target, so on a tie the earlier screen wins.
    int target = primary >= 0 && primary < available.size() ? primary : 0;
    qint64 best = 0;
    for (int i = 0; i < available.size(); ++i) {
        const qint64 overlap = Area(available[i].intersected(wanted));
        if (overlap > best) {
            best = overlap;
            target = i;
        }
    }
    const QRect screen = available[target];
    QRect r(wanted.topLeft(),
            QSize(qMin(wanted.width(), screen.width()), qMin(wanted.height(), screen.height())));
    // Moved just far enough: the right and bottom edges first, then the left and top ones win.
    if (r.right() > screen.right()) r.moveRight(screen.right());
    if (r.bottom() > screen.bottom()) r.moveBottom(screen.bottom());
    if (r.left() < screen.left()) r.moveLeft(screen.left());
    if (r.top() < screen.top()) r.moveTop(screen.top());
    return r;
}

QRect FitOnAvailableScreens(const QRect& wanted) {
    QList<QRect> screens;
    int primary = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        if (s == QGuiApplication::primaryScreen()) primary = int(screens.size());
        screens << s->availableGeometry();
    }
    return FitOnScreens(wanted, screens, primary);
}

}  // namespace zelt
