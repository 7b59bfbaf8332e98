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

MsgAnswer AppState::ask(Msg m, MsgButtons buttons, MsgIcon icon) const {
    return prompter ? prompter->ask(msg(m), buttons, icon) : MsgAnswer::Cancel;
}

void AppState::tell(const QString& text, MsgIcon icon) const {
    if (prompter) prompter->tell(text, icon);
}

}  // namespace zelt
