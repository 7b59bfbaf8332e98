#include "app/appstate.h"
#include "app/settingsstore.h"

#include <QDir>
#include <QFileInfo>

namespace zelt {

QString AppState::InstallRoot() const {
    if (!installRootOverride.isEmpty()) return QDir::cleanPath(installRootOverride);
    QString dir = QDir::cleanPath(programDir);
    return QFileInfo(dir).path();
}

SettingsLocation AppState::settingsLocation() const {
    const QString root = InstallRoot();
    return SettingsLocation{SettingsFilePath(), userSettingsFile, canWrite, IsInstalledTree(root)};
}

QString AppState::SettingsFilePath() const {
    return QDir(InstallRoot()).filePath(QStringLiteral("language/mysetup.ini"));
}

}  // namespace zelt
