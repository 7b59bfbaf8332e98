// Everything zelt-cli prints goes through PrintText: texts from outside (file names, texts read
// from files, the radio's model and version texts) must not steer the terminal.
#pragma once

#include <QString>

#include <cstdio>

namespace zelt::cli {

// text with every control character other than line feed and tab, and DEL and the C1
// controls, shown as \xHH (ESC becomes "\x1B").
QString EscapeControls(const QString& text);

// Writes EscapeControls(text) to out in the system's encoding and flushes it.
void PrintText(std::FILE* out, const QString& text);

}  // namespace zelt::cli
