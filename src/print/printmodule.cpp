// The print module's two entry points (see printmodule.h).
#include "print/printmodule.h"

#include "print/printcontent.h"
#include "print/printpainter.h"

#include <QGuiApplication>
#include <QLocale>

#if defined(_WIN32)
#define ZELT_PRINT_EXPORT extern "C" __declspec(dllexport)
#else
#define ZELT_PRINT_EXPORT extern "C" __attribute__((visibility("default")))
#endif

ZELT_PRINT_EXPORT int ZeltPrintGuiMain(int* argc, char** argv, int (*body)(void*), void* context) {
    // Nothing is shown: without a chosen platform the one that needs no display is taken. On
    // Windows it reads its fonts from one folder, by default one beside Qt that holds none: it
    // is given the system's fonts folder.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#if defined(_WIN32)
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
#endif
    QGuiApplication app(*argc, argv);
    return body(context);
}

ZELT_PRINT_EXPORT int ZeltPrintWritePdf(const zelt::PrintPdfRequest* request, QString* error) {
    using namespace zelt;
    const PrintDocument doc =
        BuildPrintDocument(*request->cp, request->langIndex, request->fileName, request->date,
                           PrintScope{request->mode, request->group});
    if (doc.blocks.isEmpty()) return 0;
    QPageSize::PageSizeId page = DefaultPageSize(QLocale());
    if (request->paper == QLatin1String("a4")) page = QPageSize::A4;
    if (request->paper == QLatin1String("letter")) page = QPageSize::Letter;
    return WritePrintPdf(doc, request->out, page, error) ? 1 : -1;
}
