#include "app/otherversion.h"

#include "app/appstate.h"
#include "model/codeplug.h"

#include <QDir>

namespace zelt {

QString OtherVersionPath(const QString& installRoot, const QString& programName,
                         const QString& softVer) {
    QString name = programName;
#ifdef Q_OS_WIN
    name += QStringLiteral(".exe");
#endif
    return QDir(installRoot).filePath(softVer + QLatin1Char('/') + name);
}

bool CanStartOtherVersion(const AppState& app, const QString& otherVer) {
    // Both texts become part of a program path: only "V" and three digits may get that far.
    return app.launcher && IsDataVerText(otherVer) &&
           IsDataVerText(SoftVerFor(app.versions, otherVer));
}

void StartOtherVersion(AppState& app, const QString& otherVer) {
    if (!CanStartOtherVersion(app, otherVer)) {
        app.tell(Msg::VerMsgNoSoft);
        return;
    }
    const QString soft = SoftVerFor(app.versions, otherVer);
    // The launcher's owner closes the serial port before the other program starts. This
    // program ends even when the start fails, as the user chose to leave it.
    app.launcher->startDetached(
        OtherVersionPath(app.InstallRoot(), app.programName, CutAtNul(soft)));
    app.launcher->quitNow();
}

}  // namespace zelt
