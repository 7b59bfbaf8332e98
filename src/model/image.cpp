// The codec between the codeplug and the radio's memory image.
//
// Image map (hex addresses):
//
//   0000 +-----------------------------+ CB channels: 12 groups x 40 numbers x 16-byte slots,
//        | g1 n1 | g1 n2 | ... | g12 n40 |   slot of (group g, number n) at
//   1E00 +-----------------------------+   base + ((g - 1) * 40 + (n - 1)) * 16
//        | HF channels, same layout    |
//   3C00 +-----------------------------+ weather channels 1..32, 8 bytes each
//   3D00 | mode | mode valid+1 | group-valid bits CB 3D02-03, HF 3D04-05 |
//        | cur CB grp-1 3D06 | cur HF grp-1 3D07 | cur weather ch 3D08  |
//        | weather valid bits 3D09-3D0C                                  |
//   3D10 | work channel - 1 of CB groups 1..12; 3D20 the same for HF     |
//   3D40 | channel valid bits, 5 bytes per group: CB 3D40-3D7B, HF 3D80- |
//   3E00 +-----------------------------+ roger-beep tones 1..8, 30 bytes, two per 0x40 block
//   3F00 | option bits, 3F01-3F06 levels, 3F08-3F0A written only, 3F0B-3F1B list positions |
//   3F30 | EU/UK band plans byte (read only)                             |
//   3FFF +-----------------------------+
//
// Channel slot (16 bytes at d):
//
//   +0 +1 +2 +3   frequency in Hz, 8 BCD digits, MHz pair first (28 01 50 00); FF x 4 = none
//   +4            -
//   +5 +6 +7 +8   RxCtcIdx, TxCtcIdx, RxDcsIdx, TxDcsIdx
//   +9 +10        -
//   +11           b0 BusyOn | b1 HiCutOn | b2-3 RepShift | b4-6 zero | b7 PublicOn
//   +12           RbTone
//   +13           b0-1 RxCdtType | b2-3 TxCdtType
//   +14 +15       -
//
// Weather slot (8 bytes at w): +0..+3 frequency in 10 Hz units, 8 BCD digits with the LAST pair
// at +0 (162.55 MHz = 00 50 25 16); +4 b0 Flag0 | b1 Wide.
//
// Roger-beep tone (30 bytes at r): +0 RepeatCount, +1 IntervalCode, +2..+15 FreCode of steps
// 1..14, +16..+29 TimeCode of steps 1..14.
#include "model/image.h"

#include <cmath>

namespace zelt {

namespace {

constexpr int kChannelBase[kModes] = {0x0000, 0x1E00};
constexpr int kSlotSize = 16;
constexpr int kOffFre = 0;
constexpr int kOffRxCtc = 5;
constexpr int kOffTxCtc = 6;
constexpr int kOffRxDcs = 7;
constexpr int kOffTxDcs = 8;
constexpr int kOffFlags = 11;
constexpr int kOffRbTone = 12;
constexpr int kOffCdt = 13;

constexpr int kWeatherBase = 0x3C00;
constexpr int kWeatherSize = 8;
constexpr int kOffWxFlags = 4;

constexpr int kWorkModeAddr = 0x3D00;
constexpr int kWorkModeValidAddr = 0x3D01;
constexpr int kGroupValidBits[kModes] = {0x3D02, 0x3D04};
constexpr int kCurCBGroupAddr = 0x3D06;
constexpr int kCurHFGroupAddr = 0x3D07;
constexpr int kCurWeatherChAddr = 0x3D08;
constexpr int kWeatherValidBits = 0x3D09;
constexpr int kGroupWorkCh[kModes] = {0x3D10, 0x3D20};
constexpr int kChannelValidBits[kModes] = {0x3D40, 0x3D80};
constexpr int kValidBytesPerGroup = 5;
constexpr int kMapStart = 0x3D00;
constexpr int kMapEnd = 0x3DFF;

constexpr int kToneBase = 0x3E00;
constexpr int kTonePairSize = 0x40;
constexpr int kToneSize = 0x1E;
constexpr int kOffRepeat = 0;
constexpr int kOffInterval = 1;
constexpr int kOffFreCodes = 2;
constexpr int kOffTimeCodes = 16;

constexpr int kOptBitsAddr =
    0x3F00;  // b0 Sql b1 Vol b2 Mic b3 ExtBand b4 Power b5 Beep b6 Asq b7 Swr
constexpr int kMonLevelAddr = 0x3F01;
constexpr int kWeatherSqlAddr = 0x3F02;
constexpr int kTotTimeAddr = 0x3F03;
constexpr int kVswrAddr = 0x3F04;    // b2 ShowVswrOnTx
constexpr int kPublicAddr = 0x3F05;  // b0 PublicBusy b1 PublicHiCut
constexpr int kPublicRogerAddr = 0x3F06;
constexpr int kBattMaxAddr = 0x3F08;
constexpr int kBattMinAddr = 0x3F09;
constexpr int kSwrMaxAddr = 0x3F0A;
constexpr int kListBytesAddr = 0x3F0B;  // 17 list positions, 0x3F0B..0x3F1B

constexpr int channelAddr(int mode, int group, int chNo) {
    return kChannelBase[mode] + ((group - 1) * kSlots + (chNo - 1)) * kSlotSize;
}
constexpr int weatherAddr(int ch) {
    return kWeatherBase + (ch - 1) * kWeatherSize;
}
constexpr int toneAddr(int tone) {
    return kToneBase + ((tone - 1) / 2) * kTonePairSize + ((tone - 1) % 2) * kToneSize;
}
static_assert(channelAddr(0, 2, 5) == 0x02C0);
static_assert(channelAddr(1, 12, 40) + kSlotSize == kWeatherBase);
static_assert(toneAddr(8) + 30 <= kOptBitsAddr);

// An Integer stored in a byte keeps only its low byte, so a damaged value never spills over.
std::uint8_t lowByte(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}
// A 0/1 or small field stored in some bits keeps only as many bits as it owns.
int bits(int v, int width) {
    return v & ((1 << width) - 1);
}

void setMapBit(RadioImage& image, int base, int index0) {
    image[base + index0 / 8] |= static_cast<std::uint8_t>(1u << (index0 % 8));
}
bool mapBit(const RadioImage& image, int base, int index0) {
    return (image[base + index0 / 8] >> (index0 % 8)) & 1;
}
Int bitOf(std::uint8_t byte, int bit, int width = 1) {
    return static_cast<Int>((byte >> bit) & ((1 << width) - 1));
}

// The list positions of the settings record that the radio stores, in image order from 0x3F0B
// (the two spare fields between FinMode and WxAlert have no place in the image).
Int RadioSetRec::*const kListFields[] = {
    &RadioSetRec::VoxLevel, &RadioSetRec::VoxTime,    &RadioSetRec::RxComp,
    &RadioSetRec::TxGate,   &RadioSetRec::MicType,    &RadioSetRec::RxNr,
    &RadioSetRec::TxNr,     &RadioSetRec::EchoEnable, &RadioSetRec::EchoVol,
    &RadioSetRec::EchoTime, &RadioSetRec::FinMode,    &RadioSetRec::WxAlert,
    &RadioSetRec::DimLevel, &RadioSetRec::TxNpc,      &RadioSetRec::BeepLevel,
    &RadioSetRec::ScanMode, &RadioSetRec::FinStep};
static_assert(kListBytesAddr + int(std::size(kListFields)) - 1 == 0x3F1B);

// The option bits of 0x3F00, bit 0 first.
Int OptFeatureRec::*const kOptBits[8] = {
    &OptFeatureRec::ShowSqlLevel,  &OptFeatureRec::ShowVolLevel,   &OptFeatureRec::ShowMicLevel,
    &OptFeatureRec::ExtensionBand, &OptFeatureRec::ShowPowerLevel, &OptFeatureRec::BeepTone,
    &OptFeatureRec::AsqEnable,     &OptFeatureRec::SwrProtect};

// Eight stored digits of a channel frequency as BCD bytes; false when the text is not eight
// decimal digits (empty, "FFFFFFFF", or anything damaged).
bool frequencyBcd(const FixedText<8>& rxFre, std::uint8_t out[4]) {
    const QString cut = CutAtNul(rxFre.raw());
    if (cut.isEmpty()) return false;
    QByteArray digits = cut.toLatin1();
    while (digits.size() < 8) digits.append('0');
    for (int i = 0; i < 8; ++i)
        if (digits[i] < '0' || digits[i] > '9') return false;
    for (int i = 0; i < 4; ++i)
        out[i] =
            static_cast<std::uint8_t>(((digits[2 * i] - '0') << 4) | (digits[2 * i + 1] - '0'));
    return true;
}

// True when every half of the four bytes is a decimal digit, i.e. their hexadecimal text is a
// number; then the digits go to `text` in the given byte order.
bool bcdDigits(const std::uint8_t* b, bool lastPairFirst, char text[8]) {
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t v = b[lastPairFirst ? 3 - i : i];
        const int hi = v >> 4, lo = v & 0x0F;
        if (hi > 9 || lo > 9) return false;
        text[2 * i] = static_cast<char>('0' + hi);
        text[2 * i + 1] = static_cast<char>('0' + lo);
    }
    return true;
}

void packChannel(const ChannelRec& ch, int mode, int group, RadioImage& image) {
    const int n = ch.ChNo;
    if (n < 1 || n > kSlots) return;  // would land in another channel's or group's slot
    std::uint8_t* d = image.data() + channelAddr(mode, group, n);
    std::uint8_t fre[4];
    if (frequencyBcd(ch.RxFre, fre)) {
        for (int i = 0; i < 4; ++i) d[kOffFre + i] = fre[i];
    } else {
        for (int i = 0; i < 4; ++i) d[kOffFre + i] = 0xFF;
    }
    d[kOffRxCtc] = lowByte(ch.RxCtcIdx);
    d[kOffTxCtc] = lowByte(ch.TxCtcIdx);
    d[kOffRxDcs] = lowByte(ch.RxDcsIdx);
    d[kOffTxDcs] = lowByte(ch.TxDcsIdx);
    d[kOffFlags] = lowByte(bits(ch.BusyOn, 1) | bits(ch.HiCutOn, 1) << 1 |
                           bits(ch.RepShift, 2) << 2 | bits(ch.PublicOn, 1) << 7);
    d[kOffRbTone] = lowByte(ch.RbTone);
    d[kOffCdt] = lowByte(bits(ch.TxCdtType, 2) << 2 | bits(ch.RxCdtType, 2));
    setMapBit(image, kChannelValidBits[mode] + (group - 1) * kValidBytesPerGroup, n - 1);
}

void unpackChannel(const std::uint8_t* d, ChannelRec& ch) {
    ch.RxCtcIdx = d[kOffRxCtc];
    ch.TxCtcIdx = d[kOffTxCtc];
    ch.RxDcsIdx = d[kOffRxDcs];
    ch.TxDcsIdx = d[kOffTxDcs];
    ch.BusyOn = bitOf(d[kOffFlags], 0);
    ch.HiCutOn = bitOf(d[kOffFlags], 1);
    ch.RepShift = bitOf(d[kOffFlags], 2, 2);
    ch.PublicOn = bitOf(d[kOffFlags], 7);
    ch.RbTone = d[kOffRbTone];
    ch.RxCdtType = bitOf(d[kOffCdt], 0, 2);
    ch.TxCdtType = bitOf(d[kOffCdt], 2, 2);
}

void packWeather(const TVChannelRec& wx, int ch, RadioImage& image) {
    setMapBit(image, kWeatherValidBits, ch - 1);
    std::uint8_t* w = image.data() + weatherAddr(ch);
    // Frequency in 10 Hz units; a value that does not fit eight digits (or is negative or not
    // a number at all) is sent as "no frequency" rather than as wrapped digits.
    const double units = std::round(wx.Fre * 100000.0);
    if (std::isfinite(units) && units >= 0.0 && units <= 99999999.0) {
        long v = static_cast<long>(units);
        for (int i = 0; i < 4; ++i) {  // last pair first
            w[i] = static_cast<std::uint8_t>(((v / 10) % 10) << 4 | (v % 10));
            v /= 100;
        }
    } else {
        for (int i = 0; i < 4; ++i) w[i] = 0xFF;
    }
    w[kOffWxFlags] = lowByte(bits(wx.Wide, 1) << 1 | bits(wx.Flag0, 1));
}

// True when the group's channel valid bits hold a packed channel (the channels are packed
// before the options, into an image whose bit maps start clear).
bool anyChannelPacked(const RadioImage& image, int mode, int group) {
    const int base = kChannelValidBits[mode] + (group - 1) * kValidBytesPerGroup;
    for (int i = 0; i < kValidBytesPerGroup; ++i)
        if (image[base + i] != 0) return true;
    return false;
}

void packOptions(Codeplug& cp, RadioImage& image) {
    RadioSetRec& rs = cp.RadioSet;
    OptFeatureRec& opt = rs.Opt;
    image[kWorkModeAddr] = lowByte(rs.WorkMode);
    image[kWorkModeValidAddr] = lowByte(opt.WorkModeValid + 1);
    for (int m = 0; m < kModes; ++m) {
        image[kGroupValidBits[m]] = 0;
        image[kGroupValidBits[m] + 1] = 0;
        for (int g = 1; g <= kGroups; ++g) {
            // A group switched on without channels is switched off, here and in the codeplug.
            if (opt.GroupValid[m][g] == 1 && cp.count(m, g) == 0) opt.GroupValid[m][g] = 0;
            // The radio gets an enabled group only when a channel of it was packed: a damaged
            // GroupValid or channel numbers outside 1..40 must not give it an empty group.
            if (bits(opt.GroupValid[m][g], 1) && anyChannelPacked(image, m, g))
                setMapBit(image, kGroupValidBits[m], g - 1);
            const int work = opt.GroupWorkCh[m][g];
            image[kGroupWorkCh[m] + g - 1] = work == 0 ? 0 : lowByte(work - 1);
        }
    }
    image[kCurCBGroupAddr] = lowByte(opt.CurCBGroup - 1);
    image[kCurHFGroupAddr] = lowByte(opt.CurHFGroup - 1);
    image[kCurWeatherChAddr] = lowByte(opt.CurWeatherCh);

    int optBits = 0;
    for (int b = 0; b < 8; ++b) optBits |= bits(opt.*kOptBits[b], 1) << b;
    image[kOptBitsAddr] = lowByte(optBits);
    image[kMonLevelAddr] = lowByte(opt.MonLevel);
    image[kWeatherSqlAddr] = lowByte(opt.WeatherSqlLevel);
    image[kTotTimeAddr] = lowByte(opt.TotTime);
    image[kVswrAddr] = lowByte(bits(opt.ShowVswrOnTx, 1) << 2);
    image[kPublicAddr] = lowByte(bits(opt.PublicBusy, 1) | bits(opt.PublicHiCut, 1) << 1);
    image[kPublicRogerAddr] = lowByte(opt.PublicRogerTone);
    image[kBattMaxAddr] = lowByte(opt.BattProtMax);
    image[kBattMinAddr] = lowByte(opt.BattProtMin);
    image[kSwrMaxAddr] = lowByte(opt.SwrMax);
    for (std::size_t i = 0; i < std::size(kListFields); ++i)
        image[kListBytesAddr + i] = lowByte(rs.*kListFields[i]);
}

void unpackOptions(Codeplug& cp, const RadioImage& image) {
    RadioSetRec& rs = cp.RadioSet;
    OptFeatureRec& opt = rs.Opt;
    rs.WorkMode = image[kWorkModeAddr];
    cp.SetBandRange(rs.WorkMode);
    opt.WorkModeValid = static_cast<Int>(image[kWorkModeValidAddr] - 1);
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            opt.GroupValid[m][g] = mapBit(image, kGroupValidBits[m], g - 1);
            opt.GroupWorkCh[m][g] = static_cast<Int>(image[kGroupWorkCh[m] + g - 1] + 1);
        }
    }
    opt.CurCBGroup = static_cast<Int>(image[kCurCBGroupAddr] + 1);
    opt.CurHFGroup = static_cast<Int>(image[kCurHFGroupAddr] + 1);
    opt.CurWeatherCh = image[kCurWeatherChAddr];

    for (int b = 0; b < 8; ++b) opt.*kOptBits[b] = bitOf(image[kOptBitsAddr], b);
    opt.MonLevel = image[kMonLevelAddr];
    opt.WeatherSqlLevel = image[kWeatherSqlAddr];
    opt.TotTime = image[kTotTimeAddr];
    opt.ShowVswrOnTx = bitOf(image[kVswrAddr], 2);
    opt.PublicBusy = bitOf(image[kPublicAddr], 0);
    opt.PublicHiCut = bitOf(image[kPublicAddr], 1);
    opt.PublicRogerTone = image[kPublicRogerAddr];
    // BattProtMax, BattProtMin and SwrMax are only ever written to the radio.
    for (std::size_t i = 0; i < std::size(kListFields); ++i)
        rs.*kListFields[i] = image[kListBytesAddr + i];
}

}  // namespace

void ClearImage(RadioImage& image) {
    image.fill(0xFF);
    for (int a = kMapStart; a <= kMapEnd; ++a) image[a] = 0x00;
}

void PackImage(Codeplug& cp, RadioImage& image) {
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= cp.count(m, g); ++s) packChannel(cp.ChInfo(m, s, g), m, g, image);

    for (int j = 1; j <= kWeatherChannels; ++j)
        if (cp.RadioSet.TVCh[j].Valid == 1) packWeather(cp.RadioSet.TVCh[j], j, image);

    packOptions(cp, image);

    for (int t = 1; t <= kRogerTones; ++t) {
        const RBToneRec& tone = cp.RadioSet.RBTone[t];
        std::uint8_t* r = image.data() + toneAddr(t);
        r[kOffRepeat] = lowByte(tone.RepeatCount);
        r[kOffInterval] = lowByte(tone.IntervalCode);
        for (int i = 1; i <= kToneSteps; ++i) {
            r[kOffFreCodes + i - 1] = lowByte(tone.Step[i].FreCode);
            r[kOffTimeCodes + i - 1] = lowByte(tone.Step[i].TimeCode);
        }
    }
}

void UnpackImage(Codeplug& cp, const RadioImage& image) {
    unpackOptions(cp, image);

    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            int count = 0;
            for (int n = 1; n <= kSlots; ++n) {
                const int bitsBase = kChannelValidBits[m] + (g - 1) * kValidBytesPerGroup;
                if (!mapBit(image, bitsBase, n - 1)) continue;
                const std::uint8_t* d = image.data() + channelAddr(m, g, n);
                char text[8];
                if (!bcdDigits(d + kOffFre, false, text)) continue;  // no usable frequency
                ChannelRec& ch = cp.ChInfo(m, ++count, g);
                ch.ChValid = 1;
                ch.ChNo = static_cast<Int>(n);
                ch.RxFre.set(QByteArray(text, 8));
                unpackChannel(d, ch);
            }
            cp.RadioSet.ChCount[m][g] = static_cast<Int>(count);
        }
    }

    for (int j = 1; j <= kWeatherChannels; ++j) {
        TVChannelRec& wx = cp.RadioSet.TVCh[j];
        wx.Valid = mapBit(image, kWeatherValidBits, j - 1);
        if (wx.Valid != 1) continue;
        const std::uint8_t* w = image.data() + weatherAddr(j);
        char text[8];
        if (!bcdDigits(w, true, text)) {
            wx.Valid = 0;
            continue;
        }
        wx.Fre = QByteArray(text, 8).toLong() / 100000.0;
        wx.Flag0 = bitOf(w[kOffWxFlags], 0);
        wx.Wide = bitOf(w[kOffWxFlags], 1);
    }

    for (int t = 1; t <= kRogerTones; ++t) {
        RBToneRec& tone = cp.RadioSet.RBTone[t];
        const std::uint8_t* r = image.data() + toneAddr(t);
        tone.RepeatCount = r[kOffRepeat];
        tone.IntervalCode = r[kOffInterval];
        for (int i = 1; i <= kToneSteps; ++i) {
            tone.Step[i].FreCode = r[kOffFreCodes + i - 1];
            tone.Step[i].TimeCode = r[kOffTimeCodes + i - 1];
        }
    }
}

int EuUkPlansByte(const RadioImage& image) {
    const std::uint8_t b = image[kImageEuUkPlansAddr];
    return b == 0xFF ? 0 : b;
}

}  // namespace zelt
