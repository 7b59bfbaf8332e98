#include "samplecodeplug.h"

#include <QString>

#include <random>

namespace zelt::test {

namespace {

// A channel whose every setting differs from its neighbours'. k tells the channel apart; the
// squelch types pair (off, CTCSS), (CTCSS, DCS), (DCS, off) in turn, the forms the channel
// window and a CSV import can both give.
ChannelRec SampleChannel(int mode, int group, int slot, int seed, int chNo) {
    const int k = 13 * group + 7 * slot + 29 * mode + seed;
    ChannelRec c;
    c.ChNo = Int(chNo);
    c.ChValid = 1;
    // 28.GGSS M D MHz, inside both bands: group, slot and mode in the digits, the last digit 0
    // in CB and 5 in HF (so that the lowest digit of the coding is used too), plus the seed.
    // The transmit text differs (29.GGSS M D), as after a frequency typed over a channel: it is
    // kept in files but never sent to the radio, so a mix-up of the two shows.
    const QString digits = QStringLiteral("%1%2%3%4")
                               .arg(group, 2, 10, QLatin1Char('0'))
                               .arg(slot, 2, 10, QLatin1Char('0'))
                               .arg(mode)
                               .arg((5 * mode + seed) % 10);
    c.RxFre = QStringLiteral("28") + digits;
    c.TxFre = QStringLiteral("29") + digits;
    c.RxCtcIdx = Int(k % 38);
    c.TxCtcIdx = Int((k + 5) % 38);
    c.RxDcsIdx = Int((k + 11) % 104);
    c.TxDcsIdx = Int((k + 17) % 104);
    c.BusyOn = Int(k & 1);
    c.HiCutOn = Int((k >> 1) & 1);
    c.PublicOn = Int((k >> 2) & 1);
    c.RepShift = Int(k % 3);
    c.RxCdtType = Int(k % 3);
    c.TxCdtType = Int((k + 1) % 3);
    c.RbTone = Int(k % (kRogerTones + 1));
    return c;
}

int ChannelCount(SampleGroups groups, int mode, int group) {
    switch (groups) {
        case SampleGroups::Few:
            return (group + mode) % 3;
        case SampleGroups::Varied:
            return group == 3 ? kSlots : group == 5 ? 0 : (group * 5 + mode * 7) % (kSlots + 1);
        case SampleGroups::Full:
            break;
    }
    return kSlots;
}

// The number of the channel in slot `slot` of a group of `count`.
int ChannelNumber(const SampleShape& shape, int slot, int count) {
    if (shape.groups == SampleGroups::Varied) return slot + (slot > count / 2 ? kSlots - count : 0);
    return (slot - 1 + shape.seed) % kSlots + 1;
}

void FillChannels(Codeplug& cp, const SampleShape& shape) {
    RadioSetRec& rs = cp.RadioSet;
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            const int count = ChannelCount(shape.groups, m, g);
            rs.ChCount[m][g] = Int(count);
            for (int s = 1; s <= count; ++s)
                cp.ChInfo(m, s, g) =
                    SampleChannel(m, g, s, shape.seed, ChannelNumber(shape, s, count));
            // Groups 5 and 10 are switched off although they hold channels.
            rs.Opt.GroupValid[m][g] = Int(count > 0 && g % 5 != 0);
            // The work channel is one of the group's channels (its last), 0 in an empty group.
            rs.Opt.GroupWorkCh[m][g] = count > 0 ? cp.ChInfo(m, count, g).ChNo : Int(0);
            rs.CurCh[m][g] = Int((g + kGroups * m + shape.seed - 1) % kSlots + 1);
        }
    }
}

void FillOptions(OptFeatureRec& o) {
    o.WorkModeValid = 2;
    o.CurCBGroup = 5;
    o.CurHFGroup = 6;
    o.CurWeatherCh = 7;
    // Tick boxes alternate.
    o.ShowSqlLevel = 1;
    o.ShowVolLevel = 0;
    o.ShowMicLevel = 1;
    o.ExtensionBand = 0;
    o.TvSignalHold = 1;
    o.BeepTone = 0;
    o.AsqEnable = 1;
    o.SwrProtect = 0;
    o.ShowVswrOnTx = 1;
    o.ShowPowerLevel = 1;
    // Lists: a value inside each list, different from the neighbours.
    o.MonLevel = 17;        // 1..32
    o.WeatherSqlLevel = 8;  // 1..9
    o.TotTime = 4;          // 120 s
    o.PublicFlag = 1;
    o.PublicBusy = 0;
    o.PublicHiCut = 1;
    o.PublicRogerTone = 2;
    o.BattProtMin = 101;  // x 0.1 V
    o.BattProtMax = 150;
    o.SwrMax = 160;  // x 0.1
}

void FillOtherSettings(RadioSetRec& rs) {
    rs.VoxLevel = 3;  // Off, 1..9
    rs.VoxTime = 5;
    rs.RxComp = 1;
    rs.TxGate = 0;
    rs.MicType = 1;
    rs.RxNr = 2;
    rs.TxNr = 4;
    rs.EchoEnable = 1;
    rs.EchoVol = 11;
    rs.EchoTime = 6;
    rs.FinMode = 3;
    rs.WxAlert = 1;
    rs.DimLevel = 2;
    rs.TxNpc = 0;
    rs.BeepLevel = 5;
    rs.ScanMode = 1;
    rs.FinStep = 1;
}

}  // namespace

void FillSample(Codeplug& cp, SampleShape shape) {
    RadioSetRec& rs = cp.RadioSet;
    rs.DataVer = "V100";
    rs.WorkMode = 1;
    rs.CurGroup[0] = 3;
    rs.CurGroup[1] = 4;
    FillChannels(cp, shape);
    // Odd channels in use, wide and narrow in turn; frequencies on the 5 kHz raster from
    // 144.25 MHz.
    for (int j = 1; j <= kWeatherChannels; ++j)
        rs.TVCh[j] =
            TVChannelRec{Int(j % 2), 144.0 + 0.25 * j, Int(j % 3 == 0), Int((j + 1) / 2 % 2)};
    FillOptions(rs.Opt);
    for (int n = 1; n <= kRogerTones; ++n) {
        for (int i = 1; i <= kToneSteps; ++i) {
            rs.RBTone[n].Step[i].FreCode = Int(n * 20 + i);                // x 10 Hz
            rs.RBTone[n].Step[i].TimeCode = Int(n * 14 + i + shape.seed);  // x 10 ms
        }
        rs.RBTone[n].RepeatCount = Int(n);
        rs.RBTone[n].IntervalCode = Int(50 + n);
    }
    FillOtherSettings(rs);
    rs.Ident.DateCode = "20240305";
    rs.Ident.SoftVer = "V1.00";
    rs.Ident.ModelChar = 67;
    cp.ModelSign = kModelText;
    cp.SetBandRange(rs.WorkMode);
}

RadioImage RandomImage(std::uint32_t seed) {
    std::mt19937 rng(seed);
    RadioImage image;
    for (auto& b : image) b = std::uint8_t(rng());
    return image;
}

}  // namespace zelt::test
