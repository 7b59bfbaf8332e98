// print: the printout of a data file as a PDF file. The drawing lives in the print module
// beside the tool (print/printmodule.h), which brings Qt's GUI module along; only this command
// loads it.
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "print/printmodule.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>

#include <cstdio>

namespace zelt::cli {

namespace {

void printErr(const QString& text) {
    PrintText(stderr, text + QLatin1Char('\n'));
}

QString ModulePath(const QString& folder) {
    // The build names the module (prefix and suffix differ between platforms).
    return QDir(folder).filePath(QStringLiteral(ZELT_PRINT_MODULE));
}

// The folder of the running program, before an application object exists; a link to the
// program (the installation's bin folder) leads to the program's own folder.
QString ProgramFolder(const char* argv0) {
#ifdef Q_OS_LINUX
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists()) return QFileInfo(self.canonicalFilePath()).absolutePath();
#endif
    return QFileInfo(QFileInfo(QString::fromLocal8Bit(argv0)).canonicalFilePath()).absolutePath();
}

QString ModuleError(const QLibrary& lib) {
    return QStringLiteral("print: the print module cannot be loaded: %1").arg(lib.errorString());
}

}  // namespace

int RunInPrintModule(int argc, char** argv, int (*body)(void*), void* context) {
    QLibrary module(ModulePath(ProgramFolder(argc > 0 ? argv[0] : "")));
    const auto guiMain = reinterpret_cast<PrintGuiMainFn>(module.resolve(kPrintGuiMainSymbol));
    if (!guiMain) {
        printErr(ModuleError(module));
        return kExitFailure;
    }
    return guiMain(&argc, argv, body, context);
}

int CmdPrint(const Options& o, const Install& install) {
    PrintPdfRequest request;
    const QString mode = o.value(QStringLiteral("--mode")).toLower();
    if (mode == QLatin1String("cb"))
        request.mode = 0;
    else if (mode == QLatin1String("hf"))
        request.mode = 1;
    else if (o.has(QStringLiteral("--mode")))
        return UsageError(QStringLiteral("--mode: cb or hf"));
    if (!IntOption(o, QStringLiteral("--group"), 1, kGroups, &request.group))
        return UsageError(QStringLiteral("--group: a number from 1 to %1").arg(kGroups));
    const QString lang = o.value(QStringLiteral("--lang")).toLower();
    if (lang == QLatin1String("zh"))
        request.langIndex = 2;
    else if (o.has(QStringLiteral("--lang")) && lang != QLatin1String("en"))
        return UsageError(QStringLiteral("--lang: en or zh"));
    request.paper = o.value(QStringLiteral("--page")).toLower();
    if (o.has(QStringLiteral("--page")) && request.paper != QLatin1String("a4") &&
        request.paper != QLatin1String("letter"))
        return UsageError(QStringLiteral("--page: a4 or letter"));

    // Drawing text needs the GUI application that main() makes for this command.
    QCoreApplication* app = QCoreApplication::instance();
    QLibrary module(ModulePath(QCoreApplication::applicationDirPath()));
    const auto writePdf = reinterpret_cast<PrintWritePdfFn>(module.resolve(kPrintWritePdfSymbol));
    if (!writePdf) {
        printErr(ModuleError(module));
        return kExitFailure;
    }
    if (!app || !app->inherits("QGuiApplication")) {
        printErr(QStringLiteral("print: no graphical application to draw with"));
        return kExitFailure;
    }

    Session session(install);
    const QString in = o.value(QStringLiteral("--in"));
    if (!session.openDocument(in)) return kExitFailure;
    request.cp = &session.app.doc.cp;
    request.fileName = QFileInfo(in).fileName();
    request.date =
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
    request.out = o.value(QStringLiteral("--out"));
    QString error;
    switch (writePdf(&request, &error)) {
        case 1:
            return kExitOk;
        case 0:
            printErr(QStringLiteral("print: no channels in the chosen mode and group"));
            return kExitFailure;
        default:
            printErr(QStringLiteral("print: cannot write %1: %2").arg(request.out, error));
            return kExitFailure;
    }
}

}  // namespace zelt::cli
