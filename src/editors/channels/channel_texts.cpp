/*
 * Supplies the channel window's texts and fixed lists. Each label is a static TextEntry built on
 * first use and indexed by language: slot 0 is empty, 1 is English and 2 is Chinese. The tone and
 * code lists are formatted once from their tables. The roger list is rebuilt from the radio
 * settings on each call. Channel numbers are also converted to and from list text here.
 */
#include "editors/channels/channel_texts.h"

#include "base/texttables.h"
#include "editors/settings/rbtone.h"
#include "model/bandplan.h"
#include "model/codeplug.h"
#include "model/squelch.h"

namespace zelt::chtxt {

namespace {
TextEntry E(const char* en, const char* zh) {
    // Slot 0 is left empty, so a language index of 0 yields an empty string.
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
    // Any k outside 0..9 gives an empty string, and k = 7 maps to the blank entry.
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
        QStringList l;
        // Tones are stored in tenths of a hertz. For example, 670 is split into 67 and 0 and shown
        // as "67.0".
        for (int t : CtcssToneTenths()) l << QStringLiteral("%1.%2").arg(t / 10).arg(t % 10);
        return l;
    }();
    return tones;
}

const QStringList& DcsCodes() {
    static const QStringList codes = [] {
        QStringList l;
        // Codes are zero-padded to three digits, so 23 becomes "D023N".
        for (int c : DcsCodeDigits()) l << QStringLiteral("D%1N").arg(c, 3, 10, QLatin1Char('0'));
        return l;
    }();
    return codes;
}

QStringList RogerItems(const RadioSetRec& rs, int langIndex) {
    QStringList items{txt::OffOn(txt::kItemOff, langIndex)};
    // Only defined tones are added, so an item's position is not its tone number. If tones 2 and 5
    // are defined, the list is the off text, "2", "5".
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
    // Text that is not numeric gives 0.
    if (!IsNumeric(CutAtNul(text), &v)) return 0;
    // Values outside the signed 16-bit range also give 0.
    if (v < -32768.0 || v > 32767.0) return 0;
    // The cast truncates toward zero, so 12.7 gives 12.
    return static_cast<int>(v);
}

}  // namespace zelt
