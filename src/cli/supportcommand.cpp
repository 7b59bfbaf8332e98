// support: writes the support bundle (app/supportbundle.h) to a zip file, made by the zip module
// beside the tool.
#include "app/supportbundle.h"
#include "cli/cli.h"
#include "cli/terminaltext.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#ifdef ZELT_ZIP_MODULE
#include "zip/zipmodule.h"
#endif

namespace zelt::cli {

namespace {

// Appends the line end and escapes control characters, as every printed text is.
void PrintErr(const QString& text) {
    PrintText(stderr, text + QLatin1Char('\n'));
}

}  // namespace

int CmdSupport(const Options& o, const Install& install) {
    Session session(install);
    AppState& app = session.app;
    app.PortPath = o.value(QStringLiteral("--port"));
    SupportBundleOptions options;
    options.backup = o.flags.contains(QStringLiteral("--backup"));
    if (o.has(QStringLiteral("--in"))) {
        // A document given with --in that cannot be opened ends with the usage exit code, not with
        // kExitFailure.
        if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitUsage;
        options.document = true;
    }
#ifdef ZELT_ZIP_MODULE
    // The build names the module (prefix and suffix differ between platforms).
    QLibrary module(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ZELT_ZIP_MODULE)));
    // resolve gives null when the library cannot be loaded or lacks the symbol. errorString then
    // holds the reason that is printed.
    const auto makeZip = reinterpret_cast<MakeZipFn>(module.resolve(kMakeZipSymbol));
    if (!makeZip) {
        PrintErr(QStringLiteral("support: the zip module cannot be loaded: %1")
                     .arg(module.errorString()));
        return kExitFailure;
    }
    // Adapts the module's function, which takes pointers and returns 1 on success, to the ZipMaker
    // call that SaveSupportBundle expects.
    const ZipMaker zip = [makeZip](const QStringList& names, const QList<QByteArray>& contents,
                                   QByteArray* out, QString* error) {
        return makeZip(&names, &contents, out, error) == 1;
    };
    const QString out = o.value(QStringLiteral("--out"));
    QString error;
    if (!SaveSupportBundle(app, options, out, zip, &error)) {
        PrintErr(QStringLiteral("support: cannot write %1: %2").arg(out, error));
        return kExitFailure;
    }
    // After the save, each item that the chosen options put in the bundle is listed.
    for (const QString& item : SupportBundleItems(options, 1))
        PrintText(stdout, QStringLiteral("  - ") + item + QLatin1Char('\n'));
    PrintText(stdout, QStringLiteral("Saved %1\n").arg(out));
    return kExitOk;
#else
    // A build without ZELT_ZIP_MODULE fails this command every time, before anything is written.
    PrintErr(QStringLiteral("support: this build has no zip module"));
    return kExitFailure;
#endif
}

}  // namespace zelt::cli
