#include "app/ui/background.h"

#include <QDir>
#include <QPainter>

namespace zelt {

QImage TileBackground(const QImage& picture, QSize size) {
    const int w = picture.width() - 2;
    const int h = picture.height() - 2;
    if (w < 1 || h < 1 || size.isEmpty()) return QImage();
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // The top rows: columns 1..w of the picture's first h rows, side by side.
    const QImage top = source.copy(1, 0, w, h);
    // Every row below: the band shifted one pixel left and one down, so a tile starts with
    // column 2 and ends with column 1, taken from rows 1..h.
    QImage body(w, h, QImage::Format_RGB32);
    {
        QPainter p(&body);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (w > 1) p.drawImage(QPoint(0, 0), source, QRect(2, 1, w - 1, h));
        p.drawImage(QPoint(w - 1, 0), source, QRect(1, 1, 1, h));
    }
    // Both tiles line up with the window's corner, so texture brushes draw them in one pass
    // each instead of drawing and copying a band of window size.
    QImage out(size, QImage::Format_RGB32);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, size.width(), qMin(h, size.height())), QBrush(top));
    if (size.height() > h) p.fillRect(QRect(0, h, size.width(), size.height() - h), QBrush(body));
    return out;
}

QString BackgroundPicturePath(const QString& programDir, int lang) {
    return QDir(programDir).filePath(QStringLiteral("PIC/BK_%1.jpg").arg(lang));
}

}  // namespace zelt
