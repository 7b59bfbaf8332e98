// zelt: the GUI program.
#include "app/appstate.h"
#include "app/ui/qtprompter.h"
#include "app/ui/sessionbus.h"
#include "app/ui/shellstart.h"
#include "base/log.h"
#include "files/fileguard.h"
#include "link/tracingport.h"
#include "zelt_version.h"

#include <QApplication>
#include <QCoreApplication>

#include <clocale>
#include <cstdio>

namespace {

void setNames() {
    QCoreApplication::setApplicationName(zelt::kAppTitle);
    QCoreApplication::setOrganizationName(zelt::kAppTitle);
    QCoreApplication::setApplicationVersion(QLatin1String(zelt::kProgramVersion));
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version are answered before a QApplication exists: they need no display.
    QStringList rawArgs;
    for (int i = 0; i < argc; ++i) rawArgs << QString::fromLocal8Bit(argv[i]);
    // A file name that is not text in the system's encoding would be read as another name.
    for (int i = 1; i < argc; ++i) {
        if (!zelt::BytesRoundTrip(QByteArray(argv[i]))) {
            std::fprintf(stderr,
                         "zelt: argument %d is not text in the system's encoding; a file of "
                         "that name cannot be opened exactly\n",
                         i);
            return 2;
        }
    }
    const zelt::StartInfo info = zelt::RequestedStartInfo(rawArgs);
    if (info != zelt::StartInfo::None) {
        QCoreApplication core(argc, argv);
        setNames();
        std::fputs(qPrintable(zelt::StartInfoText(info)), stdout);
        return 0;
    }

    // No thread runs before the application object: Qt takes the thread that makes it for
    // its main thread.
    zelt::AvoidStartingSessionBus();
    QApplication application(argc, argv);
    // Qt sets the C runtime to the user's locale; numbers are read and written with ".".
    std::setlocale(LC_NUMERIC, "C");
    setNames();
    zelt::InstallLogFile(zelt::LogFolder());
    qCInfo(zelt::lcUi).noquote() << "zelt" << zelt::kProgramVersion << "started";

    zelt::StartOptions options;
    QString error, usage;
    if (!zelt::ParseStartOptions(QApplication::arguments(), &options, &error, &usage)) {
        if (error.isEmpty()) {
            std::fputs(qPrintable(usage), stdout);
            return 0;
        }
        std::fprintf(stderr, "zelt: %s\n", qPrintable(error));
        return 2;
    }

    // The trace file is opened before anything else happens, so a trace is never silently lost.
    std::unique_ptr<zelt::TraceLog> trace;
    zelt::FrmMainServices services;
    if (!options.tracePath.isEmpty()) {
        // A FIFO or device would block the start; only a plain file takes the trace.
        if (zelt::IsSpecialFile(options.tracePath)) {
            std::fprintf(stderr, "zelt: the trace file %s is not a plain file\n",
                         qPrintable(options.tracePath));
            return 2;
        }
        trace = std::make_unique<zelt::TraceLog>(options.tracePath);
        if (!trace->ok()) {
            std::fprintf(stderr, "zelt: cannot open the trace file %s: %s\n",
                         qPrintable(options.tracePath), qPrintable(trace->errorString()));
            return 1;
        }
        services.traceLog = trace.get();
    }

    zelt::AppState app;
    zelt::QtPrompter prompter;
    zelt::QtProgramLauncher launcher;
    prompter.setLanguage([&app] { return app.LangIndex; });
    app.prompter = &prompter;
    app.launcher = &launcher;
    std::unique_ptr<zelt::FrmMain> main =
        zelt::StartUp(app, QApplication::applicationDirPath(), options, services);
    prompter.setParent(main.get());
    const int rc = QApplication::exec();
    main.reset();
    qCInfo(zelt::lcUi) << "zelt ended";
    return rc;
}
