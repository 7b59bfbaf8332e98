// The version rules: which software version handles which firmware or data version.
#pragma once

#include <QString>
#include <QStringList>

namespace zelt {

// Version.ini, as read at start-up.
struct VersionTable {
    QString CurrentVersion;
    QStringList SoftVersions;
    // Pair j: VersionPairs[2j] = software version, VersionPairs[2j + 1] = the other version.
    QStringList VersionPairs;
    int FirmPairCount() const { return int(VersionPairs.size() / 2); }
};

bool VerCompatible(const VersionTable& table, const QString& softVer, const QString& otherVer);
QString SoftVerFor(const VersionTable& table, const QString& otherVer);
// "V102" -> "V1.02".
QString FmtVer(const QString& version);
// kind 0 = firmware, 1 = data file.
QString VerMismatchText(const QString& softVer, const QString& otherVer, int kind, int langIndex);
// After CutAtNul: four characters, "V" and three digits.
bool IsDataVerText(const QString& text);
}  // namespace zelt
