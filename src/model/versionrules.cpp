/*
 * Answers version questions against the pairs read from the version table, builds the mismatch
 * message shown to the user, and checks the form of a stored data version text.
 */
#include "model/versionrules.h"

#include "base/msgcatalog.h"
#include "model/codeplug.h"

namespace zelt {

bool VerCompatible(const VersionTable& table, const QString& softVer, const QString& otherVer) {
    // Matches only a pair whose two members both equal the given texts exactly. An odd last entry
    // in VersionPairs has no partner, because FirmPairCount rounds down.
    for (int j = 0; j < table.FirmPairCount(); ++j)
        if (table.VersionPairs[2 * j] == softVer && table.VersionPairs[2 * j + 1] == otherVer)
            return true;
    return false;
}

QString SoftVerFor(const VersionTable& table, const QString& otherVer) {
    // Returns the software member of the first pair whose second member matches, or an empty
    // QString when no pair does.
    for (int j = 0; j < table.FirmPairCount(); ++j)
        if (table.VersionPairs[2 * j + 1] == otherVer) return table.VersionPairs[2 * j];
    return QString();
}

QString FmtVer(const QString& version) {
    // Keeps the first two and the last two characters with a dot between them, so "V102" gives
    // "V1.02".
    return version.left(2) + QLatin1Char('.') + version.right(2);
}

QString VerMismatchText(const QString& softVer, const QString& otherVer, int kind, int langIndex) {
    const QString crlf = QStringLiteral("\r\n");
    const QString lineSoft =
        crlf + MsgText(Msg::VerMsgSoft, langIndex) + QLatin1Char(' ') + FmtVer(softVer);
    const Msg otherMsg = kind == 0 ? Msg::VerMsgFirm : Msg::VerMsgDataFile;
    const QString lineOther =
        crlf + MsgText(otherMsg, langIndex) + QLatin1Char(' ') + FmtVer(otherVer);
    // The order is the incompatibility text, then the firmware or data-file line, then the
    // software line, each line after a CRLF. Any kind other than 0 uses the data-file text.
    return MsgText(Msg::VerMsgIncompat, langIndex) + lineOther + lineSoft;
}

bool IsDataVerText(const QString& text) {
    const QString t = CutAtNul(text);
    // The check runs after cutting at the first NUL, so "V102" followed by a NUL and padding
    // passes, while "V10A" and "V1020" fail.
    if (t.size() != 4 || t.at(0) != QLatin1Char('V')) return false;
    for (int i = 1; i < 4; ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9')) return false;
    return true;
}

}  // namespace zelt
