#include "files/versions.h"

#include "app/appstate.h"
#include "files/inifile.h"
#include "model/codeplug.h"

#include <QDir>

#include <algorithm>

namespace zelt {

namespace {

const QString kSectionVersion = QStringLiteral("Version");
const QString kSectionSoft = QStringLiteral("Soft");
const QString kSectionFirm = QStringLiteral("Firm");

// A damaged count must not make start-up loop for minutes over keys that cannot exist.
constexpr int kMaxVersionEntries = 1000;

QString read(const IniFile& ini, const QString& section, const QString& key) {
    return CutAtNul(ini.value(section, key).value_or(QString()));
}

// A count of at least 1, or 0 when the text is not one.
int readCount(const IniFile& ini, const QString& key) {
    bool ok = false;
    const int n = read(ini, kSectionVersion, key).toInt(&ok);
    if (!ok || n < 1) return 0;
    return std::min(n, kMaxVersionEntries);
}

VersionTable singlePairTable() {
    VersionTable t;
    t.CurrentVersion = kDataVersion;
    t.SoftVersions = QStringList{kDataVersion};
    t.VersionPairs = QStringList{kDataVersion, kDataVersion};
    return t;
}

}  // namespace

VersionTable ReadVersionTable(const QString& installRoot) {
    const IniFile ini(QDir(installRoot).filePath(QStringLiteral("Version.ini")));
    if (!ini.exists()) return singlePairTable();
    const int softCount = readCount(ini, QStringLiteral("SoftVersionCount"));
    const int firmCount = readCount(ini, QStringLiteral("FirmVersionCount"));
    if (softCount < 1 || firmCount < 1) return singlePairTable();

    VersionTable t;
    t.CurrentVersion = read(ini, kSectionVersion, QStringLiteral("CurrentVersion"));
    for (int i = 0; i < softCount; ++i)
        t.SoftVersions << read(ini, kSectionSoft, QStringLiteral("Version%1").arg(i));
    for (int j = 0; j < firmCount; ++j) {
        const QString pair = read(ini, kSectionFirm, QStringLiteral("Firm%1").arg(j));
        t.VersionPairs << pair.left(4) << pair.right(4);
    }
    return t;
}

bool VerCompatible(const VersionTable& table, const QString& softVer, const QString& otherVer) {
    for (int j = 0; j < table.FirmPairCount(); ++j)
        if (table.VersionPairs[2 * j] == softVer && table.VersionPairs[2 * j + 1] == otherVer)
            return true;
    return false;
}

QString SoftVerFor(const VersionTable& table, const QString& otherVer) {
    for (int j = 0; j < table.FirmPairCount(); ++j)
        if (table.VersionPairs[2 * j + 1] == otherVer) return table.VersionPairs[2 * j];
    return QString();
}

QString FmtVer(const QString& version) {
    return version.left(2) + QLatin1Char('.') + version.right(2);
}

QString VerMismatchText(const QString& softVer, const QString& otherVer, int kind, int langIndex) {
    const QString crlf = QStringLiteral("\r\n");
    const QString lineSoft =
        crlf + MsgText(Msg::VerMsgSoft, langIndex) + QLatin1Char(' ') + FmtVer(softVer);
    const Msg otherMsg = kind == 0 ? Msg::VerMsgFirm : Msg::VerMsgDataFile;
    const QString lineOther =
        crlf + MsgText(otherMsg, langIndex) + QLatin1Char(' ') + FmtVer(otherVer);
    return MsgText(Msg::VerMsgIncompat, langIndex) + lineOther + lineSoft;
}

bool IsDataVerText(const QString& text) {
    const QString t = CutAtNul(text);
    if (t.size() != 4 || t.at(0) != QLatin1Char('V')) return false;
    for (int i = 1; i < 4; ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9')) return false;
    return true;
}

QString OtherVersionPath(const AppState& app, const QString& softVer) {
    QString name = app.programName;
#ifdef Q_OS_WIN
    name += QStringLiteral(".exe");
#endif
    return QDir(app.InstallRoot()).filePath(softVer + QLatin1Char('/') + name);
}

bool CanStartOtherVersion(const AppState& app, const QString& otherVer) {
    // Both texts become part of a program path: only "V" and three digits may get that far.
    return app.launcher && IsDataVerText(otherVer) &&
           IsDataVerText(SoftVerFor(app.versions, otherVer));
}

void StartOtherVersion(AppState& app, const QString& otherVer) {
    if (!CanStartOtherVersion(app, otherVer)) {
        app.tell(app.msg(Msg::VerMsgNoSoft));
        return;
    }
    const QString soft = SoftVerFor(app.versions, otherVer);
    // The launcher's owner closes the serial port before the other program starts. This
    // program ends even when the start fails, as the user chose to leave it.
    app.launcher->startDetached(OtherVersionPath(app, CutAtNul(soft)));
    app.launcher->quitNow();
}

}  // namespace zelt
