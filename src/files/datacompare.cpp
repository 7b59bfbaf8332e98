#include "files/datacompare.h"

#include "model/codeplug.h"

#include <cmath>
#include <cstddef>

namespace zelt {

namespace {

// The fields each record is compared by. TxFre is left out: it is never sent to the radio.
constexpr Int ChannelRec::*kChannelFields[] = {
    &ChannelRec::ChNo,     &ChannelRec::ChValid,  &ChannelRec::RxCtcIdx,  &ChannelRec::TxCtcIdx,
    &ChannelRec::RxDcsIdx, &ChannelRec::TxDcsIdx, &ChannelRec::PublicOn,  &ChannelRec::BusyOn,
    &ChannelRec::HiCutOn,  &ChannelRec::RepShift, &ChannelRec::RxCdtType, &ChannelRec::TxCdtType,
    &ChannelRec::RbTone,
};
constexpr Int RadioIdentRec::*kIdentFields[] = {
    &RadioIdentRec::IdCode,
    &RadioIdentRec::BandIdx,
    &RadioIdentRec::BandIdx2,
    &RadioIdentRec::ModelChar,
};
// Every option but the per-group arrays (compared on their own).
constexpr Int OptFeatureRec::*kOptionFields[] = {
    &OptFeatureRec::WorkModeValid, &OptFeatureRec::CurCBGroup,      &OptFeatureRec::CurHFGroup,
    &OptFeatureRec::CurWeatherCh,  &OptFeatureRec::ShowSqlLevel,    &OptFeatureRec::ShowVolLevel,
    &OptFeatureRec::ShowMicLevel,  &OptFeatureRec::ExtensionBand,   &OptFeatureRec::TvSignalHold,
    &OptFeatureRec::BeepTone,      &OptFeatureRec::AsqEnable,       &OptFeatureRec::SwrProtect,
    &OptFeatureRec::ShowVswrOnTx,  &OptFeatureRec::MonLevel,        &OptFeatureRec::WeatherSqlLevel,
    &OptFeatureRec::TotTime,       &OptFeatureRec::PublicFlag,      &OptFeatureRec::PublicBusy,
    &OptFeatureRec::PublicHiCut,   &OptFeatureRec::PublicRogerTone, &OptFeatureRec::BattProtMin,
    &OptFeatureRec::BattProtMax,   &OptFeatureRec::SwrMax,          &OptFeatureRec::ShowPowerLevel,
};
// The work mode and the option fields kept outside OptFeatureRec (VoxLevel .. FinStep).
constexpr Int RadioSetRec::*kSettingFields[] = {
    &RadioSetRec::WorkMode,  &RadioSetRec::VoxLevel,  &RadioSetRec::VoxTime,
    &RadioSetRec::RxComp,    &RadioSetRec::TxGate,    &RadioSetRec::MicType,
    &RadioSetRec::RxNr,      &RadioSetRec::TxNr,      &RadioSetRec::EchoEnable,
    &RadioSetRec::EchoVol,   &RadioSetRec::EchoTime,  &RadioSetRec::FinMode,
    &RadioSetRec::OptSpare1, &RadioSetRec::OptSpare2, &RadioSetRec::WxAlert,
    &RadioSetRec::DimLevel,  &RadioSetRec::TxNpc,     &RadioSetRec::BeepLevel,
    &RadioSetRec::ScanMode,  &RadioSetRec::FinStep,
};

template <class Rec, std::size_t N>
bool sameFields(const Rec& a, const Rec& b, Int Rec::*const (&fields)[N]) {
    for (Int Rec::*f : fields)
        if (a.*f != b.*f) return false;
    return true;
}

bool sameChannel(const ChannelRec& a, const ChannelRec& b) {
    return a.RxFre == b.RxFre && sameFields(a, b, kChannelFields);
}

bool sameChannels(const Codeplug& cp) {
    const RadioSetRec& work = cp.RadioSet;
    const RadioSetRec& file = cp.FileRadioSet;
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            if (work.ChCount[m][g] != file.ChCount[m][g]) return false;
            for (int k = 1; k <= cp.count(m, g); ++k) {
                const ChannelRec& buf = cp.FileChInfo(m, k, g);
                int slot = k;
                if (cp.ChInfo(m, k, g).ChNo != buf.ChNo) slot = cp.FindChByNo(m, g, buf.ChNo);
                if (slot == 0 || !sameChannel(buf, cp.ChInfo(m, slot, g))) return false;
            }
        }
    }
    return true;
}

bool sameIdent(const RadioIdentRec& a, const RadioIdentRec& b) {
    return a.Sign == b.Sign && a.SoftVer == b.SoftVer && a.DateCode == b.DateCode &&
           a.Sign2 == b.Sign2 && sameFields(a, b, kIdentFields);
}

bool sameOptions(const OptFeatureRec& a, const OptFeatureRec& b) {
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            if (a.GroupValid[m][g] != b.GroupValid[m][g] ||
                a.GroupWorkCh[m][g] != b.GroupWorkCh[m][g])
                return false;
    return sameFields(a, b, kOptionFields);
}

bool sameSettings(const RadioSetRec& a, const RadioSetRec& b) {
    return sameFields(a, b, kSettingFields);
}

bool sameWeather(const TVChannelRec& a, const TVChannelRec& b) {
    if (a.Valid == 1 && b.Valid == 1)
        // A damaged file may hold NaN; it must still equal itself, or the document would count
        // as modified for ever.
        return (a.Fre == b.Fre || (std::isnan(a.Fre) && std::isnan(b.Fre))) && a.Wide == b.Wide &&
               a.Flag0 == b.Flag0;
    // Unused channels: only the flag counts (a damaged flag other than 0 or 1 still compares
    // equal to itself, so a saved document never counts as modified).
    return a.Valid == b.Valid;
}

bool sameTone(const RBToneRec& a, const RBToneRec& b) {
    if (a.RepeatCount != b.RepeatCount || a.IntervalCode != b.IntervalCode) return false;
    for (int i = 1; i <= kToneSteps; ++i)
        if (a.Step[i].FreCode != b.Step[i].FreCode || a.Step[i].TimeCode != b.Step[i].TimeCode)
            return false;
    return true;
}

}  // namespace

bool SameAsFileBuf(const Codeplug& cp) {
    const RadioSetRec& work = cp.RadioSet;
    const RadioSetRec& file = cp.FileRadioSet;
    if (!sameChannels(cp)) return false;
    if (!sameIdent(work.Ident, file.Ident)) return false;
    if (!sameOptions(work.Opt, file.Opt)) return false;
    if (!sameSettings(work, file)) return false;
    for (int j = 1; j <= kWeatherChannels; ++j)
        if (!sameWeather(work.TVCh[j], file.TVCh[j])) return false;
    for (int n = 1; n <= kRogerTones; ++n)
        if (!sameTone(work.RBTone[n], file.RBTone[n])) return false;
    return true;
}

}  // namespace zelt
