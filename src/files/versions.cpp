#include "files/versions.h"

#include "files/inifile.h"
#include "model/codeplug.h"

#include <QDir>

#include <algorithm>

namespace zelt {

namespace {

const QString kSectionVersion = QStringLiteral("Version");
const QString kSectionSoft = QStringLiteral("Soft");
const QString kSectionFirm = QStringLiteral("Firm");

// A damaged count must not make start-up loop for minutes over keys that cannot exist.
constexpr int kMaxVersionEntries = 1000;
// The version table is a few hundred bytes, and 20 KiB even with every count at its cap; a
// larger file is not read (nor kept in memory): the single built-in version pair stands.
constexpr qint64 kMaxVersionTableBytes = 64 * 1024;

QString read(const IniFile& ini, const QString& section, const QString& key) {
    return CutAtNul(ini.value(section, key).value_or(QString()));
}

// A count of at least 1, or 0 when the text is not one.
int readCount(const IniFile& ini, const QString& key) {
    bool ok = false;
    const int n = read(ini, kSectionVersion, key).toInt(&ok);
    if (!ok || n < 1) return 0;
    return std::min(n, kMaxVersionEntries);
}

VersionTable singlePairTable() {
    VersionTable t;
    t.CurrentVersion = kDataVersion;
    t.SoftVersions = QStringList{kDataVersion};
    t.VersionPairs = QStringList{kDataVersion, kDataVersion};
    return t;
}

}  // namespace

VersionTable ReadVersionTable(const QString& installRoot) {
    const IniFile ini(QDir(installRoot).filePath(QStringLiteral("Version.ini")),
                      kMaxVersionTableBytes);
    if (!ini.exists()) return singlePairTable();
    const int softCount = readCount(ini, QStringLiteral("SoftVersionCount"));
    const int firmCount = readCount(ini, QStringLiteral("FirmVersionCount"));
    if (softCount < 1 || firmCount < 1) return singlePairTable();

    VersionTable t;
    t.CurrentVersion = read(ini, kSectionVersion, QStringLiteral("CurrentVersion"));
    for (int i = 0; i < softCount; ++i)
        t.SoftVersions << read(ini, kSectionSoft, QStringLiteral("Version%1").arg(i));
    for (int j = 0; j < firmCount; ++j) {
        const QString pair = read(ini, kSectionFirm, QStringLiteral("Firm%1").arg(j));
        t.VersionPairs << pair.left(4) << pair.right(4);
    }
    return t;
}

}  // namespace zelt
