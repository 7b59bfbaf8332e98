// The non-window part of start-up: version table, decimal point, settings file, defaults.
#pragma once

#include <QString>

namespace zelt {

struct AppState;

// Brings the shared state into its start-up condition for a program living in programDir:
// reads the version table, pins "." as the decimal point, reads and rewrites the settings file
// (only when withSettingsFile is true: the command-line tool never writes to the installation)
// and loads the default codeplug with the new-document initial file.
void InitStartUpState(AppState& app, const QString& programDir, bool withSettingsFile);

}  // namespace zelt
