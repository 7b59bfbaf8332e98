/*
 * A static table ties each option-window control id to its kind, its entry list, its place and an
 * accessor that returns a reference to its field in the radio-set record. FindOptControl looks a
 * definition up by id. Loading goes from OptEntries to the shown index or tick box. Saving goes
 * from the chosen index or text back through the same accessor, so reading and writing use one
 * path per field. The entry-box helpers convert typed text to clamped one-decimal text, and that
 * text to the tenths kept in the codeplug.
 */
#include "editors/settings/optfeatures.h"

#include "base/texttables.h"
#include "editors/settings/numericentry.h"
#include "editors/settings/rbtone.h"
#include "model/bandplan.h"
#include "model/codeplug.h"

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

using K = OptKind;
using L = OptList;
using P = OptPlace;

// Field accessors: captureless lambdas turn into plain function pointers.
#define OPT(f) [](RadioSetRec& r) -> Int& { return r.Opt.f; }
// OPT reaches fields inside the record's Opt member, and SET reaches fields of the record itself.
// Both return a reference, so one pointer serves for reading and for writing.
#define SET(f) [](RadioSetRec& r) -> Int& { return r.f; }

// The order of this list is the screen order that OptControls promises, so a new visible control
// goes where it appears on screen. FindOptControl returns the first match, so a second entry with
// an existing id would never be found.
const QList<OptControlDef> kControls = {
    // Left column.
    {8, K::Number, L::OneTo32, P::LeftUpper, OPT(MonLevel), "MON", "MON"},
    {24, K::Number, L::OneTo9, P::LeftUpper, OPT(WeatherSqlLevel), "Weather SQL Level",
     "气象静噪等级"},
    {9, K::Index, L::Tot, P::LeftUpper, OPT(TotTime), "TOT", "TOT"},
    {26, K::Index, L::OffOn, P::LeftPublic, OPT(PublicBusy), "Busy", "Busy"},
    {27, K::Index, L::OffOn, P::LeftPublic, OPT(PublicHiCut), "HI-CUT", "HI-CUT"},
    {28, K::NumberOrOff, L::Roger, P::LeftPublic, OPT(PublicRogerTone), "Roger", "Roger"},
    {29, K::Index, L::OffOneTo9, P::LeftLower, SET(VoxLevel), "Vox Level", "声控等级"},
    {30, K::Index, L::OneTo9, P::LeftLower, SET(VoxTime), "Vox Time", "声控延时"},
    {33, K::Index, L::MicType, P::LeftLower, SET(MicType), "Mic Type", "MIC 类型"},
    {34, K::Index, L::OffOneTo5, P::LeftLower, SET(RxNr), "RX NR", "接收NR"},
    {35, K::Index, L::OffOneTo5, P::LeftLower, SET(TxNr), "TX NR", "发射NR"},
    // Right column.
    {300, K::Tick, L::None, P::Right, OPT(ShowSqlLevel), "Show SQL Level", "显示SQL等级"},
    {301, K::Tick, L::None, P::Right, OPT(ShowVolLevel), "Show VOL Level", "显示VOL等级"},
    {302, K::Tick, L::None, P::Right, OPT(ShowMicLevel), "Show MIC Level", "显示MIC等级"},
    {303, K::Tick, L::None, P::Right, OPT(ExtensionBand), "Extension Band", "扩展频段"},
    {306, K::Tick, L::None, P::Right, OPT(AsqEnable), "ASQ", "ASQ"},
    {307, K::Tick, L::None, P::Right, OPT(ShowVswrOnTx), "Show VSWR Launch",
     "发射时显示驻波比大小"},
    {308, K::Tick, L::None, P::Right, OPT(ShowPowerLevel), "Show Power Level", "是否显示功率等级"},
    {103, K::Tick, L::None, P::Right, OPT(SwrProtect), "SWR Protect", "驻波保护"},
    {37, K::Index, L::OneTo32, P::Right, SET(EchoVol), "Echo Vol", "Echo Vol"},
    {38, K::Index, L::OneTo32, P::Right, SET(EchoTime), "Echo Time", "Echo Time"},
    {39, K::Index, L::FinMode, P::Right, SET(FinMode), "Fin Mode", "Fin Mode"},
    {21, K::Index, L::FinStep, P::Right, SET(FinStep), "Fin Step", "Fin Step"},
    {41, K::Index, L::OffOneTo5, P::Right, SET(BeepLevel), "Beep", "Beep"},
    {42, K::Index, L::OffOn, P::Right, SET(WxAlert), "Wx Alert", "气象信道报警"},
    {43, K::Index, L::OneTo3, P::Right, SET(DimLevel), "Dim Level", "LED亮度等级"},
    {44, K::Index, L::OffOn, P::Right, SET(TxNpc), "Tx Npc", "Tx Npc"},
    {40, K::Index, L::ScanMode, P::Right, SET(ScanMode), "Scan Mode", "扫描模式"},
    // Hidden: filled like the others, but out of the user's reach.
    {304, K::Tick, L::None, P::Hidden, OPT(TvSignalHold), "TV Signal Hold", "广播信号保持"},
    {305, K::Tick, L::None, P::Hidden, OPT(BeepTone), "Beep Tone", "Beep音"},
    {25, K::Index, L::OffOn, P::Hidden, OPT(PublicFlag), "Public", "Public"},
    {31, K::Index, L::OffOn, P::Hidden, SET(RxComp), "Rx Comp", "接收NC"},
    {32, K::Index, L::OffOn, P::Hidden, SET(TxGate), "Tx Gate", "发射NG"},
    {36, K::Index, L::OffOn, P::Hidden, SET(EchoEnable), "Echo En", "Echo En"},
};

#undef OPT
#undef SET

// Inclusive at both ends: Numbers(1, 3) gives "1", "2", "3", and from > to gives an empty list.
QStringList Numbers(int from, int to, const QString& suffix = QString()) {
    QStringList list;
    for (int n = from; n <= to; ++n) list << QString::number(n) + suffix;
    return list;
}

}  // namespace

const QList<OptControlDef>& OptControls() {
    return kControls;
}

// Linear search over the 34 entries. The returned pointer points into the constant static table,
// which is never modified.
const OptControlDef* FindOptControl(int id) {
    for (const OptControlDef& c : kControls) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

QString OptBoxLabel(int box) {
    switch (box) {
        case kSwrMaxBox:
            return QStringLiteral("Max");
        case kBattMinBox:
            return QStringLiteral("Min[V]");
        case kBattMaxBox:
            return QStringLiteral("Max[V]");
        default:
            return QString();
    }
}

// An unknown box gives an empty caption at once, and an empty owner text leaves the bare label.
// Example: kBattMinBox in English gives "Battery Voltage Protect Min[V]".
QString OptBoxCaption(int box, int langIndex) {
    const QString label = OptBoxLabel(box);
    if (label.isEmpty()) return label;
    QString owner;
    if (box == kSwrMaxBox) {
        // The SWR maximum stands beside the "SWR Protect" tick box.
        if (const OptControlDef* swr = FindOptControl(103))
            owner = QString::fromUtf8(langIndex == 2 ? swr->zh : swr->en);
    } else {
        owner = OptWindowText(OptText::BatteryFrame, langIndex);
    }
    return owner.isEmpty() ? label : owner + QLatin1Char(' ') + label;
}

// Only langIndex 2 selects Chinese; any other index, out-of-range ones included, gives English.
// The final return is reached only for a value outside the enumerators.
QString OptWindowText(OptText which, int langIndex) {
    const bool zh = langIndex == 2;
    switch (which) {
        case OptText::Caption:
            return zh ? QStringLiteral("可选功能") : QStringLiteral("Optional Features");
        case OptText::PublicFrame:
            return zh ? QStringLiteral("公共信道设置") : QStringLiteral("Public");
        case OptText::BatteryFrame:
            return zh ? QStringLiteral("电池电压保护") : QStringLiteral("Battery Voltage Protect");
    }
    return QString();
}

// In every list that starts with Off, that entry is the localized Off at position 0, so an Index
// field storing 0 shows Off.
QStringList OptEntries(OptList list, int langIndex, const Codeplug& cp) {
    const QString off = txt::OffOn(txt::kItemOff, langIndex);
    switch (list) {
        case L::None:
            return {};
        case L::OneTo32:
            return Numbers(1, 32);
        case L::OneTo9:
            return Numbers(1, 9);
        // 21 entries: Off, then 30 s steps up to 600 s. A stored TotTime of 2 shows "60s".
        case L::Tot: {
            QStringList e{off};
            for (int n = 1; n <= 20; ++n) e << QString::number(30 * n) + QLatin1Char('s');
            return e;
        }
        case L::OffOn:
            return {off, txt::OffOn(txt::kItemOn, langIndex)};
        // Only defined tones are listed, so positions do not match tone numbers. This is why Roger
        // is matched by text as NumberOrOff. Example: with tones 2 and 5 defined the list is Off,
        // "2", "5".
        case L::Roger: {
            QStringList e{off};
            for (int n = 1; n <= kRogerTones; ++n) {
                if (CheckRBTone(cp, n) != 0) e << QString::number(n);
            }
            return e;
        }
        case L::OffOneTo9:
            return QStringList{off} + Numbers(1, 9);
        case L::MicType:
            return {QStringLiteral("EL"), QStringLiteral("DY")};
        case L::OffOneTo5:
            return QStringList{off} + Numbers(1, 5);
        case L::FinMode:
            return {off, txt::RT(txt::kItemR, langIndex), txt::RT(txt::kItemT, langIndex),
                    txt::RT(txt::kItemRT, langIndex)};
        case L::FinStep:
            return {QStringLiteral("500HZ"), QStringLiteral("5K")};
        case L::OneTo3:
            return Numbers(1, 3);
        case L::ScanMode:
            return {QStringLiteral("SQ"), QStringLiteral("TI")};
    }
    // Reached only for an OptList value outside the enumerators.
    return {};
}

// Non-Index kinds look the stored number up by its text. Example: for the Roger list Off, "2",
// "5", a stored 5 shows position 2. A stored 3 (a tone no longer defined) or a 0 finds no entry
// and falls back to position 0, which is Off. An out-of-range Index value also shows the first
// entry.
int OptShownIndex(OptKind kind, int stored, const QStringList& entries) {
    if (entries.isEmpty()) return -1;
    int index = -1;
    if (kind == K::Index)
        index = stored;
    else
        index = int(entries.indexOf(QString::number(stored)));
    return index >= 0 && index < entries.size() ? index : 0;
}

bool OptShownTick(int id, int stored) {
    if (stored == 0 || stored == 1) return stored == 1;
    return id == 103;
}

// The current field is read first, so a tick box, a negative index (no choice) or a number that
// NumOrDefault cannot read keeps the stored value. NumberOrOff falls back to 0 instead, so
// choosing Off on the Roger list stores 0, while MON with the text "12" stores 12.
int OptChoiceValue(const RadioSetRec& rs, int id, int index, const QString& text) {
    const OptControlDef* c = FindOptControl(id);
    if (!c) return 0;
    // The accessor takes a non-const record; here its result is only read.
    const Int stored = c->field(const_cast<RadioSetRec&>(rs));
    if (c->kind == K::Tick || index < 0) return stored;
    switch (c->kind) {
        case K::Index:
            return index;
        case K::Number:
            return NumOrDefault(text, stored);
        case K::NumberOrOff:
            return NumOrDefault(text, 0);
        // Tick has already returned above; this case only keeps the switch covering every kind.
        case K::Tick:
            break;
    }
    return stored;
}

// Nothing is written for an unknown id, a tick box or a negative index. The new value is computed
// from the same record before it is written.
void StoreOptChoice(Codeplug& cp, int id, int index, const QString& text) {
    const OptControlDef* c = FindOptControl(id);
    if (!c || c->kind == K::Tick || index < 0) return;
    c->field(cp.RadioSet) = Int(OptChoiceValue(cp.RadioSet, id, index, text));
}

// Only tick definitions are written, so a list id passed here changes nothing. The field is always
// set to 0 or 1, so a stored 7 on SWR Protect becomes 1 once saved ticked.
void StoreOptTick(Codeplug& cp, int id, bool ticked) {
    const OptControlDef* c = FindOptControl(id);
    if (!c || c->kind != K::Tick) return;
    c->field(cp.RadioSet) = ticked ? 1 : 0;
}

// Example: 97 gives "9.7" and -5 gives "-0.5".
QString TenthsText(int tenths) {
    return QString::number(tenths / 10.0, 'f', 1);
}

namespace {
// Text that IsNumeric rejects gives the fallback unclamped. Numeric text is clamped and then
// printed with one decimal. For SWR, "25" gives "20.0", "1" gives "1.2" and "3.14" gives "3.1".
QString LeaveText(const QString& typed, double low, double high, const QString& fallback) {
    double v = 0;
    if (!IsNumeric(typed, &v)) return fallback;
    v = std::clamp(v, low, high);
    return QString::number(v, 'f', 1);
}
}  // namespace

QString SwrLeaveText(const QString& typed) {
    return LeaveText(typed, 1.2, 20.0, QStringLiteral("20.0"));
}

QString VoltageLeaveText(const QString& typed) {
    return LeaveText(typed, 9.0, 17.0, QStringLiteral("9.0"));
}

// Text that IsNumeric rejects gives 0. The rounded value is clamped to -32768..32767 before
// conversion. Example: "9.7" gives 97.
Int TenthsOf(const QString& shown) {
    double v = 0;
    if (!IsNumeric(shown, &v)) return 0;
    return Int(std::clamp(std::nearbyint(v * 10.0), -32768.0, 32767.0));
}

// Swaps only when Max is strictly below Min; equal values stay as typed. Example: Min "12.0" and
// Max "10.5" become Min "10.5" and Max "12.0".
void OrderVoltages(QString& minText, QString& maxText) {
    double lo = 0, hi = 0;
    IsNumeric(minText, &lo);
    IsNumeric(maxText, &hi);
    if (hi < lo) std::swap(minText, maxText);
}

}  // namespace zelt
