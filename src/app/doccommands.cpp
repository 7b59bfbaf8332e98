#include "app/doccommands.h"

#include "app/appstate.h"
#include "app/otherversion.h"
#include "base/texttables.h"
#include "files/datafile.h"
#include "files/initfile.h"
#include "model/bandplan.h"
#include "model/chlist.h"
#include "model/defaults.h"
#include "model/frequency.h"

namespace zelt {

void InitAllDefaults(AppState& app) {
    app.doc.setUntitled();
    const QDate d = app.today();
    const QString date = QStringLiteral("%1%2%3")
                             .arg(d.year(), 4, 10, QLatin1Char('0'))
                             .arg(d.month(), 2, 10, QLatin1Char('0'))
                             .arg(d.day(), 2, 10, QLatin1Char('0'));
    FillBuiltInDefaults(app.doc.cp, date);
    LoadNewInit(app);
    app.doc.cp.CopyToFileBuf();
    Q_EMIT app.notifier.documentReplaced();
}

void AddDefaultChannel(AppState& app, int mode, int group) {
    if (mode < 0 || mode >= kModes || group < 1 || group > kGroups) return;
    AddChInfo(app.doc.cp, 1, mode, group, DefaultGroupFre(group));
    Q_EMIT app.notifier.groupChannelsChanged(mode, group);
}

void LoadNewInit(AppState& app) {
    LoadInitFile(app, NewInitPath(app.programDir, app.doc.cp));
}

void LoadFactoryInit(AppState& app) {
    LoadInitFile(app, FactoryInitPath(app.programDir, app.doc.cp));
}

bool LoadInitFile(AppState& app, const QString& path) {
    if (!LoadInitFile(app.doc.cp, path)) return false;
    SetDocCaption(app, app.doc.cp.ModelTitle);
    Q_EMIT app.notifier.documentReplaced();
    return true;
}

void UpdateWorkCh(AppState& app, int mode, int group) {
    if (mode < 0 || mode >= kModes || group < 1 || group > kGroups) return;
    StoreWorkCh(app.doc.cp, mode, group);
    Q_EMIT app.notifier.workChannelsChanged();
}

void SetChFre(AppState& app, int chNo, const QString& entered) {
    const QString text =
        entered.isEmpty() ? QString() : FormatInputFre(app.doc.cp, app.user(), entered);
    if (!entered.isEmpty() && text.isEmpty()) {
        // A rejected entry (warned about by FormatInputFre) changes nothing: only an empty entry
        // removes a channel. The grid shows the channel as it still is.
        Q_EMIT app.notifier.channelChanged(chNo);
        return;
    }
    if (ApplyChFre(app.doc.cp, chNo, text) == ChFreChange::Channels)
        Q_EMIT app.notifier.workChannelsChanged();
    Q_EMIT app.notifier.channelChanged(chNo);
}

bool WriteDocFiles(AppState& app) {
    Document& doc = app.doc;
    // The buffers take the new data only once both files are on disk: after a failed save the
    // document must still count as modified.
    Codeplug staged = doc.cp;
    staged.CopyToFileBuf();
    if (!WriteDataFilePair(doc.DocFileName, staged)) {
        app.tell(Msg::FileError);
        return false;
    }
    doc.cp.CopyToFileBuf();
    doc.DocUntitled = 0;
    SetDocCaption(app, doc.cp.ModelTitle);
    return true;
}

bool ReadDocFiles(AppState& app) {
    Document& doc = app.doc;
    const QString path = doc.DocFileName;
    // The pair is read under its lock, so a save running at the same time is seen whole or
    // not at all.
    PairLock lock(path);
    if (!lock.acquireForReading()) {
        app.tell(Msg::FileError);
        return false;
    }
    QByteArray bytes;
    if (!ReadMainFileHead(path, &bytes)) {
        app.tell(Msg::FileError);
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
    if (!LoadDataFilePair(path, bytes, doc.cp)) {
        app.tell(Msg::FileError);
        return false;
    }
    doc.DocUntitled = 0;
    SetDocCaption(app, doc.cp.ModelTitle);
    Q_EMIT app.notifier.documentReplaced();
    return true;
}

QString DocCaption(const Document& doc, int langIndex, const QString& prefix) {
    return prefix + QLatin1Char('[') + doc.cp.BandRangeText + QStringLiteral("][") +
           txt::FileName()[langIndex] + QLatin1Char(':') + FileNameOf(doc.DocFileName) +
           QLatin1Char(']');
}

void SetDocCaption(AppState& app, const QString& prefix) {
    Q_EMIT app.notifier.captionChanged(DocCaption(app.doc, app.LangIndex, prefix));
}

}  // namespace zelt
