// Built-in defaults: the codeplug a new document starts from before its initial file.
#pragma once

#include <QString>

namespace zelt {

class Codeplug;

// Default frequency text of the first channel of a group ("28.015000" ...).
QString DefaultGroupFre(int group);
// Fills the codeplug with the built-in defaults only (steps 2 to 7; no file, no buffers).
void FillBuiltInDefaults(Codeplug& cp, const QString& dateCode);
}  // namespace zelt
