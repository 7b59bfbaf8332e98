// The version table: which software version handles which firmware or data version.
#pragma once

#include <QString>
#include <QStringList>

namespace zelt {

struct AppState;

// Version.ini, as read at start-up.
struct VersionTable {
    QString CurrentVersion;
    QStringList SoftVersions;
    // Pair j: VersionPairs[2j] = software version, VersionPairs[2j + 1] = the other version.
    QStringList VersionPairs;
    int FirmPairCount() const { return int(VersionPairs.size() / 2); }
};

// Reads "Version.ini" of the install root. Without the file, or with counts that are not
// numbers of at least 1, the table holds the single pair V100/V100.
VersionTable ReadVersionTable(const QString& installRoot);
bool VerCompatible(const VersionTable& table, const QString& softVer, const QString& otherVer);
QString SoftVerFor(const VersionTable& table, const QString& otherVer);
// "V102" -> "V1.02".
QString FmtVer(const QString& version);
// kind 0 = firmware, 1 = data file.
QString VerMismatchText(const QString& softVer, const QString& otherVer, int kind, int langIndex);
// After CutAtNul: four characters, "V" and three digits.
bool IsDataVerText(const QString& text);
// InstallRoot/<softVer>/<program name> (with ".exe" on Windows).
QString OtherVersionPath(const AppState& app, const QString& softVer);
// True when StartOtherVersion(app, otherVer) would start a program: otherVer is a version text,
// the table names a software version text for it, and there is a launcher.
bool CanStartOtherVersion(const AppState& app, const QString& otherVer);
// Starts the installed version that handles otherVer and ends this program. Returns only when
// nothing was started (after telling the user): no version text, no installed version for it,
// or no launcher. The launcher closes the serial port before it starts the other program.
void StartOtherVersion(AppState& app, const QString& otherVer);

}  // namespace zelt
