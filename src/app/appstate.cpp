/*
 * Resolves the install root (an override, or else the program folder's parent) and the settings
 * file's path beneath it.
 */
#include "app/appstate.h"

#include <QDir>
#include <QFileInfo>

namespace zelt {

QString AppState::InstallRoot() const {
    if (!installRootOverride.isEmpty()) return QDir::cleanPath(installRootOverride);
    QString dir = QDir::cleanPath(programDir);
    return QFileInfo(dir).path();
}

QString AppState::SettingsFilePath() const {
    return QDir(InstallRoot()).filePath(QStringLiteral("language/mysetup.ini"));
}

}  // namespace zelt
