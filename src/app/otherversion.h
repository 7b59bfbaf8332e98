// Starting the installed program version that handles a firmware or data version.
#pragma once

#include <QString>

namespace zelt {

struct AppState;

// <installRoot>/<softVer>/<programName> (with ".exe" on Windows).
QString OtherVersionPath(const QString& installRoot, const QString& programName,
                         const QString& softVer);
// True when StartOtherVersion(app, otherVer) would start a program: otherVer is a version text,
// the table names a software version text for it, and there is a launcher.
bool CanStartOtherVersion(const AppState& app, const QString& otherVer);
// Starts the installed version that handles otherVer and ends this program. Returns only when
// nothing was started (after telling the user): no version text, no installed version for it,
// or no launcher. The launcher closes the serial port before it starts the other program.
void StartOtherVersion(AppState& app, const QString& otherVer);

}  // namespace zelt
