#include "model/fieldtable.h"

#include <iterator>
#include <type_traits>
#include <utility>

namespace zelt {

namespace {

// Main file: one RadioSetRec, 1250 bytes. Per-group arrays hold 24 Integers ordered
// (mode 0, group 1), (mode 1, group 1), (mode 0, group 2) ... (mode 1, group 12).
//
//    0 +---------+----------+------------+----------------+-----------------+
//      | DataVer | WorkMode | CurGroup x2| CurCh x24 (10) | ChCount x24 (58)|
//  106 +---------+----------+------------+----------------+-----------------+
//      | TVCh 1..32, 14 bytes each: Valid(+0) Fre(+2, double) Flag0(+10) Wide(+12) |
//  554 +-----------------------------------------------------------------------+
//      | Ident: Sign(7) IdCode(561) BandIdx(563) DateCode(8, 565) SoftVer(5, 573) |
//      |        Sign2(6, 578) BandIdx2(584) ModelChar(586)                        |
//  588 +-----------------------------------------------------------------------+
//      | Opt: WorkModeValid | GroupValid x24 (590) | CurCBGroup (638) |           |
//      |      CurHFGroup (640) | GroupWorkCh x24 (642) | 21 scalars 690..730      |
//  732 +-----------------------------------------------------------------------+
//      | RBTone 1..8, 60 bytes each: 14 x (FreCode, TimeCode), RepeatCount(+56),  |
//      |                             IntervalCode(+58)                            |
// 1212 +-----------------------------------------------------------------------+
//      | VoxLevel ... FinStep: 19 Integers                                        |
// 1250 +-----------------------------------------------------------------------+
//
// Channel file record, 42 bytes:
//
//   0 ChNo | 2 ChValid | 4 RxFre(8) | 12 TxFre(8) | 20 RxCtcIdx | 22 TxCtcIdx | 24 RxDcsIdx
//  26 TxDcsIdx | 28 PublicOn | 30 BusyOn | 32 HiCutOn | 34 RepShift | 36 RxCdtType
//  38 TxCdtType | 40 RbTone | 42

using namespace fieldflag;
constexpr FieldType kInt = FieldType::Integer;
constexpr FieldType kText = FieldType::Text;

constexpr int kGrid = kModes * kGroups;  // elements of a per-group array

// Element k of a per-group array in file order.
template <class Grid>
void* gridAt(Grid& grid, int k) {
    return &grid[k % kModes][k / kModes + 1];
}

// Rows of one record: a scalar Integer, a Text(N), a per-group array.
template <class TextRef>
constexpr int textSize() {
    return int(std::remove_reference_t<TextRef>::size());
}
// clang-format off
#define ZELT_INT(Rec, member, off, flags) \
    {#member, kInt, off, 2, 1, 2, flags, [](Rec& r, int) -> void* { return &r.member; }}
#define ZELT_TEXT(Rec, member, off, flags) \
    {#member, kText, off, textSize<decltype(std::declval<Rec&>().member)>(), 1, \
     textSize<decltype(std::declval<Rec&>().member)>(), flags, \
     [](Rec& r, int) -> void* { return r.member.data(); }}
#define ZELT_GRID(Rec, member, off, flags) \
    {#member, kInt, off, 2, kGrid, 2, flags, [](Rec& r, int k) { return gridAt(r.member, k); }}
// clang-format on

constexpr unsigned kField = kCounted | kInImage;  // an ordinary field the radio keeps
constexpr unsigned kFileOnly = kCounted;          // kept by the file, not by the radio

constexpr FieldDef<ChannelRec> kChannelFields[] = {
    ZELT_INT(ChannelRec, ChNo, 0, kField),
    ZELT_INT(ChannelRec, ChValid, 2, kFileOnly),
    ZELT_TEXT(ChannelRec, RxFre, 4, kField),
    // Never sent to the radio, so an edit of it alone does not make the document modified.
    ZELT_TEXT(ChannelRec, TxFre, 12, 0),
    ZELT_INT(ChannelRec, RxCtcIdx, 20, kField),
    ZELT_INT(ChannelRec, TxCtcIdx, 22, kField),
    ZELT_INT(ChannelRec, RxDcsIdx, 24, kField),
    ZELT_INT(ChannelRec, TxDcsIdx, 26, kField),
    ZELT_INT(ChannelRec, PublicOn, 28, kField),
    ZELT_INT(ChannelRec, BusyOn, 30, kField),
    ZELT_INT(ChannelRec, HiCutOn, 32, kField),
    ZELT_INT(ChannelRec, RepShift, 34, kField),
    ZELT_INT(ChannelRec, RxCdtType, 36, kField),
    ZELT_INT(ChannelRec, TxCdtType, 38, kField),
    ZELT_INT(ChannelRec, RbTone, 40, kField),
};

constexpr FieldDef<RadioSetRec> kSettingsFields[] = {
    ZELT_TEXT(RadioSetRec, DataVer, 0, kStamp),
    ZELT_INT(RadioSetRec, WorkMode, 4, kField),
    {"CurGroup", kInt, 6, 2, kModes, 2, kViewState,
     [](RadioSetRec& r, int k) -> void* { return &r.CurGroup[k]; }},
    ZELT_GRID(RadioSetRec, CurCh, 10, kViewState),
    // The radio keeps a group's channels, and so their count.
    ZELT_GRID(RadioSetRec, ChCount, 58, kField),
    ZELT_TEXT(RadioSetRec, Ident.Sign, 554, kCounted | kStamp),
    ZELT_INT(RadioSetRec, Ident.IdCode, 561, kCounted | kStamp),
    ZELT_INT(RadioSetRec, Ident.BandIdx, 563, kCounted | kStamp),
    ZELT_TEXT(RadioSetRec, Ident.DateCode, 565, kCounted | kStamp),
    ZELT_TEXT(RadioSetRec, Ident.SoftVer, 573, kCounted | kStamp),
    ZELT_TEXT(RadioSetRec, Ident.Sign2, 578, kCounted | kStamp),
    ZELT_INT(RadioSetRec, Ident.BandIdx2, 584, kCounted | kStamp),
    ZELT_INT(RadioSetRec, Ident.ModelChar, 586, kCounted | kStamp),
    ZELT_INT(RadioSetRec, Opt.WorkModeValid, 588, kField),
    ZELT_GRID(RadioSetRec, Opt.GroupValid, 590, kField),
    ZELT_INT(RadioSetRec, Opt.CurCBGroup, 638, kField),
    ZELT_INT(RadioSetRec, Opt.CurHFGroup, 640, kField),
    ZELT_GRID(RadioSetRec, Opt.GroupWorkCh, 642, kField),
    ZELT_INT(RadioSetRec, Opt.CurWeatherCh, 690, kField),
    ZELT_INT(RadioSetRec, Opt.ShowSqlLevel, 692, kField),
    ZELT_INT(RadioSetRec, Opt.ShowVolLevel, 694, kField),
    ZELT_INT(RadioSetRec, Opt.ShowMicLevel, 696, kField),
    ZELT_INT(RadioSetRec, Opt.ExtensionBand, 698, kField),
    ZELT_INT(RadioSetRec, Opt.TvSignalHold, 700, kFileOnly),
    ZELT_INT(RadioSetRec, Opt.BeepTone, 702, kField),
    ZELT_INT(RadioSetRec, Opt.AsqEnable, 704, kField),
    ZELT_INT(RadioSetRec, Opt.SwrProtect, 706, kField),
    ZELT_INT(RadioSetRec, Opt.ShowVswrOnTx, 708, kField),
    ZELT_INT(RadioSetRec, Opt.MonLevel, 710, kField),
    ZELT_INT(RadioSetRec, Opt.WeatherSqlLevel, 712, kField),
    ZELT_INT(RadioSetRec, Opt.TotTime, 714, kField),
    ZELT_INT(RadioSetRec, Opt.PublicFlag, 716, kFileOnly),
    ZELT_INT(RadioSetRec, Opt.PublicBusy, 718, kField),
    ZELT_INT(RadioSetRec, Opt.PublicHiCut, 720, kField),
    ZELT_INT(RadioSetRec, Opt.PublicRogerTone, 722, kField),
    ZELT_INT(RadioSetRec, Opt.BattProtMin, 724, kField),
    ZELT_INT(RadioSetRec, Opt.BattProtMax, 726, kField),
    ZELT_INT(RadioSetRec, Opt.SwrMax, 728, kField),
    ZELT_INT(RadioSetRec, Opt.ShowPowerLevel, 730, kField),
    ZELT_INT(RadioSetRec, VoxLevel, 1212, kField),
    ZELT_INT(RadioSetRec, VoxTime, 1214, kField),
    ZELT_INT(RadioSetRec, RxComp, 1216, kField),
    ZELT_INT(RadioSetRec, TxGate, 1218, kField),
    ZELT_INT(RadioSetRec, MicType, 1220, kField),
    ZELT_INT(RadioSetRec, RxNr, 1222, kField),
    ZELT_INT(RadioSetRec, TxNr, 1224, kField),
    ZELT_INT(RadioSetRec, EchoEnable, 1226, kField),
    ZELT_INT(RadioSetRec, EchoVol, 1228, kField),
    ZELT_INT(RadioSetRec, EchoTime, 1230, kField),
    ZELT_INT(RadioSetRec, FinMode, 1232, kField),
    ZELT_INT(RadioSetRec, OptSpare1, 1234, kFileOnly),
    ZELT_INT(RadioSetRec, OptSpare2, 1236, kFileOnly),
    ZELT_INT(RadioSetRec, WxAlert, 1238, kField),
    ZELT_INT(RadioSetRec, DimLevel, 1240, kField),
    ZELT_INT(RadioSetRec, TxNpc, 1242, kField),
    ZELT_INT(RadioSetRec, BeepLevel, 1244, kField),
    ZELT_INT(RadioSetRec, ScanMode, 1246, kField),
    ZELT_INT(RadioSetRec, FinStep, 1248, kField),
};

// A weather channel not in use keeps only its flag: the rest is leftover.
constexpr FieldDef<TVChannelRec> kWeatherFields[] = {
    ZELT_INT(TVChannelRec, Valid, 0, kField),
    {"Fre", FieldType::Double, 2, 8, 1, 8, kField | kInUseOnly,
     [](TVChannelRec& r, int) -> void* { return &r.Fre; }},
    ZELT_INT(TVChannelRec, Flag0, 10, kField | kInUseOnly),
    ZELT_INT(TVChannelRec, Wide, 12, kField | kInUseOnly),
};

constexpr FieldDef<RBToneRec> kToneFields[] = {
    {"FreCode", kInt, 0, 2, kToneSteps, 4, kField,
     [](RBToneRec& r, int k) -> void* { return &r.Step[k + 1].FreCode; }},
    {"TimeCode", kInt, 2, 2, kToneSteps, 4, kField,
     [](RBToneRec& r, int k) -> void* { return &r.Step[k + 1].TimeCode; }},
    ZELT_INT(RBToneRec, RepeatCount, 56, kField),
    ZELT_INT(RBToneRec, IntervalCode, 58, kField),
};

#undef ZELT_INT
#undef ZELT_TEXT
#undef ZELT_GRID

}  // namespace

const FieldDef<ChannelRec>* ChannelFields(std::size_t* n) {
    *n = std::size(kChannelFields);
    return kChannelFields;
}

const FieldDef<RadioSetRec>* SettingsFields(std::size_t* n) {
    *n = std::size(kSettingsFields);
    return kSettingsFields;
}

const FieldDef<TVChannelRec>* WeatherFields(std::size_t* n) {
    *n = std::size(kWeatherFields);
    return kWeatherFields;
}

const FieldDef<RBToneRec>* ToneFields(std::size_t* n) {
    *n = std::size(kToneFields);
    return kToneFields;
}

}  // namespace zelt
