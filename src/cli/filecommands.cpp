// pack, unpack and make-init: data files <-> memory images, and the initial data files.
#include "app/doccommands.h"
#include "cli/cli.h"
#include "files/datafile.h"
#include "model/defaults.h"

#include <QDir>
#include <QFile>

namespace zelt::cli {

namespace {

// The initial data files carry a fixed date so that every build writes the same bytes.
const QString kInitDateCode = QStringLiteral("20260101");

}  // namespace

int CmdPack(const Options& o, const Install& install) {
    Session session(install);
    AppState& app = session.app;
    // The same checks as File Open: version text, version pair, length.
    if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitFailure;

    RadioImage image;
    ClearImage(image);
    PackImage(app.doc.cp, image);
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), int(image.size()));
    if (!WriteWholeFile(o.value(QStringLiteral("--out")), bytes)) {
        app.tell(Msg::FileError);
        return kExitFailure;
    }
    return kExitOk;
}

int CmdUnpack(const Options& o, const Install& install) {
    Session session(install);
    AppState& app = session.app;
    RadioImage image;
    if (!ReadImageFile(o.value(QStringLiteral("--in")), image)) {
        app.tell(Msg::FileError);
        return kExitFailure;
    }

    // What a completed read does with the radio's memory, then a save under --out.
    UnpackImage(app.doc.cp, image);
    app.doc.cp.EuUkPlansEnabled = EuUkPlansByte(image);
    app.doc.DocFileName = WithDataExtension(o.value(QStringLiteral("--out")));
    return WriteDocFiles(app) ? kExitOk : kExitFailure;
}

int CmdMakeInit(const Options& o, const Install& /*install*/) {
    CliPrompter prompter;
    const QString dir = o.value(QStringLiteral("--dir"));
    if (!QDir().mkpath(dir)) {
        prompter.tell(MsgText(Msg::FileError, 1), MsgIcon::None, Msg::FileError);
        return kExitFailure;
    }
    // Band 0 holds the CB defaults (work mode 0), band 1 the HF defaults (work mode 1). Both
    // come from the built-in values only, never from an existing Init folder.
    for (int band = 0; band <= 1; ++band) {
        AppState app;
        app.prompter = &prompter;
        app.today = [] { return QDate(2026, 1, 1); };
        app.doc.cp.SetBandRange(band);
        FillBuiltInDefaults(app.doc.cp, kInitDateCode);
        app.doc.cp.RadioSet.WorkMode = Int(band);
        app.doc.cp.SetBandRange(band);
        for (const char* name : {"_TAVO_New.dat", "_TAVO.dat"}) {
            app.doc.DocFileName = QDir(dir).filePath(QString::number(band) + QLatin1String(name));
            if (!WriteDocFiles(app)) return kExitFailure;
        }
    }
    return kExitOk;
}

}  // namespace zelt::cli
