/*
 * Turns a record name and a field name into the label the user sees, in English or Chinese. A
 * fixed table is searched first, matching both names exactly. Each row holds a function that
 * builds its label for the asked language, either from words written here or from texts the
 * editors already show. A settings field missing from the table falls back to the caption of the
 * option control that edits it; any other miss gives an empty string.
 */
#include "editors/fieldlabels.h"

#include "editors/channels/channel_texts.h"
#include "editors/settings/optfeatures.h"
#include "editors/settings/tonetexts.h"
#include "editors/settings/tvchannel.h"
#include "model/fieldtable.h"

#include <cstring>

namespace zelt {

namespace {

using Text = QString (*)(int langIndex);

// One table entry; text runs only when both names match, so a label is built on demand for the
// language asked.
struct Row {
    const char* record;
    const char* field;
    Text text;
};

// A label written here: English, Chinese.
#define ZELT_WORDS(en, zh) [](int l) { return l == 2 ? QStringLiteral(zh) : QStringLiteral(en); }

// Several channel fields share one detail label: RxCtcIdx, RxDcsIdx and RxCdtType all read as the
// kRxCdt label, and the Tx fields as kTxCdt.
QString detail(int k, int l) {
    return chtxt::DetailLabel(k, l);
}

// box is the option box index handed to OptBoxCaption, such as kBattMinBox or kBattMaxBox below.
QString battery(int box, int l) {
    return OptBoxCaption(box, l);
}

// Searched in order and the first match wins, so a repeated record/field pair would never be
// reached. Some labels repeat on purpose: ChNo and ChCount both read "channel", and CurCBGroup and
// CurHFGroup both read "work group". The SwrMax row ignores the language and prefixes "SWR " to
// the box label.
const Row kRows[] = {
    {"channel", "ChNo", ZELT_WORDS("channel", "信道")},
    {"channel", "ChValid", ZELT_WORDS("valid flag", "有效标志")},
    {"channel", "RxFre", ZELT_WORDS("frequency", "频率")},
    {"channel", "TxFre", ZELT_WORDS("transmit frequency", "发射频率")},
    {"channel", "RxCtcIdx", [](int l) { return detail(chtxt::detail::kRxCdt, l); }},
    {"channel", "TxCtcIdx", [](int l) { return detail(chtxt::detail::kTxCdt, l); }},
    {"channel", "RxDcsIdx", [](int l) { return detail(chtxt::detail::kRxCdt, l); }},
    {"channel", "TxDcsIdx", [](int l) { return detail(chtxt::detail::kTxCdt, l); }},
    {"channel", "PublicOn", [](int l) { return detail(chtxt::detail::kPublic, l); }},
    {"channel", "BusyOn", [](int l) { return detail(chtxt::detail::kBusy, l); }},
    {"channel", "HiCutOn", [](int l) { return detail(chtxt::detail::kHiCut, l); }},
    {"channel", "RepShift", [](int l) { return detail(chtxt::detail::kRep, l); }},
    {"channel", "RxCdtType", [](int l) { return detail(chtxt::detail::kRxCdt, l); }},
    {"channel", "TxCdtType", [](int l) { return detail(chtxt::detail::kTxCdt, l); }},
    {"channel", "RbTone", [](int l) { return detail(chtxt::detail::kRoger, l); }},

    {"settings", "DataVer", ZELT_WORDS("Data version", "数据版本")},
    {"settings", "WorkMode", ZELT_WORDS("Work mode", "工作模式")},
    {"settings", "CurGroup", ZELT_WORDS("shown group", "显示的组")},
    {"settings", "CurCh", ZELT_WORDS("last edited row", "最后编辑的行")},
    {"settings", "ChCount", ZELT_WORDS("channel", "信道")},
    {"settings", "Ident.Sign", ZELT_WORDS("model", "型号")},
    {"settings", "Ident.IdCode", ZELT_WORDS("code", "代码")},
    {"settings", "Ident.BandIdx", ZELT_WORDS("band index", "频段序号")},
    {"settings", "Ident.DateCode", ZELT_WORDS("date code", "日期代码")},
    {"settings", "Ident.SoftVer", ZELT_WORDS("software version", "软件版本")},
    {"settings", "Ident.Sign2", ZELT_WORDS("second model", "第二型号")},
    {"settings", "Ident.BandIdx2", ZELT_WORDS("second band index", "第二频段序号")},
    {"settings", "Ident.ModelChar", ZELT_WORDS("model letter", "型号字母")},
    {"settings", "Opt.WorkModeValid", ZELT_WORDS("Work Mode Valid", "工作模式有效")},
    {"settings", "Opt.GroupValid", [](int l) { return chtxt::GroupValidLabel()[l]; }},
    {"settings", "Opt.CurCBGroup", ZELT_WORDS("work group", "工作组")},
    {"settings", "Opt.CurHFGroup", ZELT_WORDS("work group", "工作组")},
    {"settings", "Opt.GroupWorkCh", [](int l) { return chtxt::WorkChLabel()[l]; }},
    {"settings", "Opt.CurWeatherCh", [](int l) { return TvWindowText(TvText::CurrentChannel, l); }},
    {"settings", "Opt.BattProtMin", [](int l) { return battery(kBattMinBox, l); }},
    {"settings", "Opt.BattProtMax", [](int l) { return battery(kBattMaxBox, l); }},
    {"settings", "Opt.SwrMax",
     [](int) { return QStringLiteral("SWR ") + OptBoxLabel(kSwrMaxBox); }},
    {"settings", "OptSpare1", ZELT_WORDS("spare 1", "备用 1")},
    {"settings", "OptSpare2", ZELT_WORDS("spare 2", "备用 2")},

    {"weather", "Valid", ZELT_WORDS("Weather channel", "气象信道")},
    {"weather", "Fre", [](int l) { return TvWindowText(TvText::HeadFre, l); }},
    {"weather", "Flag0", ZELT_WORDS("second option bit", "第二选项位")},
    {"weather", "Wide", [](int l) { return TvWindowText(TvText::HeadWidth, l); }},

    {"tone", "FreCode", [](int l) { return ToneTipText(tonetext::kFrequency, l); }},
    {"tone", "TimeCode", [](int l) { return ToneTipText(tonetext::kToneLong, l); }},
    {"tone", "RepeatCount", [](int l) { return ToneTipText(tonetext::kRecycleTimes, l); }},
    {"tone", "IntervalCode", [](int l) { return ToneTipText(tonetext::kInterTime, l); }},
};

#undef ZELT_WORDS

// The caption of the option control that edits a settings field, found by the field's place
// in a record.
QString optionCaption(const char* field, int langIndex) {
    // Finds the settings field table entry with exactly this name; strcmp returns 0 only on an
    // exact match.
    for (const FieldDef<RadioSetRec>& f : Fields<RadioSetRec>()) {
        if (std::strcmp(f.name, field) != 0) continue;
        // A scratch record: the field table entry (f.ptr(rec, 0)) and each option control
        // (def.field(rec)) are compared by the address of the member they reach within this same
        // record, so no value in it is read.
        RadioSetRec rec;
        for (const OptControlDef& def : OptControls())
            if (&def.field(rec) == f.ptr(rec, 0))
                return QString::fromUtf8(langIndex == 2 ? def.zh : def.en);
    }
    // Reached when no field has that name, or when the named field has no option control editing
    // it.
    return QString();
}

}  // namespace

// The table is tried before the fallback, so a settings field listed in kRows, such as
// Opt.BattProtMin, uses the row's text rather than searching the option controls. Only "settings"
// records fall back; any other record not in the table gives an empty label.
QString FieldLabel(const char* record, const char* field, int langIndex) {
    for (const Row& row : kRows)
        if (std::strcmp(row.record, record) == 0 && std::strcmp(row.field, field) == 0)
            return row.text(langIndex);
    if (std::strcmp(record, "settings") == 0) return optionCaption(field, langIndex);
    return QString();
}

}  // namespace zelt
