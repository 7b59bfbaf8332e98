// The main window's tiled background: the picture without its first column is repeated across
// the top; that band, taken one pixel in and one down, is repeated downwards.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace zelt {

// The background of the given size tiled from picture; null when the picture is smaller than
// 3 x 3 pixels (it has no usable tile).
QImage TileBackground(const QImage& picture, QSize size);

// The background picture for a language (1 English, 2 Chinese) in the program's folder.
QString BackgroundPicturePath(const QString& programDir, int lang);

}  // namespace zelt
