// The main window's size and place: twips and pixels on its screen, the place stored in the
// settings file brought back onto the screens there are, and stored again.
#include "app/settings.h"
#include "app/ui/frmmain.h"
#include "app/ui/screenfit.h"
#include "app/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace zelt {

int FrmMain::twipsToPixels(int twips) const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return TwipsToPixels(twips, dpi);
}

int FrmMain::pixelsToTwips(int pixels) const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return PixelsToTwips(pixels, dpi);
}

void FrmMain::restoreGeometryFromStore() {
    const WindowGeometry g = LoadWindowGeometry();
    const QRect stored(twipsToPixels(g.left), twipsToPixels(g.top), qMax(1, twipsToPixels(g.width)),
                       qMax(1, twipsToPixels(g.height)));
    // A place stored on a monitor that is gone, or larger than the screen is now (another
    // monitor, a larger scale), comes back onto the screen.
    const QRect place = FitOnAvailableScreens(stored);
    move(place.topLeft());
    resize(place.size());
}

void FrmMain::keepOnScreen() {
    // The frame is known once the window is shown; the window's own size leaves room for it.
    const QRect frame = frameGeometry();
    const QRect place = FitOnAvailableScreens(frame);
    if (place == frame) return;
    move(place.topLeft());
    resize(place.size() - (frame.size() - size()));
}

void FrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !shownOnce_) {
        shownOnce_ = true;
        keepOnScreen();
    }
}

void FrmMain::storeGeometry() {
    // A minimised window keeps the last normal geometry in the store.
    if (isMinimized()) return;
    WindowGeometry g;
    g.left = pixelsToTwips(x());
    g.top = pixelsToTwips(y());
    g.width = pixelsToTwips(width());
    g.height = pixelsToTwips(height());
    SaveWindowGeometry(g);
}

}  // namespace zelt
