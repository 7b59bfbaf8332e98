#include "app/settingsstore.h"

#include "base/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace zelt {

#ifdef Q_OS_WIN
namespace {

// Windows keeps who may write in access lists that a file's attributes do not show (a folder
// below Program Files reads as writable): the test is to open or create a file there.
bool CanOpenForWriting(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite);  // neither truncates nor changes the file
}

bool CanCreateIn(const QString& dir) {
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".zelt-write-test-XXXXXX")));
    return probe.open();
}

}  // namespace
#endif

bool PathIsWritable(const QString& path) {
    QFileInfo info(path);
#ifdef Q_OS_WIN
    if (info.exists()) return info.isFile() && CanOpenForWriting(path);
#else
    // access() also says no for a file system mounted read-only, which the permission bits
    // do not show.
    if (info.exists()) return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
#endif
    // A file still to be made: the nearest existing folder decides (IniFile::save creates the
    // missing folders below it).
    QString dir = info.absolutePath();
    while (!QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).path();
        if (parent == dir) return false;
        dir = parent;
    }
#ifdef Q_OS_WIN
    return CanCreateIn(dir);
#else
    return ::access(QFile::encodeName(dir).constData(), W_OK) == 0;
#endif
}

QString InstalledMarkerPath(const QString& installRoot) {
    return QDir(installRoot).filePath(QStringLiteral("installed"));
}

bool IsInstalledTree(const QString& installRoot) {
    return QFileInfo(InstalledMarkerPath(installRoot)).isFile();
}

QString UserSettingsFilePath(const SettingsLocation& where) {
    if (!where.userFile.isEmpty()) return where.userFile;
#ifdef Q_OS_WIN
    // The user's roaming application data (APPDATA), which follows the user to other computers.
    QString config = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    if (config.isEmpty())
        config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#else
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return QDir(config).filePath(kAppTitle + QStringLiteral("/mysetup.ini"));
}

SettingsStore::SettingsStore(const SettingsLocation& where) : installed_(where.installedFile) {
    const QString& path = where.installedFile;
    // The settings file is "<install root>/language/mysetup.ini".
    const QString installRoot = QFileInfo(QFileInfo(path).absolutePath()).absolutePath();
    const bool writable = !IsInstalledTree(installRoot) &&
                          (where.canWrite ? where.canWrite(path) : PathIsWritable(path));
    if (!writable) user_.emplace(UserSettingsFilePath(where));
}

std::optional<QString> SettingsStore::value(const QString& section, const QString& key) const {
    if (user_) {
        if (std::optional<QString> v = user_->value(section, key)) return v;
    }
    return installed_.value(section, key);
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    (user_ ? *user_ : installed_).setValue(section, key, value);
}

bool SettingsStore::save() const {
    return (user_ ? *user_ : installed_).save();
}

}  // namespace zelt
