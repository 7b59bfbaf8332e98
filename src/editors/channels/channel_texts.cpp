#include "editors/channels/channel_texts.h"

#include "base/texttables.h"
#include "editors/settings/rbtone.h"
#include "model/bandplan.h"
#include "model/codeplug.h"

#include <cmath>

namespace zelt::chtxt {

namespace {
TextEntry E(const char* en, const char* zh) {
    return TextEntry{{QString(), QString::fromUtf8(en), QString::fromUtf8(zh)}};
}
}  // namespace

const TextEntry& Caption() {
    static const TextEntry e = E("Channel Information", "信道信息");
    return e;
}
const TextEntry& ModeLabel() {
    static const TextEntry e = E("Select CB/HF", "模式选择");
    return e;
}
const TextEntry& BandLabel() {
    static const TextEntry e = E("Band", "组");
    return e;
}
const TextEntry& GridChNoTitle() {
    static const TextEntry e = E("CH No.", "信道");
    return e;
}
const TextEntry& GridFreTitle() {
    static const TextEntry e = E("Frequency", "频率");
    return e;
}
const TextEntry& WorkChLabel() {
    static const TextEntry e = E("Work CHX", "当前工作信道");
    return e;
}
const TextEntry& GroupValidLabel() {
    static const TextEntry e = E("Group Valid", "组有效");
    return e;
}

QString DetailLabel(int k, int langIndex) {
    static const TextEntry labels[10] = {
        E("RXCDT", "RXCDT"),         E("REP", "REP"),   E("Roger", "Roger"),
        E("Public", "Public"),       E("BUSY", "BUSY"), E("HI-CUT", "HI-CUT"),
        E("CTCSS/DCS", "CTCSS/DCS"), E("", ""),         E("TXCDT", "编码"),
        E("CTCSS/DCS", "CTCSS/DCS"),
    };
    if (k < 0 || k > 9) return QString();
    return labels[k][langIndex];
}

QString DetailCaption(int chNo) {
    return QStringLiteral("More Information -- CH ") + GetCHName(chNo);
}

QStringList ModeItems() {
    return {QStringLiteral("CB -- 24.7150 - 30.1050 MHz"),
            QStringLiteral("HF -- 28.0000 - 29.6950 MHz")};
}

QStringList SquelchTypeItems() {
    return {QStringLiteral("Off"), QStringLiteral("CTC"), QStringLiteral("DCS")};
}

const QStringList& CtcssTones() {
    static const QStringList tones = [] {
        const double hz[] = {67.0,  71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,  94.8,
                             97.4,  100.0, 103.5, 107.2, 110.9, 114.8, 118.8, 123.0, 127.3, 131.8,
                             136.5, 141.3, 146.2, 151.4, 156.7, 162.2, 167.9, 173.8, 179.9, 186.2,
                             192.8, 203.5, 210.7, 218.1, 225.7, 233.6, 241.8, 250.3};
        QStringList l;
        for (double t : hz) l << QString::number(t, 'f', 1);
        return l;
    }();
    return tones;
}

const QStringList& DcsCodes() {
    static const QStringList codes = [] {
        const int octal[] = {23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,
                             72,  73,  74,  114, 115, 116, 122, 125, 131, 132, 134, 143, 145,
                             152, 155, 156, 162, 165, 172, 174, 205, 212, 223, 225, 226, 243,
                             244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306,
                             311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411,
                             412, 413, 423, 431, 432, 445, 446, 452, 454, 455, 462, 464, 465,
                             466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624, 627,
                             631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};
        QStringList l;
        for (int c : octal) l << QStringLiteral("D%1N").arg(c, 3, 10, QLatin1Char('0'));
        return l;
    }();
    return codes;
}

QStringList RogerItems(const RadioSetRec& rs, int langIndex) {
    QStringList items{txt::OffOn(1, langIndex)};
    for (int n = 1; n <= kRogerTones; ++n)
        if (IsRBToneDefined(rs.RBTone[n])) items << QString::number(n);
    return items;
}

}  // namespace zelt::chtxt

namespace zelt {

QString GetCHName(int chNo) {
    return QString::number(chNo);
}

int GetCHID(const QString& text) {
    double v = 0;
    if (!IsNumeric(CutAtNul(text), &v) || !std::isfinite(v)) return 0;
    if (v < -32768.0 || v > 32767.0) return 0;
    return static_cast<int>(v);
}

}  // namespace zelt
