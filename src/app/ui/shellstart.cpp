#include "app/ui/shellstart.h"

#include "app/appstate.h"
#include "app/startup.h"
#include "app/ui/programicon.h"
#include "base/texttables.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>

namespace zelt {

bool ParseStartOptions(const QStringList& args, StartOptions* options, QString* error,
                       QString* usage) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ZELT radio programming software"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Serial device to use for the radio, e.g. a pseudo-terminal."),
        QStringLiteral("PATH"));
    const QCommandLineOption root(
        QStringLiteral("install-root"),
        QStringLiteral("Folder holding Version.ini and language/mysetup.ini."),
        QStringLiteral("DIR"));
    const QCommandLineOption all(QStringLiteral("all-languages"),
                                 QStringLiteral("Offer Chinese as well in the language dialog."));
    parser.addOption(help);
    parser.addOption(port);
    parser.addOption(root);
    parser.addOption(all);
    if (usage) *usage = parser.helpText();
    if (!parser.parse(args)) {
        if (error) *error = parser.errorText();
        return false;
    }
    if (parser.isSet(help)) {
        if (error) error->clear();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        if (error)
            *error = QStringLiteral("Unexpected argument: %1")
                         .arg(parser.positionalArguments().constFirst());
        return false;
    }
    options->portPath = parser.value(port);
    options->installRoot = parser.value(root);
    options->allLanguages = parser.isSet(all);
    return true;
}

std::unique_ptr<FrmMain> StartUp(AppState& app, const QString& programDir,
                                 const StartOptions& options, const FrmMainServices& services) {
    app.installRootOverride = options.installRoot;
    InitStartUpState(app, programDir, true);
    if (!options.portPath.isEmpty()) app.PortPath = options.portPath;
    if (options.allLanguages) app.EnglishOnly = 0;
    // The text tables are built on first use; looking one up here keeps that cost out of
    // the main window's first paint.
    (void)txt::FileName();
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(ProgramIcon());
    auto main = std::make_unique<FrmMain>(app, services);
    main->Load();
    main->show();
    return main;
}

bool QtProgramLauncher::startDetached(const QString& path) {
    return QProcess::startDetached(path, {});
}

void QtProgramLauncher::quitNow() {
    // Leaves every event loop, modal ones included, without asking or saving anything.
    QCoreApplication::exit(0);
}

}  // namespace zelt
