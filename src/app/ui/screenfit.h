// Where the main window opens: its stored place brought onto the screens there are now.
#pragma once

#include <QList>
#include <QRect>

namespace zelt {

// The place for a window that wants the rectangle wanted, given the available geometry of each
// screen (the desktop without task bars) and the index of the primary screen in that list.
// The window stays on the screen it overlaps most, or goes to the primary screen when it
// overlaps none (its monitor is gone); it is made no larger than that screen and moved just
// far enough to lie wholly on it. A rectangle that already lies on a screen comes back as it is.
QRect FitOnScreens(const QRect& wanted, const QList<QRect>& available, int primary);
// The same on the application's screens as they are now.
QRect FitOnAvailableScreens(const QRect& wanted);

}  // namespace zelt
