// The main window's tiled background against the plain drawing it replaces (the band across the
// top drawn tile by tile, then copied one pixel in and one down and drawn again downwards), and
// the strip the window repeats across against the whole.
#include "app/ui/background.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

QImage referenceTiling(const QImage& picture, QSize size) {
    const int w = picture.width() - 2, h = picture.height() - 2;
    const int W = size.width(), H = size.height();
    QImage canvas(W + w, H + h, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        for (int x = 0; x <= W; x += w) p.drawImage(QPoint(x, 0), picture, QRect(1, 0, w, h + 2));
    }
    {
        QPainter p(&canvas);
        const QImage band = canvas.copy(1, 1, W, h);
        for (int y = h; y <= H; y += h) p.drawImage(QPoint(0, y), band);
    }
    return canvas.copy(0, 0, W, H);
}

// Every pixel a different colour, so any shift shows.
QImage numbered(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 20, y * 20, (x + y) * 7));
    return image;
}

}  // namespace

TEST(Background, TilingMatchesTheBandDrawing) {
    for (const QSize picture : {QSize(3, 3), QSize(7, 5), QSize(4, 9)}) {
        const QImage source = numbered(picture.width(), picture.height());
        for (const QSize size : {QSize(1, 1), QSize(2, 2), QSize(5, 3), QSize(5, 7), QSize(11, 4),
                                 QSize(31, 23), QSize(640, 480)}) {
            SCOPED_TRACE(QStringLiteral("picture %1x%2, window %3x%4")
                             .arg(picture.width())
                             .arg(picture.height())
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            const QImage whole = TileBackground(source, size);
            EXPECT_EQ(whole, referenceTiling(source, size));
            // The window shows one strip, the picture's width less two, repeated across.
            const QImage strip = TileBackground(source, QSize(picture.width() - 2, size.height()));
            QImage repeated(size, QImage::Format_RGB32);
            QPainter(&repeated).fillRect(repeated.rect(), QBrush(strip));
            EXPECT_EQ(repeated, whole);
        }
    }
    // No usable tile: no picture.
    EXPECT_TRUE(TileBackground(numbered(2, 5), QSize(10, 10)).isNull());
    EXPECT_TRUE(TileBackground(QImage(), QSize(10, 10)).isNull());
}
