// The main toolbar's and the tree panel's pictures, drawn by the program at whatever size the
// toolbar asks for. They look the same on every desktop and cost no icon-theme look-up, which
// was the costliest step of building the toolbar before the first paint.
#pragma once

#include <QIcon>

namespace zelt {

enum class ToolGlyph { NewFile, Open, Save, Read, Port, Write, About, Close };

QIcon ToolIcon(ToolGlyph glyph);

}  // namespace zelt
