#include "app/settingsstore.h"

#include "base/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelt {

bool PathIsWritable(const QString& path) {
    QFileInfo info(path);
    if (info.exists()) return info.isWritable();
    // A file still to be made: the nearest existing folder decides (IniFile::save creates the
    // missing folders below it).
    QString dir = info.absolutePath();
    while (!QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).path();
        if (parent == dir) return false;
        dir = parent;
    }
    return QFileInfo(dir).isWritable();
}

QString UserSettingsFilePath(const SettingsLocation& where) {
    if (!where.userFile.isEmpty()) return where.userFile;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(kAppTitle + QStringLiteral("/mysetup.ini"));
}

SettingsStore::SettingsStore(const SettingsLocation& where) : installed_(where.installedFile) {
    const QString& path = where.installedFile;
    const bool writable = where.canWrite ? where.canWrite(path) : PathIsWritable(path);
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
