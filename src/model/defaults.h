// Built-in defaults and the initial data files shipped in the program's Init folder.
#pragma once

#include <QString>

namespace zelt {

class Codeplug;
struct AppState;

// Default frequency text of the first channel of a group ("28.015000" ...).
QString DefaultGroupFre(int group);
// Fills the codeplug with the built-in defaults only (steps 2 to 7; no file, no buffers).
void FillBuiltInDefaults(Codeplug& cp, const QString& dateCode);
// The whole start-up initialisation: document state, built-in defaults, LoadNewInit,
// CopyToFileBuf.
void InitAllDefaults(AppState& app);
// Appends channel 1 at DefaultGroupFre(group) and redraws an open channel window.
void AddDefaultChannel(AppState& app, int mode, int group);
// Program folder + "/Init/" + band index + "_TAVO_New.dat" / "_TAVO.dat".
QString NewInitPath(const AppState& app);
QString FactoryInitPath(const AppState& app);
void LoadNewInit(AppState& app);
void LoadFactoryInit(AppState& app);
// Loads an initial file without checks beyond its size and counts; never shows a message.
// Returns false when the file could not be taken (the working data then stay and the
// buffers equal them).
bool LoadInitFile(AppState& app, const QString& path);

}  // namespace zelt
