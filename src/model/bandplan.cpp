#include "model/bandplan.h"

#include <QLocale>

#include <cmath>

namespace zelt {

namespace {
const char* const kCbNames[12] = {"L-A", "L-B", "L-C", "L-D", "L-E", "L-F",
                                  "H-A", "H-B", "H-C", "H-D", "H-E", "H-F"};
const char* const kHfNames[12] = {"L-A", "L-B", "L-C", "L-D", "L-E", "L-F",
                                  "H-A", "H-B", "H-C", "H-D", "EU",  "UK"};
const QString kCbRange = QStringLiteral("24.7150 - 30.1050 MHz");
const QString kHfRange = QStringLiteral("28.0000 - 29.6950 MHz");
}  // namespace

QString BandName(int mode, int group) {
    if (group < 1 || group > 12) return QStringLiteral("A");
    return QString::fromLatin1(mode == 1 ? kHfNames[group - 1] : kCbNames[group - 1]);
}

int BandIndex(int mode, const QString& text) {
    for (int g = 1; g <= 12; ++g) {
        if (BandName(mode, g) == text) return g;
    }
    return 0;
}

QString BandRangeTextOf(int workMode) {
    return workMode == 0 ? kCbRange : kHfRange;
}

int BandIdxOf(const QString& rangeText) {
    return rangeText == kCbRange ? 0 : 1;
}

bool IsNumeric(const QString& text, double* value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // "." is the only separator: a "," (a group separator in the C locale) is not a number.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    // "nan", "inf" and their kin convert but are no numbers anyone typed on purpose, and a
    // caller converting them to an integer would be undefined behaviour.
    if (!ok || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

BandLimits ParseBandRange(const QString& rangeText) {
    BandLimits r;
    const int a = rangeText.indexOf(QStringLiteral(" - "));
    if (a < 0) return r;
    int b = rangeText.indexOf(QStringLiteral("MHz"), a);
    if (b < 0) b = rangeText.size();
    double v = 0;
    if (IsNumeric(rangeText.left(a), &v)) r.low = v;
    if (IsNumeric(rangeText.mid(a + 3, b - a - 3), &v)) r.high = v;
    return r;
}

QString FileNameOf(const QString& path) {
    const int cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

int NumOrDefault(const QString& text, int defaultValue) {
    double v = 0;
    if (!IsNumeric(text, &v)) return defaultValue;
    if (v < -32768.0 || v > 32767.0) return defaultValue;
    return static_cast<int>(v);
}

}  // namespace zelt
