#include "files/datacompare.h"

#include "model/codeplug.h"

#include <cmath>

namespace zelt {

namespace {

bool sameChannel(const ChannelRec& a, const ChannelRec& b) {
    return a.RxFre == b.RxFre && a.ChNo == b.ChNo && a.ChValid == b.ChValid &&
           a.RxCtcIdx == b.RxCtcIdx && a.TxCtcIdx == b.TxCtcIdx && a.RxDcsIdx == b.RxDcsIdx &&
           a.TxDcsIdx == b.TxDcsIdx && a.PublicOn == b.PublicOn && a.BusyOn == b.BusyOn &&
           a.HiCutOn == b.HiCutOn && a.RepShift == b.RepShift && a.RxCdtType == b.RxCdtType &&
           a.TxCdtType == b.TxCdtType && a.RbTone == b.RbTone;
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
           a.Sign2 == b.Sign2 && a.ModelChar == b.ModelChar && a.BandIdx2 == b.BandIdx2 &&
           a.IdCode == b.IdCode && a.BandIdx == b.BandIdx;
}

bool sameOptions(const OptFeatureRec& a, const OptFeatureRec& b) {
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            if (a.GroupValid[m][g] != b.GroupValid[m][g] ||
                a.GroupWorkCh[m][g] != b.GroupWorkCh[m][g])
                return false;
    return a.WorkModeValid == b.WorkModeValid && a.CurCBGroup == b.CurCBGroup &&
           a.CurHFGroup == b.CurHFGroup && a.CurWeatherCh == b.CurWeatherCh &&
           a.ShowSqlLevel == b.ShowSqlLevel && a.ShowVolLevel == b.ShowVolLevel &&
           a.ShowMicLevel == b.ShowMicLevel && a.ExtensionBand == b.ExtensionBand &&
           a.TvSignalHold == b.TvSignalHold && a.BeepTone == b.BeepTone &&
           a.AsqEnable == b.AsqEnable && a.SwrProtect == b.SwrProtect &&
           a.ShowVswrOnTx == b.ShowVswrOnTx && a.MonLevel == b.MonLevel &&
           a.WeatherSqlLevel == b.WeatherSqlLevel && a.TotTime == b.TotTime &&
           a.PublicFlag == b.PublicFlag && a.PublicBusy == b.PublicBusy &&
           a.PublicHiCut == b.PublicHiCut && a.PublicRogerTone == b.PublicRogerTone &&
           a.BattProtMin == b.BattProtMin && a.BattProtMax == b.BattProtMax &&
           a.SwrMax == b.SwrMax && a.ShowPowerLevel == b.ShowPowerLevel;
}

// The work mode and the option fields kept outside OptFeatureRec (VoxLevel .. FinStep).
bool sameSettings(const RadioSetRec& a, const RadioSetRec& b) {
    return a.WorkMode == b.WorkMode && a.VoxLevel == b.VoxLevel && a.VoxTime == b.VoxTime &&
           a.RxComp == b.RxComp && a.TxGate == b.TxGate && a.MicType == b.MicType &&
           a.RxNr == b.RxNr && a.TxNr == b.TxNr && a.EchoEnable == b.EchoEnable &&
           a.EchoVol == b.EchoVol && a.EchoTime == b.EchoTime && a.FinMode == b.FinMode &&
           a.OptSpare1 == b.OptSpare1 && a.OptSpare2 == b.OptSpare2 && a.WxAlert == b.WxAlert &&
           a.DimLevel == b.DimLevel && a.TxNpc == b.TxNpc && a.BeepLevel == b.BeepLevel &&
           a.ScanMode == b.ScanMode && a.FinStep == b.FinStep;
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
