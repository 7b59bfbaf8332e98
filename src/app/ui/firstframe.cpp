#include "app/ui/firstframe.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

#ifdef ZELT_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace zelt {

namespace {

// Requests to the X server wait in the client's queue until the next read or flush; the event
// loop flushes only when it next runs. The offscreen platform may answer for X11 too, without a
// connection.
void SendQueuedRequests() {
#if defined(ZELT_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) xcb_flush(connection);
#endif
}

// Platforms whose backing store is a plain image in this process that may be painted before the
// window is exposed. Elsewhere (Wayland's buffers, macOS layers) the platform decides when a
// frame's buffer exists, and nothing is gained.
bool HasPlainImageStore() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

}  // namespace

void PrepareFirstFrame(QWidget* window) {
    if (!window || !window->isWindow() || !window->isVisible() || !HasPlainImageStore()) return;
    QBackingStore* store = window->backingStore();
    if (!store) return;
    const QRect all(QPoint(0, 0), window->size());
    store->resize(all.size());
    SendQueuedRequests();
    // Painted like any frame, between beginPaint and endPaint, but never flushed: the server
    // sees nothing of it.
    store->beginPaint(all);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter painter(device);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(all, window->palette().window());
    }
    store->endPaint();
}

}  // namespace zelt
