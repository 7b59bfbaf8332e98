#include "app/ui/shellstart.h"

#include "app/appstate.h"
#include "app/startup.h"
#include "app/ui/firstframe.h"
#include "app/ui/firstpaint.h"
#include "app/ui/programicon.h"
#include "app/ui/readingorder.h"
#include "app/ui/wheelguard.h"
#include "base/texttables.h"
#include "zelt_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace zelt {

namespace {

// The program's options. "-h" and "-v" are whole words, never letters run together, so that
// the platform's own single-dash options (-platform, -reverse, -stylesheet) are not misread.
struct StartParser {
    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version.")};
    const QCommandLineOption port{
        QStringLiteral("port"),
        QStringLiteral("Serial device to use for the radio, e.g. a pseudo-terminal."),
        QStringLiteral("PATH")};
    const QCommandLineOption root{
        QStringLiteral("install-root"),
        QStringLiteral("Folder holding Version.ini and language/mysetup.ini."),
        QStringLiteral("DIR")};
    const QCommandLineOption all{QStringLiteral("all-languages"),
                                 QStringLiteral("Offer Chinese as well in the language dialog.")};
    const QCommandLineOption trace{
        QStringLiteral("trace"),
        QStringLiteral("Append every frame sent to and received from the radio to FILE."),
        QStringLiteral("FILE")};
    // For start-up benchmarks: the program leaves once its window has been drawn.
    QCommandLineOption quitWhenShown{QStringLiteral("quit-when-shown"),
                                     QStringLiteral("Leave once the main window is drawn.")};

    StartParser() {
        parser.setApplicationDescription(QStringLiteral("ZELT radio programming software"));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        quitWhenShown.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOptions({help, version, port, root, all, trace, quitWhenShown});
        parser.addPositionalArgument(QStringLiteral("FILE.dat"),
                                     QStringLiteral("Data file to open, as File > Open does."),
                                     QStringLiteral("[FILE.dat]"));
    }
};

// --quit-when-shown: once the display server has drawn the first frame, says "shown" on the
// standard output, which the start-up benchmark times apart from the exit, and leaves the event
// loop without closing the window, so nothing is asked or stored.
void QuitWhenShown() {
    // Asking the server where the pointer is waits for its answer, which comes only after it
    // has handled every earlier request, the frame included (no server offscreen: no wait).
    (void)QCursor::pos();
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

}  // namespace

StartInfo RequestedStartInfo(const QStringList& args) {
    StartParser p;
    // Unknown options may be the platform's own; only --help and --version count here.
    (void)p.parser.parse(args);
    if (p.parser.isSet(p.help)) return StartInfo::Help;
    if (p.parser.isSet(p.version)) return StartInfo::Version;
    return StartInfo::None;
}

QString StartInfoText(StartInfo what) {
    if (what == StartInfo::Version)
        return QStringLiteral("zelt %1\n").arg(QLatin1String(kProgramVersion));
    if (what == StartInfo::Help) return StartParser().parser.helpText();
    return {};
}

bool ParseStartOptions(const QStringList& args, StartOptions* options, QString* error,
                       QString* usage) {
    StartParser p;
    QCommandLineParser& parser = p.parser;
    if (usage) *usage = parser.helpText();
    if (!parser.parse(args)) {
        if (error) *error = parser.errorText();
        return false;
    }
    if (parser.isSet(p.help) || parser.isSet(p.version)) {
        if (error) error->clear();
        if (usage && parser.isSet(p.version)) *usage = StartInfoText(StartInfo::Version);
        return false;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        if (error) *error = QStringLiteral("Unexpected argument: %1").arg(files.at(1));
        return false;
    }
    // Made absolute against the folder the program was started in, as a file chosen in the
    // Open dialog is.
    if (!files.isEmpty()) options->file = QFileInfo(files.constFirst()).absoluteFilePath();
    options->portPath = parser.value(p.port);
    options->installRoot = parser.value(p.root);
    options->allLanguages = parser.isSet(p.all);
    options->tracePath = parser.value(p.trace);
    options->quitWhenShown = parser.isSet(p.quitWhenShown);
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
    // Installed before the first window is built, so every list of every window is covered.
    auto* wheelGuard = new WheelGuard;
    auto main = std::make_unique<FrmMain>(app, services);
    wheelGuard->setParent(main.get());
    (new ReadingOrderGuard)->setParent(main.get());
    // Set up first, so it leaves before the work that follows the first paint.
    if (options.quitWhenShown) new AfterFirstPaint(main.get(), QuitWhenShown);
    main->LoadForStart();
    main->show();
    PrepareFirstFrame(main.get());
    // The file is opened in the shown window, so a refused file's message has its window (and
    // the program icon, which otherwise follows the first frame).
    if (!options.file.isEmpty()) {
        InstallProgramIcon();
        main->OpenDocumentFile(options.file);
    }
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
