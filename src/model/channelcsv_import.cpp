// Reading a channel-list CSV into the codeplug: row checks, squelch forms and placement.
#include "model/bandplan.h"
#include "model/channelcsv.h"
#include "model/chlist.h"
#include "model/codeplug.h"
#include "model/squelch.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

constexpr qint64 kHzPerMHz = 1000000;
constexpr int kOff = 0, kCtcss = 1, kDcs = 2;  // squelch types of a channel

QString ModeName(int mode) {
    return mode == 0 ? QStringLiteral("CB") : QStringLiteral("HF");
}

}  // namespace

namespace {

// Column positions by header name (case and surrounding blanks ignored); -1 when absent.
class Columns {
  public:
    explicit Columns(const QStringList& header) {
        for (int i = 0; i < header.size(); ++i) {
            const QString key = header.at(i).trimmed().toLower();
            if (!pos_.contains(key)) pos_.insert(key, i);
        }
    }
    bool has(const char* name) const { return pos_.contains(QString::fromLatin1(name).toLower()); }
    // The trimmed value of a column in a row; empty when the column or the field is missing.
    QString value(const CsvRecord& row, const char* name) const {
        const int i = pos_.value(QString::fromLatin1(name).toLower(), -1);
        return i >= 0 && i < row.fields.size() ? row.fields.at(i).trimmed() : QString();
    }

  private:
    QHash<QString, int> pos_;
};

// The fields of a channel a row gives (bits of ParsedRow::given).
enum GivenField : unsigned {
    kGivenFre = 1u << 0,
    kGivenShift = 1u << 1,
    kGivenTxType = 1u << 2,
    kGivenRxType = 1u << 3,
    kGivenTxCtc = 1u << 4,
    kGivenRxCtc = 1u << 5,
    kGivenTxDcs = 1u << 6,
    kGivenRxDcs = 1u << 7,
    kGivenBusy = 1u << 8,
    kGivenHiCut = 1u << 9,
    kGivenPublic = 1u << 10,
    kGivenRoger = 1u << 11,
    kGivenAll = (1u << 12) - 1,
};

// A row read and checked, ready to be placed.
struct ParsedRow {
    int line = 0;
    int mode = 0;
    int group = 0;
    int chNo = 0;  // 0 = the lowest free number
    qint64 hz = 0;
    ChannelRec rec;
    unsigned given = kGivenAll;  // the fields rec holds from the row
};

// old with the fields of rec that given names.
ChannelRec WithGivenFields(ChannelRec old, const ChannelRec& rec, unsigned given) {
    const std::pair<unsigned, Int ChannelRec::*> fields[] = {
        {kGivenShift, &ChannelRec::RepShift},   {kGivenTxType, &ChannelRec::TxCdtType},
        {kGivenRxType, &ChannelRec::RxCdtType}, {kGivenTxCtc, &ChannelRec::TxCtcIdx},
        {kGivenRxCtc, &ChannelRec::RxCtcIdx},   {kGivenTxDcs, &ChannelRec::TxDcsIdx},
        {kGivenRxDcs, &ChannelRec::RxDcsIdx},   {kGivenBusy, &ChannelRec::BusyOn},
        {kGivenHiCut, &ChannelRec::HiCutOn},    {kGivenPublic, &ChannelRec::PublicOn},
        {kGivenRoger, &ChannelRec::RbTone}};
    for (const auto& [bit, field] : fields)
        if (given & bit) old.*field = rec.*field;
    if (given & kGivenFre) old.RxFre = rec.RxFre;
    return old;
}

// A reason quotes the field it could not read, and a quoted field may hold line breaks, tabs
// and other control characters: shown as they are they would end the reason's line and could
// print a line that looks like the program's own. They are shown escaped (\n, \t, \x1B),
// and a backslash as \\ so that an escape cannot be forged either.
QString ShownReason(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (u == u'\n') {
            out += QStringLiteral("\\n");
        } else if (u == u'\r') {
            out += QStringLiteral("\\r");
        } else if (u == u'\t') {
            out += QStringLiteral("\\t");
        } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029) {
            out += QStringLiteral("\\x") +
                   QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

// Why a row is skipped, in the interface's language (1 English, 2 Chinese).
struct Why {
    int lang = 1;
    QString text;
    QString pick(const char* en, const char* zh) const {
        return QString::fromUtf8(lang == 2 ? zh : en);
    }
};

struct RowError {
    QString reason;
};

bool WholeNumber(const QString& text, int lo, int hi, int* value) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < lo || v > hi) return false;
    *value = v;
    return true;
}

// A tone text -> index; -1 when empty, -2 when not a number, -3 when the radio lacks it. A
// tone is taken only at its exact value: 69.3 or 67.05 never become a neighbouring tone.
int ToneIndex(const QString& text) {
    if (text.isEmpty()) return -1;
    double v = 0;
    if (!IsNumeric(text, &v) || !std::isfinite(v) || v <= 0 || v > 1000) return -2;
    const double tenths = v * 10.0;
    const long long t = std::llround(tenths);
    if (std::fabs(tenths - double(t)) > 1e-6) return -3;
    const int idx = CtcssIndexOfTenths(int(t));
    return idx >= 0 ? idx : -3;
}

// A DCS code text (its octal digits, "023" or "23") -> index; -1 empty, -2 unreadable,
// -3 not in the radio's list.
int CodeIndex(const QString& text) {
    if (text.isEmpty()) return -1;
    if (text.size() > 3) return -2;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('7')) return -2;
    const int idx = DcsIndexOfDigits(text.toInt());
    return idx >= 0 ? idx : -3;
}

// The index of a tone that is in use; sets err when the column cannot give one.
int UsedTone(const QString& text, const char* column, const QString& toneMode, Why* err) {
    const int idx = ToneIndex(text);
    if (idx == -1)
        err->text = err->pick("Tone %1 needs a tone in %2", "Tone %1 需要在 %2 中给出亚音")
                        .arg(toneMode, QLatin1String(column));
    else if (idx == -2)
        err->text =
            err->pick("%1 '%2' is not a tone", "%1 '%2' 不是亚音").arg(QLatin1String(column), text);
    else if (idx == -3)
        err->text =
            err->pick("CTCSS tone %1 Hz is not one the radio has", "对讲机没有 CTCSS 亚音 %1 Hz")
                .arg(text);
    return idx;
}

int UsedCode(const QString& text, const char* column, const QString& toneMode, Why* err) {
    const int idx = CodeIndex(text);
    if (idx == -1)
        err->text = err->pick("Tone %1 needs a code in %2", "Tone %1 需要在 %2 中给出数字亚音码")
                        .arg(toneMode, QLatin1String(column));
    else if (idx == -2)
        err->text = err->pick("%1 '%2' is not a DCS code", "%1 '%2' 不是 DCS 码")
                        .arg(QLatin1String(column), text);
    else if (idx == -3)
        err->text =
            err->pick("DCS code %1 is not one the radio has", "对讲机没有 DCS 码 %1").arg(text);
    return idx;
}

// Squelch of a row: Tone, CrossMode and the four value columns in the format's meaning.
// Values not in use are kept when the radio has them (so nothing is lost), else left at 0.
// With strict, a value column the row gives must read as a tone or code the radio has even
// when not in use, and *given names the squelch fields the row's columns give.
bool ReadSquelch(const Columns& cols, const CsvRecord& row, ChannelRec& c, Why* err, bool strict,
                 unsigned* given) {
    const QString rTone = cols.value(row, "rToneFreq");
    const QString cTone = cols.value(row, "cToneFreq");
    const QString dtcs = cols.value(row, "DtcsCode");
    const QString rxDtcs = cols.value(row, "RxDtcsCode");
    c.TxCtcIdx = Int(std::max(0, ToneIndex(rTone)));
    c.RxCtcIdx = Int(std::max(0, ToneIndex(cTone)));
    c.TxDcsIdx = Int(std::max(0, CodeIndex(dtcs)));
    c.RxDcsIdx = Int(std::max(0, CodeIndex(rxDtcs)));
    if (strict) {
        const QString mode = cols.value(row, "Tone");
        if ((!rTone.isEmpty() && UsedTone(rTone, "rToneFreq", mode, err) < 0) ||
            (!cTone.isEmpty() && UsedTone(cTone, "cToneFreq", mode, err) < 0) ||
            (!dtcs.isEmpty() && UsedCode(dtcs, "DtcsCode", mode, err) < 0) ||
            (!rxDtcs.isEmpty() && UsedCode(rxDtcs, "RxDtcsCode", mode, err) < 0))
            return false;
        *given &=
            ~(kGivenTxType | kGivenRxType | kGivenTxCtc | kGivenRxCtc | kGivenTxDcs | kGivenRxDcs);
        if (cols.has("rToneFreq")) *given |= kGivenTxCtc;
        if (cols.has("cToneFreq")) *given |= kGivenRxCtc;
        if (cols.has("DtcsCode")) *given |= kGivenTxDcs;
        if (cols.has("RxDtcsCode")) *given |= kGivenRxDcs;
        // Without a Tone column the squelch in use stays as it is.
        if (!cols.has("Tone")) return true;
        *given |= kGivenTxType | kGivenRxType;
    }

    const QString mode = cols.value(row, "Tone");
    QString tx, rx;  // "", "Tone" or "DTCS" for each direction
    if (mode.isEmpty()) {
    } else if (mode == QLatin1String("Tone")) {
        tx = QStringLiteral("Tone");
    } else if (mode == QLatin1String("TSQL")) {
        tx = rx = QStringLiteral("Tone");
    } else if (mode == QLatin1String("DTCS")) {
        tx = rx = QStringLiteral("DTCS");
    } else if (mode == QLatin1String("Cross")) {
        // Older files have no CrossMode column; the format then means Tone->Tone.
        QString cross = cols.value(row, "CrossMode");
        if (cross.isEmpty()) cross = QStringLiteral("Tone->Tone");
        const int arrow = cross.indexOf(QStringLiteral("->"));
        const QStringList parts = {QString(), QStringLiteral("Tone"), QStringLiteral("DTCS")};
        tx = arrow < 0 ? QStringLiteral("?") : cross.left(arrow);
        rx = arrow < 0 ? QStringLiteral("?") : cross.mid(arrow + 2);
        if (!parts.contains(tx) || !parts.contains(rx) || (tx.isEmpty() && rx.isEmpty())) {
            err->text =
                err->pick("CrossMode '%1' cannot be read", "无法读取 CrossMode '%1'").arg(cross);
            return false;
        }
    } else {
        err->text =
            err->pick("Tone '%1' is not a squelch the radio has", "对讲机没有静噪方式 Tone '%1'")
                .arg(mode);
        return false;
    }

    if (mode == QLatin1String("TSQL")) {
        // One tone both ways: cToneFreq, or rToneFreq when a file gives only that one.
        const bool useC = !cTone.isEmpty();
        const int idx = UsedTone(useC ? cTone : rTone, useC ? "cToneFreq" : "rToneFreq", mode, err);
        if (idx < 0) return false;
        c.TxCtcIdx = c.RxCtcIdx = Int(idx);
        *given |= kGivenTxCtc | kGivenRxCtc;
    } else if (mode == QLatin1String("DTCS")) {
        const bool useTx = !dtcs.isEmpty();
        const int idx =
            UsedCode(useTx ? dtcs : rxDtcs, useTx ? "DtcsCode" : "RxDtcsCode", mode, err);
        if (idx < 0) return false;
        c.TxDcsIdx = c.RxDcsIdx = Int(idx);
        *given |= kGivenTxDcs | kGivenRxDcs;
    } else {
        if (tx == QLatin1String("Tone")) {
            const int idx = UsedTone(rTone, "rToneFreq", mode, err);
            if (idx < 0) return false;
            c.TxCtcIdx = Int(idx);
            *given |= kGivenTxCtc;
        } else if (tx == QLatin1String("DTCS")) {
            const int idx = UsedCode(dtcs, "DtcsCode", mode, err);
            if (idx < 0) return false;
            c.TxDcsIdx = Int(idx);
            *given |= kGivenTxDcs;
        }
        if (rx == QLatin1String("Tone")) {
            // A file without a separate decode tone gives it in rToneFreq.
            const bool useC = !cTone.isEmpty() || tx == QLatin1String("Tone");
            const int idx =
                UsedTone(useC ? cTone : rTone, useC ? "cToneFreq" : "rToneFreq", mode, err);
            if (idx < 0) return false;
            c.RxCtcIdx = Int(idx);
            *given |= kGivenRxCtc;
        } else if (rx == QLatin1String("DTCS")) {
            const bool useRx = !rxDtcs.isEmpty() || tx == QLatin1String("DTCS");
            const int idx =
                UsedCode(useRx ? rxDtcs : dtcs, useRx ? "RxDtcsCode" : "DtcsCode", mode, err);
            if (idx < 0) return false;
            c.RxDcsIdx = Int(idx);
            *given |= kGivenRxDcs;
        }
    }
    c.TxCdtType = Int(tx == QLatin1String("Tone")   ? kCtcss
                      : tx == QLatin1String("DTCS") ? kDcs
                                                    : kOff);
    c.RxCdtType = Int(rx == QLatin1String("Tone")   ? kCtcss
                      : rx == QLatin1String("DTCS") ? kDcs
                                                    : kOff);

    // The radio's codes are all of normal polarity (first letter: encode, second: decode).
    QString pol = cols.value(row, "DtcsPolarity").toUpper();
    if (pol.isEmpty()) pol = QStringLiteral("NN");
    const bool polOk = pol.size() == 2 && QStringLiteral("NR").contains(pol.at(0)) &&
                       QStringLiteral("NR").contains(pol.at(1));
    const bool txDcs = c.TxCdtType == kDcs, rxDcs = c.RxCdtType == kDcs;
    if ((txDcs || rxDcs) && !polOk) {
        err->text =
            err->pick("DtcsPolarity '%1' cannot be read", "无法读取 DtcsPolarity '%1'").arg(pol);
        return false;
    }
    if ((txDcs && pol.at(0) == QLatin1Char('R')) || (rxDcs && pol.at(1) == QLatin1Char('R'))) {
        err->text = err->pick("DtcsPolarity %1: the radio has no reversed DCS codes",
                              "DtcsPolarity %1：对讲机没有反相 DCS 码")
                        .arg(pol);
        return false;
    }
    return true;
}

bool RogerDefined(const RBToneRec& t) {
    if (t.RepeatCount < 1) return false;
    for (int i = 1; i <= kToneSteps; ++i)
        if (t.Step[i].TimeCode > 0) return true;
    return false;
}

// Reads a 0/1 column (missing or empty = 0).
bool Flag(const Columns& cols, const CsvRecord& row, const char* name, Int* out, Why* err) {
    const QString v = cols.value(row, name);
    int n = 0;
    if (!v.isEmpty() && !WholeNumber(v, 0, 1, &n)) {
        err->text =
            err->pick("%1 '%2' is not 0 or 1", "%1 '%2' 不是 0 或 1").arg(QLatin1String(name), v);
        return false;
    }
    *out = Int(n);
    return true;
}

// The row's frequency, in hertz, inside the band of its mode.
bool ReadFrequency(const QString& fre, ParsedRow* out, Why* err) {
    double mhz = 0;
    if (fre.isEmpty()) {
        err->text = err->pick("no Frequency", "未给出频率");
        return false;
    }
    if (!IsNumeric(fre, &mhz) || !std::isfinite(mhz) || mhz <= 0 || mhz > 1e6) {
        err->text = err->pick("Frequency '%1' is not a number", "频率 '%1' 不是数字").arg(fre);
        return false;
    }
    out->hz = std::llround(mhz * double(kHzPerMHz));
    const QString range = BandRangeTextOf(out->mode);
    const BandLimits lim = ParseBandRange(range);
    if (out->hz < std::llround(lim.low * kHzPerMHz) ||
        out->hz > std::llround(lim.high * kHzPerMHz)) {
        err->text =
            err->pick("Frequency %1 MHz is outside the %2 band %3", "频率 %1 MHz 超出 %2 频段 %3")
                .arg(fre, ModeName(out->mode), range);
        return false;
    }
    return true;
}

bool ReadRow(const Codeplug& cp, const Columns& cols, const CsvRecord& row, const CsvScope& target,
             bool strict, ParsedRow* out, Why* err) {
    out->line = row.line;
    // Place: the row's own columns first, the target where the file has none.
    const QString band = cols.value(row, "Band");
    if (!band.isEmpty()) {
        if (band.compare(QLatin1String("CB"), Qt::CaseInsensitive) == 0)
            out->mode = 0;
        else if (band.compare(QLatin1String("HF"), Qt::CaseInsensitive) == 0)
            out->mode = 1;
        else {
            err->text = err->pick("Band '%1' is not CB or HF", "模式 '%1' 不是 CB 或 HF").arg(band);
            return false;
        }
        if (target.mode >= 0 && target.mode != out->mode) {
            err->text =
                err->pick("the row is for %1, not the chosen %2", "此行属于 %1，而不是所选的 %2")
                    .arg(ModeName(out->mode), ModeName(target.mode));
            return false;
        }
    } else if (target.mode >= 0) {
        out->mode = target.mode;
    } else {
        err->text = err->pick("no Band given", "未给出模式 (Band)");
        return false;
    }
    const QString group = cols.value(row, "Group");
    if (!group.isEmpty()) {
        if (!WholeNumber(group, 1, kGroups, &out->group)) {
            err->text = err->pick("Group '%1' is not 1..12", "组 '%1' 不在 1..12 之内").arg(group);
            return false;
        }
        if (target.group > 0 && target.group != out->group) {
            err->text = err->pick("the row is for group %1, not the chosen group %2",
                                  "此行属于组 %1，而不是所选的组 %2")
                            .arg(out->group)
                            .arg(target.group);
            return false;
        }
    } else if (target.group > 0) {
        out->group = target.group;
    } else {
        err->text = err->pick("no Group given", "未给出组 (Group)");
        return false;
    }
    const QString channel = cols.value(row, "Channel");
    if (!channel.isEmpty()) {
        if (!WholeNumber(channel, 1, kSlots, &out->chNo)) {
            err->text =
                err->pick("Channel '%1' is not 1..40", "信道 '%1' 不在 1..40 之内").arg(channel);
            return false;
        }
    } else {
        int loc = 0;
        out->chNo = WholeNumber(cols.value(row, "Location"), 1, kSlots, &loc) ? loc : 0;
    }

    // With strict, only the columns the text has change a channel.
    const auto gives = [&](const char* column, unsigned bit) {
        if (!strict || cols.has(column)) return true;
        out->given &= ~bit;
        return false;
    };
    if (gives("Frequency", kGivenFre) && !ReadFrequency(cols.value(row, "Frequency"), out, err))
        return false;

    ChannelRec& c = out->rec;
    c.ChValid = 1;
    const QString duplex = cols.value(row, "Duplex");
    if (!gives("Duplex", kGivenShift)) {
    } else if (duplex.isEmpty())
        c.RepShift = 0;
    else if (duplex == QLatin1String("+"))
        c.RepShift = 1;
    else if (duplex == QLatin1String("-"))
        c.RepShift = 2;
    else {
        err->text = err->pick("Duplex '%1' is not a shift the radio has (+, - or none)",
                              "对讲机没有频差方式 Duplex '%1'（+、- 或空）")
                        .arg(duplex);
        return false;
    }
    if (!ReadSquelch(cols, row, c, err, strict, &out->given)) return false;
    gives("Busy", kGivenBusy);
    gives("HiCut", kGivenHiCut);
    gives("Public", kGivenPublic);
    gives("Roger", kGivenRoger);
    if (!Flag(cols, row, "Busy", &c.BusyOn, err) || !Flag(cols, row, "HiCut", &c.HiCutOn, err) ||
        !Flag(cols, row, "Public", &c.PublicOn, err))
        return false;
    const QString roger = cols.value(row, "Roger");
    int rb = 0;
    if (!roger.isEmpty()) {
        if (!WholeNumber(roger, 0, kRogerTones, &rb)) {
            err->text = err->pick("Roger '%1' is not 0..8", "Roger '%1' 不在 0..8 之内").arg(roger);
            return false;
        }
        if (rb > 0 && !RogerDefined(cp.RadioSet.RBTone[rb])) {
            err->text = err->pick("roger-beep tone %1 is not defined", "RB音 %1 未定义").arg(rb);
            return false;
        }
    }
    c.RbTone = Int(rb);
    return true;
}

}  // namespace

CsvPlacementNeeds PlacementNeeded(const CsvTable& table) {
    const Columns cols(table.header);
    return {!cols.has("Band"), !cols.has("Group")};
}

CsvImportReport ImportChannelsCsv(Codeplug& cp, const CsvTable& table, const CsvScope& target,
                                  int langIndex, bool onlyGivenColumns) {
    CsvImportReport report;
    const Why why{langIndex, QString()};
    const Columns cols(table.header);
    QList<ParsedRow> rows;
    // Numbers the rows name, kept free for them when rows without a number are placed.
    bool named[kModes][kGroups + 1][kSlots + 1] = {};
    for (const CsvRecord& r : table.rows) {
        ParsedRow p;
        Why err{langIndex, QString()};
        if (!ReadRow(cp, cols, r, target, onlyGivenColumns, &p, &err)) {
            report.skipped << CsvSkippedRow{r.line, ShownReason(err.text)};
            continue;
        }
        if (p.chNo > 0) {
            if (named[p.mode][p.group][p.chNo]) report.repeated << CsvRepeatedRow{r.line, p.chNo};
            named[p.mode][p.group][p.chNo] = true;
        }
        rows << p;
    }

    Codeplug work = cp;
    bool touched[kModes][kGroups + 1] = {};
    bool changed[kModes][kGroups + 1][kSlots + 1] = {};
    bool wasEmpty[kModes][kGroups + 1] = {};
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g) wasEmpty[m][g] = CountGroupCh(cp, m, g) == 0;

    for (ParsedRow& p : rows) {
        int no = p.chNo;
        for (int n = 1; no == 0 && n <= kSlots; ++n)
            if (!named[p.mode][p.group][n] && work.FindChByNo(p.mode, p.group, n) == 0) no = n;
        if (no == 0) {
            report.skipped << CsvSkippedRow{
                p.line, why.pick("%1 group %2 has no free channel", "%1 组 %2 没有空闲信道")
                            .arg(ModeName(p.mode))
                            .arg(p.group)};
            continue;
        }
        named[p.mode][p.group][no] = true;
        int slot = work.FindChByNo(p.mode, p.group, no);
        ChannelRec rec = p.rec;
        rec.ChNo = Int(no);
        if (slot > 0) {
            // A replaced channel keeps its transmit text, as a typed frequency does, and its
            // stored text when the value is the same.
            const ChannelRec& old = work.ChInfo(p.mode, slot, p.group);
            qint64 oldHz = -1;
            const bool same = StoredFreToHz(old.RxFre.raw(), &oldHz) && oldHz == p.hz;
            rec.RxFre = same ? old.RxFre : FixedText<8>(HzToMHzText(p.hz).remove(2, 1));
            rec.TxFre = old.TxFre;
            rec = WithGivenFields(old, rec, p.given);
        } else {
            if (!(p.given & kGivenFre)) {
                report.skipped << CsvSkippedRow{
                    p.line, why.pick("channel %1 does not exist and the text gives no frequency "
                                     "for it",
                                     "信道 %1 不存在，文字中也没有它的频率")
                                .arg(no)};
                continue;
            }
            if (!AddChInfo(work, no, p.mode, p.group, HzToMHzText(p.hz))) {
                report.skipped << CsvSkippedRow{p.line,
                                                why.pick("%1 group %2 is full", "%1 组 %2 已满")
                                                    .arg(ModeName(p.mode))
                                                    .arg(p.group)};
                continue;
            }
            slot = work.count(p.mode, p.group);
            const ChannelRec& added = work.ChInfo(p.mode, slot, p.group);
            rec.RxFre = added.RxFre;
            rec.TxFre = added.TxFre;
        }
        work.ChInfo(p.mode, slot, p.group) = rec;
        touched[p.mode][p.group] = true;
        if (!changed[p.mode][p.group][no]) ++report.imported;
        changed[p.mode][p.group][no] = true;
    }

    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            if (!touched[m][g]) continue;
            // A group without channels is never in use; one that just got channels is.
            if (wasEmpty[m][g]) work.RadioSet.Opt.GroupValid[m][g] = 1;
            work.RadioSet.Opt.GroupWorkCh[m][g] = Int(FixWorkCh(work, m, g));
        }
    }
    std::stable_sort(
        report.skipped.begin(), report.skipped.end(),
        [](const CsvSkippedRow& a, const CsvSkippedRow& b) { return a.line < b.line; });
    if (report.imported > 0) cp = work;
    return report;
}

QString ImportSummary(const CsvImportReport& report) {
    return (report.imported == 1 ? QStringLiteral("%1 channel imported, %2 skipped")
                                 : QStringLiteral("%1 channels imported, %2 skipped"))
        .arg(report.imported)
        .arg(report.skipped.size());
}

}  // namespace zelt
