#include "app/doccommands.h"

#include "app/appstate.h"
#include "app/otherversion.h"
#include "app/safety_texts.h"
#include "base/log.h"
#include "base/texttables.h"
#include "files/datafile.h"
#include "files/fileguard.h"
#include "files/initfile.h"
#include "model/bandplan.h"
#include "model/chlist.h"
#include "model/defaults.h"
#include "model/frequency.h"

#include <QFileInfo>

namespace zelt {

namespace {

// "file error." with the file and the reason on a second line.
void tellFileError(const AppState& app, const FileFailure& why) {
    app.user().ask(Msg::FileError, txt::safety::FileErrorText(why, app.LangIndex), MsgButtons::Ok,
                   MsgIcon::None);
}

}  // namespace

void InitAllDefaults(AppState& app) {
    app.doc.setUntitled();
    const QDate d = app.today();
    const QString date = QStringLiteral("%1%2%3")
                             .arg(d.year(), 4, 10, QLatin1Char('0'))
                             .arg(d.month(), 2, 10, QLatin1Char('0'))
                             .arg(d.day(), 2, 10, QLatin1Char('0'));
    FillBuiltInDefaults(app.doc.cp, date);
    LoadNewInit(app.doc, app.programDir, app.LangIndex);
    app.doc.cp.CopyToFileBuf();
    Q_EMIT app.notifier.documentReplaced();
}

void LoadNewInit(Document& doc, const QString& programDir, int langIndex) {
    LoadInitFile(doc, NewInitPath(programDir, doc.cp), langIndex);
}

void LoadFactoryInit(Document& doc, const QString& programDir, int langIndex) {
    LoadInitFile(doc, FactoryInitPath(programDir, doc.cp), langIndex);
}

bool LoadInitFile(Document& doc, const QString& path, int langIndex) {
    if (!LoadInitFile(doc.cp, path)) return false;
    SetDocCaption(doc, langIndex, doc.cp.ModelTitle);
    Q_EMIT doc.notifier().documentReplaced();
    return true;
}

void SetShownGroup(Document& doc, int mode, int group) {
    if (!ValidModeGroup(mode, group)) return;
    doc.cp.RadioSet.CurGroup[mode] = static_cast<Int>(group);
}

void SetShownChannel(Document& doc, const ChannelRef& ch) {
    if (!ch.inRange()) return;
    doc.cp.RadioSet.CurCh[ch.mode][ch.group] = static_cast<Int>(ch.number);
}

void RepairWorkChannel(Document& doc, int mode, int group, int chNo) {
    if (!ValidModeGroup(mode, group)) return;
    if (doc.cp.FindChByNo(mode, group, chNo) == 0) return;
    doc.cp.RadioSet.Opt.GroupWorkCh[mode][group] = static_cast<Int>(chNo);
}

void RepairWorkMode(Document& doc, int mode) {
    const int stored = doc.cp.RadioSet.WorkMode;
    if (stored == 0 || stored == 1 || mode < 0 || mode >= kModes) return;
    doc.cp.RadioSet.WorkMode = static_cast<Int>(mode);
}

bool WriteDocFiles(AppState& app) {
    Document& doc = app.doc;
    // The buffers take the new data only once both files are on disk: after a failed save the
    // document must still count as modified.
    Codeplug staged = doc.cp;
    staged.CopyToFileBuf();
    FileFailure why;
    if (!WriteDataFilePair(doc.DocFileName, staged, &why)) {
        qCWarning(lcFiles).noquote() << "save failed:" << QFileInfo(doc.DocFileName).fileName();
        tellFileError(app, why);
        return false;
    }
    qCInfo(lcFiles).noquote() << "saved" << QFileInfo(doc.DocFileName).fileName();
    doc.cp.CopyToFileBuf();
    doc.DocUntitled = 0;
    SetDocCaption(doc, app.LangIndex, doc.cp.ModelTitle);
    return true;
}

// Reads the main file at path into *bytes with the checks of File Open; false (with the reason
// told) when it cannot be read or is refused.
static bool readMainFile(AppState& app, const QString& path, QByteArray* out) {
    QByteArray& bytes = *out;
    FileFailure why;
    if (!ReadMainFileHead(path, &bytes, &why)) {
        tellFileError(app, why);
        return false;
    }
    const QString ver = QString::fromLatin1(bytes.left(4));
    if (!IsDataVerText(ver)) {
        app.tell(Msg::VerMsgUnknownData);
        return false;
    }
    if (!VerCompatible(app.versions, kDataVersion, ver)) {
        const QString q = VerMismatchText(kDataVersion, ver, 1, app.LangIndex);
        if (app.user().ask(Msg::VerMsgIncompat, q, MsgButtons::YesNo, MsgIcon::Question) ==
            MsgAnswer::Yes)
            StartOtherVersion(app, ver);
        return false;
    }
    if (bytes.size() != kMainFileSize) {
        app.tell(Msg::VerMsgNoSoft);
        return false;
    }
    return true;
}

bool ReadDocFiles(AppState& app) {
    Document& doc = app.doc;
    const QString path = doc.DocFileName;
    // A FIFO or device would block the read: only plain files are opened.
    if (IsSpecialFile(path) || IsSpecialFile(ChannelFileName(path))) {
        app.tell(Msg::FileError);
        return false;
    }
    // A save running at the same time is waited for, and a save that starts during the read is
    // noticed (the files change under it) and the pair read again: the pair is seen whole. No
    // lock is made for a read, so an open leaves nothing beside the files.
    constexpr int kReadAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        PairLock lock(path);
        if (!lock.waitForReading()) {
            tellFileError(app, {FileFailure::Kind::Locked, path, QString()});
            return false;
        }
        const QByteArray before = PairStamp(path);
        QByteArray bytes;
        if (!readMainFile(app, path, &bytes)) return false;
        Codeplug loaded = doc.cp;
        FileFailure why;
        const bool ok = LoadDataFilePair(path, bytes, loaded, &why);
        // Files changed under the read, or a save that began during it, mean a save's middle
        // may have been read: read again, and give up as "in use" when saves keep coming.
        if (PairStamp(path) != before || lock.saveRunning()) {
            if (attempt < kReadAttempts) continue;
            why = {FileFailure::Kind::Locked, path, QString()};
        } else if (ok) {
            doc.cp = loaded;
            break;
        }
        tellFileError(app, why);
        return false;
    }
    doc.DocUntitled = 0;
    SetDocCaption(doc, app.LangIndex, doc.cp.ModelTitle);
    qCInfo(lcFiles).noquote() << "opened" << QFileInfo(path).fileName();
    Q_EMIT app.notifier.documentReplaced();
    return true;
}

QString DocCaption(const Document& doc, int langIndex, const QString& prefix) {
    return prefix + QLatin1Char('[') + doc.cp.BandRangeText + QStringLiteral("][") +
           txt::FileName()[langIndex] + QLatin1Char(':') + FileNameOf(doc.DocFileName) +
           QLatin1Char(']');
}

void SetDocCaption(Document& doc, int langIndex, const QString& prefix) {
    Q_EMIT doc.notifier().captionChanged(DocCaption(doc, langIndex, prefix));
}

}  // namespace zelt
