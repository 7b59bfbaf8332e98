// The main window's tiled background: the picture without its first column is repeated across
// the top; that band, taken one pixel in and one down, is repeated downwards.
#pragma once

#include <QImage>
#include <QSize>

namespace zelt {

// The background of the given size tiled from picture; null when the picture is smaller than
// 3 x 3 pixels (it has no usable tile).
QImage TileBackground(const QImage& picture, QSize size);

}  // namespace zelt
