#include "editors/settings/tvchannel.h"

#include "editors/settings/numericentry.h"
#include "model/bandplan.h"
#include "model/codeplug.h"

#include <QLocale>
#include <cmath>
#include <cstdint>

namespace zelt {

double TV_CH_Step(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return v;
    // Units of 10 Hz, halves to the even neighbour.
    const auto u = std::int64_t(std::nearbyint(v * 100000.0));
    if (u % 500 == 0 || u % 625 == 0) return v;
    return double(u - u % 500) / 100000.0;
}

QString TV_CH_CheckFre(const QString& text) {
    double v = 0;
    if (!IsNumeric(text, &v) || !(v >= kWeatherLowFre && v <= kWeatherHighFre)) return QString();
    v = TV_CH_Step(v);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString WeatherFreText(double fre) {
    QString s = QString::number(fre, 'f', 5);
    // At least three digits before the point.
    if (fre >= 0 && s.indexOf(QLatin1Char('.')) < 3) s = s.rightJustified(9, QLatin1Char('0'));
    return s;
}

QStringList BandwidthEntries(int langIndex) {
    if (langIndex == 2) return {QStringLiteral("窄带"), QStringLiteral("宽带")};
    return {QStringLiteral("Narrow"), QStringLiteral("Wide")};
}

bool StoreWeatherFrequency(Codeplug& cp, int n, const QString& typed) {
    if (n < 1 || n > kWeatherChannels) return true;
    TVChannelRec& ch = cp.RadioSet.TVCh[n];
    if (typed.trimmed().isEmpty()) {
        if (ch.Valid == 1) ch.Valid = 0;
        return true;
    }
    const QString s = TV_CH_CheckFre(typed);
    // A mistyped or out-of-band entry ("16.2.5", "175") changes nothing: only an empty entry
    // deletes.
    if (s.isEmpty()) return false;
    // Any value other than 1 counts as "no channel" here, so that a typed frequency always
    // shows up in the row instead of vanishing into a damaged flag.
    if (ch.Valid != 1) {
        ch.Valid = 1;
        ch.Flag0 = 0;
        ch.Wide = 1;
    }
    ch.Fre = s.toDouble();
    return true;
}

QStringList WeatherChannelNumbers(const Codeplug& cp) {
    QStringList list;
    for (int n = 1; n <= kWeatherChannels; ++n) {
        if (cp.RadioSet.TVCh[n].Valid == 1) list << QString::number(n);
    }
    return list;
}

QString TvWindowText(TvText which, int langIndex) {
    const bool zh = langIndex == 2;
    switch (which) {
        case TvText::Caption:
            return zh ? QStringLiteral("气象信道") : QStringLiteral("Weather Channel");
        case TvText::CurrentChannel:
            return zh ? QStringLiteral("当前气象信道") : QStringLiteral("Current Weather Channel");
        case TvText::HeadNo:
            return zh ? QStringLiteral("信道") : QStringLiteral("CH No.");
        case TvText::HeadFre:
            return zh ? QStringLiteral("频率") : QStringLiteral("Frequency");
        case TvText::HeadWidth:
            return zh ? QStringLiteral("带宽") : QStringLiteral("W/N");
    }
    return QString();
}

}  // namespace zelt
