#include "model/frequency.h"

#include "model/bandplan.h"
#include "model/codeplug.h"

#include <QLocale>

#include <cmath>

namespace zelt {

namespace {

const QString kNoFrequency = QStringLiteral("FFFFFFFF");
const QString kNotNumeric = QStringLiteral("Not IsNumeric");

// Adds one unit in the last place of a string of decimal digits; returns the carry.
bool IncrementDigits(QString& digits) {
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = QLatin1Char('0');
    }
    return true;
}

}  // namespace

QString FormatFiveDecimals(double value) {
    if (!std::isfinite(value)) return QString();
    // Shortest text that reads back as the same double: the decimal the value came from.
    QString s = QLocale::c().toString(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const int dot = s.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    bool roundUp = frac.size() > 5 && frac.at(5) >= QLatin1Char('5');
    frac = frac.left(5).leftJustified(5, QLatin1Char('0'));
    if (roundUp && IncrementDigits(frac) && IncrementDigits(whole)) whole.prepend(QLatin1Char('1'));
    const bool zero = whole.count(QLatin1Char('0')) == whole.size() &&
                      frac.count(QLatin1Char('0')) == frac.size();
    const QString sign = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    return sign + whole + QLatin1Char('.') + frac;
}

QString FreStrToShow(const Codeplug& cp, const Messenger& user, const QString& stored) {
    const QString s = CutAtNul(stored);
    if (s.trimmed().isEmpty() || s == kNoFrequency) return QString();
    double v = 0;
    // Two MHz digits stand before the point that the stored form leaves out.
    if (!IsNumeric(s) || !IsNumeric(s.left(2) + QLatin1Char('.') + s.mid(2), &v)) {
        user.tell(kNotNumeric, MsgIcon::None);
        return QLocale::c().toString(cp.BandLowFre, 'g', QLocale::FloatingPointShortest);
    }
    return FormatFiveDecimals(v);
}

QString FreStrToSave(const QString& text) {
    if (text.isEmpty()) return QString();
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) return text;
    return text.mid(dot - 2 < 0 ? 0 : dot - 2, dot < 2 ? dot : 2) + text.mid(dot + 1);
}

QString FormatInputFre(const Codeplug& cp, const Messenger& user, const QString& entered) {
    if (entered.isEmpty()) return QString();
    double v = 0;
    // Out of range and not a number get the same warning: the entry box only lets digits
    // and points through, so a non-number is a stray point.
    if (!IsNumeric(entered, &v) || v < cp.BandLowFre || v > cp.BandHighFre) {
        user.ask(Msg::FreOutOfRange,
                 WithFreRange(user.msg(Msg::FreOutOfRange), cp.BandLowFre, cp.BandHighFre),
                 MsgButtons::Ok, MsgIcon::Warning);
        v = 0;
    }
    const QString shown = FormatFiveDecimals(v);
    double check = 0;
    if (!IsNumeric(shown, &check) || check == 0) return QString();
    return shown;
}

QString FreRangeText(double low, double high) {
    return QStringLiteral("%1 \u2013 %2 MHz")
        .arg(QString::number(low, 'f', 4), QString::number(high, 'f', 4));
}

QString WithFreRange(const QString& message, double low, double high) {
    return message + QLatin1Char('\n') + FreRangeText(low, high);
}

int FilterFreKey(int code) {
    // Ctrl+C, Ctrl+V, Ctrl+X: the clipboard cannot be used in the box.
    if (code == 3 || code == 22 || code == 24) return 0;
    if (code < 0 || code > 127) return 0;
    if (code >= 32 && code <= 126) {
        const bool digit = code >= '0' && code <= '9';
        return (digit || code == '.') ? code : 0;
    }
    return code;  // 127 and the other control codes
}

}  // namespace zelt
