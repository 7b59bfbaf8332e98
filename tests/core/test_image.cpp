/*
 * Tests the codec between a codeplug and the fixed-size radio image. ClearImage sets the blank
 * pattern, PackImage writes a codeplug onto a cleared image, and UnpackImage reads an image back
 * into a codeplug. The helpers build codeplugs: Add appends channels slot by slot and Rich fills
 * the options. Other helpers compute where a channel's record and valid bit sit, so tests can
 * compare exact bytes. Golden tests pin the layout of channels, weather channels, group flags,
 * options and roger tones. Round-trip and fuzz tests check that reading keeps unmapped fields,
 * that noise in unmapped bytes is dropped on the next write, and that damaged values stay in their
 * own bytes.
 */
#include "model/image.h"
#include "samplecodeplug.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace zelt;

namespace {

RadioImage Cleared() {
    RadioImage image;
    ClearImage(image);
    return image;
}

// Packs onto a cleared image, so bytes the packer skips keep their cleared value. The codeplug is
// not const because packing writes GroupValid back into it.
RadioImage Packed(Codeplug& cp) {
    RadioImage image = Cleared();
    PackImage(cp, image);
    return image;
}

// Copies the bytes as ints so that gtest prints them as numbers. Callers keep addr + n within the
// image.
std::vector<int> Bytes(const RadioImage& image, int addr, int n) {
    return std::vector<int>(image.begin() + addr, image.begin() + addr + n);
}

// Records are 16 bytes, 40 per group, and a mode spans 0x1E00 bytes. CB group 2 channel 5 is (40 +
// 4) * 16 = 0x2C0, and HF group 12 channel 40 is 0x1E00 + 479 * 16 = 0x3BF0.
int ChannelAddr(int mode, int group, int n) {
    return mode * 0x1E00 + ((group - 1) * 40 + (n - 1)) * 16;
}

// Each group has 5 bytes (40 bits) of channel-valid flags, starting at 0x3D40 for mode 0 and
// 0x3D80 for mode 1. For example, CB group 2 channel 5 is bit 4 of 0x3D45.
bool ChannelBit(const RadioImage& image, int mode, int group, int n) {
    return (image[(mode ? 0x3D80 : 0x3D40) + (group - 1) * 5 + (n - 1) / 8] >> ((n - 1) % 8)) & 1;
}

// Appends at the next free slot whatever the channel number, so slot order and number order can
// differ. The record is reset first, and both frequencies get the same text.
ChannelRec& Add(Codeplug& cp, int mode, int group, int chNo, const char* fre) {
    const int slot = ++cp.RadioSet.ChCount[mode][group];
    ChannelRec& ch = cp.ChInfo(mode, slot, group);
    ch = ChannelRec{};
    ch.ChNo = static_cast<Int>(chNo);
    ch.ChValid = 1;
    ch.RxFre = fre;
    ch.TxFre = fre;
    return ch;
}

// The sample codeplug with groups of every size (empty, full, numbers with a gap in the middle)
// and the options at the top of their lists, where a field too narrow for its values shows.
Codeplug Rich() {
    Codeplug cp;
    test::FillSample(cp, {0, test::SampleGroups::Varied});
    RadioSetRec& rs = cp.RadioSet;
    OptFeatureRec& o = rs.Opt;
    o.WorkModeValid = 2;
    o.CurCBGroup = 7;
    o.CurHFGroup = 12;
    o.CurWeatherCh = 31;
    o.ShowSqlLevel = 1, o.ShowMicLevel = 1, o.ShowPowerLevel = 1, o.AsqEnable = 1;
    o.SwrProtect = 1, o.ShowVswrOnTx = 1, o.PublicHiCut = 1;
    o.MonLevel = 32, o.WeatherSqlLevel = 9, o.TotTime = 20, o.PublicRogerTone = 8;
    o.BattProtMax = 168, o.BattProtMin = 97, o.SwrMax = 160;
    o.TvSignalHold = 1, o.PublicFlag = 1;
    rs.VoxLevel = 9, rs.VoxTime = 8, rs.RxComp = 1, rs.TxGate = 1, rs.MicType = 1, rs.RxNr = 5;
    rs.TxNr = 4, rs.EchoEnable = 1, rs.EchoVol = 31, rs.EchoTime = 30, rs.FinMode = 3;
    rs.OptSpare1 = 77, rs.OptSpare2 = 88;
    rs.WxAlert = 1, rs.DimLevel = 2, rs.TxNpc = 1, rs.BeepLevel = 5, rs.ScanMode = 1;
    rs.FinStep = 1;
    return cp;
}

// The bytes that unpacking and packing again must leave exactly as they were.
void ExpectSameImage(const RadioImage& got, const RadioImage& want) {
    // The ASSERT stops at the first differing address and prints it in hex. A fatal failure leaves
    // only this helper, so callers in loops test HasFatalFailure.
    for (int a = 0; a < kImageSize; ++a) ASSERT_EQ(got[a], want[a]) << "at 0x" << std::hex << a;
}

}  // namespace

TEST(ImageTest, ClearImagePatternAndEuUkByte) {
    RadioImage image;
    // Pre-filling with 0x5A proves ClearImage writes every byte.
    image.fill(0x5A);
    ClearImage(image);
    for (int a = 0; a < kImageSize; ++a)
        ASSERT_EQ(image[a], (a >= 0x3D00 && a <= 0x3DFF) ? 0x00 : 0xFF) << a;

    // The EU/UK byte at 0x3F30 is returned as it stands: 0, 1 or 0x80.
    EXPECT_EQ(EuUkPlansByte(image), 0);
    image[0x3F30] = 0x01;
    EXPECT_EQ(EuUkPlansByte(image), 1);
    image[0x3F30] = 0x80;
    EXPECT_EQ(EuUkPlansByte(image), 0x80);

    // Packing never writes the EU/UK byte nor the bytes past the option block.
    Codeplug cp = Rich();
    const RadioImage packed = Packed(cp);
    // After packing, everything from 0x3F1C to the end is still 0xFF, including 0x3F30, and so is
    // 0x3F07 inside the option block.
    for (int a = 0x3F1C; a < kImageSize; ++a) ASSERT_EQ(packed[a], 0xFF) << a;
    EXPECT_EQ(packed[0x3F07], 0xFF);
}

TEST(ImageTest, ChannelSlotGoldenBytes) {
    Codeplug cp;
    // Emptying the group first makes Add use slot 1.
    cp.RadioSet.ChCount[0][2] = 0;
    // Table slot 1 holds channel number 5: it goes to number 5's address, not slot 1's.
    ChannelRec& ch = Add(cp, 0, 2, 5, "2712500 ");
    ch.RxCtcIdx = 12, ch.TxCtcIdx = 23, ch.RxDcsIdx = 45, ch.TxDcsIdx = 103;
    ch.BusyOn = 1, ch.HiCutOn = 0, ch.RepShift = 2, ch.PublicOn = 1;
    ch.RbTone = 3, ch.RxCdtType = 2, ch.TxCdtType = 1;
    Add(cp, 1, 12, 40, "29695000").HiCutOn = 1;

    const RadioImage image = Packed(cp);
    // "2712500 " packs as BCD 27 12 50 00, with the trailing space as a zero digit. Bytes 5 to 8
    // are the four tone indexes and byte 12 is RbTone. Byte 11 is 0x01 busy + 0x08 shift 2 + 0x80
    // public = 0x89, and byte 13 is 0x02 receive type 2 + 0x04 transmit type 1 = 0x06.
    EXPECT_EQ(Bytes(image, 0x02C0, 16),
              (std::vector<int>{0x27, 0x12, 0x50, 0x00, 0xFF, 12, 23, 45, 103, 0xFF, 0xFF, 0x89, 3,
                                0x06, 0xFF, 0xFF}));
    EXPECT_EQ(image[0x3D45], 0x10);  // bit 4 = channel 5 of CB group 2
    // HF group 12 channel 40 fills the last record of the channel area, and its HiCut is bit 1 of
    // byte 11.
    EXPECT_EQ(Bytes(image, 0x3BF0, 4), (std::vector<int>{0x29, 0x69, 0x50, 0x00}));
    EXPECT_EQ(image[0x3BF0 + 11], 0x02);
    EXPECT_EQ(image[0x3DBB], 0x80);  // channel 40 of HF group 12
    // Slot 1's own address stays cleared, since placement goes by channel number.
    EXPECT_EQ(Bytes(image, ChannelAddr(0, 2, 1), 16), std::vector<int>(16, 0xFF));

    Codeplug back;
    UnpackImage(back, image);
    ASSERT_EQ(back.RadioSet.ChCount[0][2], 1);
    const ChannelRec& r = back.ChInfo(0, 1, 2);
    EXPECT_EQ(r.ChNo, 5);
    EXPECT_EQ(r.ChValid, 1);
    // The space packed as a zero comes back as the digit 0.
    EXPECT_EQ(r.RxFre.raw(), QStringLiteral("27125000"));
    EXPECT_EQ(std::vector<int>({r.RxCtcIdx, r.TxCtcIdx, r.RxDcsIdx, r.TxDcsIdx, r.BusyOn, r.HiCutOn,
                                r.RepShift, r.PublicOn, r.RbTone, r.RxCdtType, r.TxCdtType}),
              (std::vector<int>{12, 23, 45, 103, 1, 0, 2, 1, 3, 2, 1}));
}

TEST(ImageTest, ChannelAttributeBits) {
    struct Case {
        Int ChannelRec::*field;
        Int value;
        int offset;
        int byte;
        int readBack;
    } cases[] = {
        {&ChannelRec::BusyOn, 1, 11, 0x01, 1},
        {&ChannelRec::HiCutOn, 1, 11, 0x02, 1},
        {&ChannelRec::RepShift, 1, 11, 0x04, 1},
        {&ChannelRec::RepShift, 2, 11, 0x08, 2},
        {&ChannelRec::PublicOn, 1, 11, 0x80, 1},
        {&ChannelRec::RxCdtType, 1, 13, 0x01, 1},
        {&ChannelRec::RxCdtType, 2, 13, 0x02, 2},
        {&ChannelRec::TxCdtType, 1, 13, 0x04, 1},
        {&ChannelRec::TxCdtType, 2, 13, 0x08, 2},
        // Out-of-range values keep to their own bits and bytes.
        {&ChannelRec::BusyOn, 3, 11, 0x01, 1},
        {&ChannelRec::RepShift, 7, 11, 0x0C, 3},
        {&ChannelRec::TxCdtType, -1, 13, 0x0C, 3},
        {&ChannelRec::RxCtcIdx, 300, 5, 0x2C, 0x2C},
        {&ChannelRec::TxDcsIdx, -1, 8, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        Codeplug cp;
        cp.RadioSet.ChCount[1][4] = 0;
        Add(cp, 1, 4, 9, "28015000").*c.field = c.value;
        const RadioImage image = Packed(cp);
        const int d = ChannelAddr(1, 4, 9);
        // Baseline record for "28015000" with every index and flag at zero; each case changes one
        // byte of it.
        std::vector<int> want = {0x28, 0x01, 0x50, 0x00, 0xFF, 0, 0,    0,
                                 0,    0xFF, 0xFF, 0,    0,    0, 0xFF, 0xFF};
        want[c.offset] = c.byte;
        EXPECT_EQ(Bytes(image, d, 16), want) << c.offset << " " << c.value;

        // Reading takes the bits back; bits 4-6 of d+11 are ignored.
        RadioImage noisy = image;
        // Bits 4 to 6 of byte 11 belong to no field, so setting them must change no field on
        // reading.
        noisy[d + 11] |= 0x70;
        Codeplug back;
        UnpackImage(back, noisy);
        EXPECT_EQ(back.ChInfo(1, 1, 4).*c.field, c.readBack) << c.offset << " " << c.value;
        // Repacking the noisy read gives the clean bytes, so the noise bits are not carried over.
        EXPECT_EQ(Bytes(Packed(back), d, 16), want);
    }
}

TEST(ImageTest, ChannelsWithoutUsableFrequencyOrNumber) {
    Codeplug cp;
    // Emptying every CB group leaves only the channels added here.
    for (int g = 1; g <= kGroups; ++g) cp.RadioSet.ChCount[0][g] = 0;
    Add(cp, 0, 1, 1, "        ");  // empty
    Add(cp, 0, 1, 2, "FFFFFFFF");
    Add(cp, 0, 1, 3, "27.125");  // not digits
    Add(cp, 0, 1, 4, "");        // set below
    Add(cp, 0, 1, 0, "27000000");
    Add(cp, 0, 1, 41, "27000000");
    Add(cp, 0, 1, -3, "27000000");
    // Cut at the character 0, then padded with zeros.
    cp.ChInfo(0, 4, 1).RxFre.set(
        QByteArray("2705\0"
                   "999",
                   8));
    const RadioImage image = Packed(cp);

    // Channels 1 to 3 have unusable frequencies: their frequency bytes stay 0xFF, yet their valid
    // bits are set.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Bytes(image, ChannelAddr(0, 1, n), 4), std::vector<int>(4, 0xFF)) << n;
        EXPECT_TRUE(ChannelBit(image, 0, 1, n)) << n;
    }
    EXPECT_EQ(Bytes(image, ChannelAddr(0, 1, 4), 4), (std::vector<int>{0x27, 0x05, 0x00, 0x00}));
    // 0x0F means channels 1 to 4 are valid in group 1.
    EXPECT_EQ(image[0x3D40], 0x0F);
    // Bad numbers write nothing anywhere: the rest of the channel area stays cleared.
    for (int a = ChannelAddr(0, 1, 5); a < 0x3C00; ++a) ASSERT_EQ(image[a], 0xFF) << a;
    // The five bytes just before the CB bit table stay zero, so channel numbers 0 and -3 reach no
    // bit byte.
    EXPECT_EQ(Bytes(image, 0x3D3B, 5), std::vector<int>(5, 0));
    EXPECT_EQ(Bytes(image, 0x3D45, 0x3DBC - 0x3D45), std::vector<int>(0x3DBC - 0x3D45, 0));

    // Reading drops channels whose frequency is not a number; the next one takes the slot.
    RadioImage radio = image;
    // A nibble of 0x0A is not a decimal digit, so channel 4 can no longer be read.
    radio[ChannelAddr(0, 1, 4) + 2] = 0x0A;  // hex digit A
    radio[0x3D40] |= 0x20;                   // channel 6 valid
    for (int i = 0; i < 4; ++i) radio[ChannelAddr(0, 1, 6) + i] = 0x99;
    Codeplug back;
    UnpackImage(back, radio);
    // The 0xFF frequencies of channels 1 to 3 and the broken channel 4 are all dropped on reading,
    // which leaves channel 6 alone in slot 1.
    ASSERT_EQ(back.RadioSet.ChCount[0][1], 1);
    EXPECT_EQ(back.ChInfo(0, 1, 1).ChNo, 6);
    EXPECT_EQ(back.ChInfo(0, 1, 1).RxFre.raw(), QStringLiteral("99999999"));
}

TEST(ImageTest, WeatherChannels) {
    Codeplug cp;
    TVChannelRec* wx = cp.RadioSet.TVCh;
    // The fields are Valid, Fre, Flag0 and Wide, as the read-back checks show.
    wx[1] = {1, 162.55, 0, 1};
    wx[2] = {2, 162.4, 1, 1};  // Valid other than 1: not sent
    wx[9] = {1, 0.00001, 1, 0};
    wx[30] = {1, 1000.0, 1, 1};  // nine digits do not fit
    wx[31] = {1, -1.0, 0, 0};
    wx[32] = {1, std::numeric_limits<double>::quiet_NaN(), 0, 0};
    const RadioImage image = Packed(cp);

    // The frequency goes out as 100000 times the MHz value, in 8 BCD digits with the low byte
    // first: 162.55 gives "16255000", stored as 00 50 25 16. Byte 4 holds Flag0 in bit 0 and Wide
    // in bit 1.
    EXPECT_EQ(Bytes(image, 0x3C00, 8),
              (std::vector<int>{0x00, 0x50, 0x25, 0x16, 0x02, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(image, 0x3C08, 8), std::vector<int>(8, 0xFF));
    EXPECT_EQ(Bytes(image, 0x3C40, 5), (std::vector<int>{0x01, 0x00, 0x00, 0x00, 0x01}));
    for (int j = 30; j <= 32; ++j)
        EXPECT_EQ(Bytes(image, 0x3C00 + (j - 1) * 8, 4), std::vector<int>(4, 0xFF)) << j;
    // The valid bits start at 0x3D09: channel 1, channel 9, and channels 30 to 32 (0xE0). Those
    // three get their bit even though their frequency bytes stay 0xFF.
    EXPECT_EQ(Bytes(image, 0x3D09, 4), (std::vector<int>{0x01, 0x01, 0x00, 0xE0}));

    Codeplug back;
    // The preset Fre and Flag0 show what a cleared valid bit leaves untouched.
    back.RadioSet.TVCh[2] = {1, 140.0, 1, 0};
    UnpackImage(back, image);
    const TVChannelRec* r = back.RadioSet.TVCh;
    EXPECT_EQ(r[1].Valid, 1);
    EXPECT_DOUBLE_EQ(r[1].Fre, 162.55);
    EXPECT_EQ(r[1].Flag0, 0);
    EXPECT_EQ(r[1].Wide, 1);
    EXPECT_DOUBLE_EQ(r[9].Fre, 0.00001);
    // A clear bit keeps the other fields; a set bit without a frequency clears Valid.
    EXPECT_EQ(r[2].Valid, 0);
    EXPECT_DOUBLE_EQ(r[2].Fre, 140.0);
    EXPECT_EQ(r[2].Flag0, 1);
    for (int j = 30; j <= 32; ++j) EXPECT_EQ(r[j].Valid, 0) << j;
}

TEST(ImageTest, GroupValidAndWorkChannels) {
    Codeplug cp;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g) {
            cp.RadioSet.ChCount[m][g] = 0;
            cp.RadioSet.Opt.GroupValid[m][g] = 1;
            // Every group's work channel is set to its own group number.
            cp.RadioSet.Opt.GroupWorkCh[m][g] = static_cast<Int>(g);
        }
    Add(cp, 0, 1, 1, "27000000");
    Add(cp, 0, 9, 1, "27000000");
    Add(cp, 1, 12, 1, "28000000");
    cp.RadioSet.Opt.GroupWorkCh[0][2] = 0;
    const RadioImage image = Packed(cp);

    // Group valid bits go out only for groups with a channel: CB groups 1 and 9 and HF group 12
    // (bit 3 of 0x3D05).
    EXPECT_EQ(Bytes(image, 0x3D02, 4), (std::vector<int>{0x01, 0x01, 0x00, 0x08}));
    EXPECT_EQ(cp.RadioSet.Opt.GroupValid[0][1], 1);
    // PackImage has cleared GroupValid in the codeplug for groups without a packed channel.
    EXPECT_EQ(cp.RadioSet.Opt.GroupValid[0][2], 0);  // written back into the codeplug
    EXPECT_EQ(cp.RadioSet.Opt.GroupValid[1][11], 0);
    EXPECT_EQ(cp.RadioSet.Opt.GroupValid[1][12], 1);
    EXPECT_EQ(image[0x3D10], 0);
    // Work channels are written one lower, from 0x3D10 for CB and 0x3D20 for HF: group 1's channel
    // 1 becomes 0 and group 12's channel 12 becomes 11. A work channel of 0 is also written as 0.
    EXPECT_EQ(image[0x3D11], 0);  // work channel 0 goes out as 0
    EXPECT_EQ(image[0x3D1B], 11);
    EXPECT_EQ(image[0x3D2B], 11);

    Codeplug back;
    UnpackImage(back, image);
    EXPECT_EQ(back.RadioSet.Opt.GroupWorkCh[0][2], 1);  // ... and comes back as 1
    EXPECT_EQ(back.RadioSet.Opt.GroupWorkCh[1][12], 12);
    EXPECT_EQ(back.RadioSet.Opt.GroupValid[0][9], 1);
    EXPECT_EQ(back.RadioSet.Opt.GroupValid[0][10], 0);
}

// A group's valid bit goes out only when a channel of the group was packed, whatever a
// damaged GroupValid says.
TEST(ImageTest, GroupValidBitNeedsAPackedChannel) {
    // Group 3's bit is bit 2 of 0x3D02. A channel numbered 0 or 41 is not packed, so it does not
    // count as a channel of the group.
    const struct {
        const char* name;
        int groupValid;
        bool withChannel;
        int chNo;
        bool bit;
    } cases[] = {
        {"valid with a channel", 1, true, 7, true},
        {"damaged flag, no channel", 3, false, 0, false},
        {"damaged flag, a channel", 201, true, 7, true},
        {"channel number 0", 1, true, 0, false},
        {"channel number 41", 1, true, 41, false},
        {"switched off", 0, true, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Codeplug cp;
        for (int m = 0; m < kModes; ++m)
            for (int g = 1; g <= kGroups; ++g) {
                cp.RadioSet.ChCount[m][g] = 0;
                cp.RadioSet.Opt.GroupValid[m][g] = 0;
            }
        cp.RadioSet.Opt.GroupValid[0][3] = Int(c.groupValid);
        if (c.withChannel) Add(cp, 0, 3, c.chNo, "27000000");
        const RadioImage image = Packed(cp);
        // Only group 3 may set a bit. 0x3D03 holds groups 9 and up, so it must stay clear in every
        // case.
        EXPECT_EQ(image[0x3D02], c.bit ? 0x04 : 0x00);
        EXPECT_EQ(image[0x3D03], 0x00);
    }
}

TEST(ImageTest, OptionBytesGolden) {
    Codeplug cp = Rich();
    const RadioImage image = Packed(cp);
    EXPECT_EQ(Bytes(image, 0x3D00, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(Bytes(image, 0x3D06, 3), (std::vector<int>{6, 11, 31}));
    // 0x3F00 is 0xD5, the sum of ShowSqlLevel (1), ShowMicLevel (4), ShowPowerLevel (16),
    // AsqEnable (64) and SwrProtect (128). Bytes 0x3F08 to 0x3F0A carry BattProtMax, BattProtMin
    // and SwrMax, and 0x3F07 stays 0xFF.
    EXPECT_EQ(Bytes(image, 0x3F00, 0x1C),
              (std::vector<int>{0xD5, 32, 9, 20, 0x04, 0x02, 8,  0xFF, 168, 97, 160, 9, 8, 1,
                                1,    1,  5, 4,  1,    31,   30, 3,    1,   2,  1,   5, 1, 1}));

    // Each option bit and public bit on its own.
    Int OptFeatureRec::*const bits0[] = {
        &OptFeatureRec::ShowSqlLevel,  &OptFeatureRec::ShowVolLevel,   &OptFeatureRec::ShowMicLevel,
        &OptFeatureRec::ExtensionBand, &OptFeatureRec::ShowPowerLevel, &OptFeatureRec::BeepTone,
        &OptFeatureRec::AsqEnable,     &OptFeatureRec::SwrProtect};
    // Option b sets exactly bit b of 0x3F00 and reads back as 1.
    for (int b = 0; b < 8; ++b) {
        Codeplug one;
        one.RadioSet.Opt.*bits0[b] = 1;
        EXPECT_EQ(Packed(one)[0x3F00], 1 << b) << b;
        Codeplug back;
        UnpackImage(back, Packed(one));
        EXPECT_EQ(back.RadioSet.Opt.*bits0[b], 1) << b;
    }
    Codeplug pub;
    pub.RadioSet.Opt.PublicBusy = 1;
    EXPECT_EQ(Packed(pub)[0x3F05], 0x01);
}

TEST(ImageTest, RogerToneLayout) {
    Codeplug cp = Rich();
    const RadioImage image = Packed(cp);
    // Each tone takes 30 bytes: the repeat count, the interval, 14 frequency codes, then 14 time
    // codes. Two tones fill one 64-byte block, so tone 3 starts at 0x3E40 and tone 8 at 0x3EC0 +
    // 0x1E.
    const struct { int tone, addr; } tones[] = {{1, 0x3E00}, {2, 0x3E1E}, {3, 0x3E40}, {8, 0x3EDE}};
    for (const auto& t : tones) {
        const RBToneRec& r = cp.RadioSet.RBTone[t.tone];
        EXPECT_EQ(image[t.addr], r.RepeatCount) << t.tone;
        EXPECT_EQ(image[t.addr + 1], r.IntervalCode) << t.tone;
        EXPECT_EQ(image[t.addr + 2], r.Step[1].FreCode) << t.tone;
        EXPECT_EQ(image[t.addr + 15], r.Step[14].FreCode) << t.tone;
        EXPECT_EQ(image[t.addr + 16], r.Step[1].TimeCode) << t.tone;
        EXPECT_EQ(image[t.addr + 29], r.Step[14].TimeCode) << t.tone;
    }
    // The gap after each pair of tones is not written.
    EXPECT_EQ(Bytes(image, 0x3E3C, 4), std::vector<int>(4, 0xFF));
    EXPECT_EQ(Bytes(image, 0x3EFC, 4), std::vector<int>(4, 0xFF));
}

TEST(ImageTest, RoundTripKeepsRadioAndNonRadioFields) {
    Codeplug cp = Rich();
    const RadioImage image = Packed(cp);

    // The receiving codeplug holds other values in every field the radio does not store.
    Codeplug back;
    // Every field seeded here is either absent from the image or left unread, so each one must
    // survive UnpackImage.
    RadioSetRec& b = back.RadioSet;
    b.CurGroup[0] = 4, b.CurGroup[1] = 9;
    b.CurCh[1][5] = 17;
    b.Ident.Sign = "OTHER";
    b.Ident.IdCode = 5;
    b.Opt.TvSignalHold = 0, b.Opt.PublicFlag = 0;
    b.Opt.BattProtMin = 101, b.Opt.BattProtMax = 150, b.Opt.SwrMax = 30;
    b.OptSpare1 = 1, b.OptSpare2 = 2;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= kSlots; ++s) back.ChInfo(m, s, g).TxFre = "KEEP";
    UnpackImage(back, image);

    const RadioSetRec& a = cp.RadioSet;
    // Unpacking also sets the band range text and limits, and EuUkPlansEnabled, which is 0 here.
    EXPECT_EQ(back.BandRangeText, QStringLiteral("28.0000 - 29.6950 MHz"));
    EXPECT_DOUBLE_EQ(back.BandLowFre, 28.0);
    EXPECT_DOUBLE_EQ(back.BandHighFre, 29.695);
    EXPECT_EQ(back.EuUkPlansEnabled, 0);
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            ASSERT_EQ(b.ChCount[m][g], a.ChCount[m][g]) << m << " " << g;
            EXPECT_EQ(b.Opt.GroupValid[m][g], a.Opt.GroupValid[m][g]) << m << " " << g;
            // The radio keeps no work channel 0: an empty group's reads back as 1.
            EXPECT_EQ(b.Opt.GroupWorkCh[m][g], std::max<int>(a.Opt.GroupWorkCh[m][g], 1))
                << m << " " << g;
            for (int s = 1; s <= a.ChCount[m][g]; ++s) {
                const ChannelRec& x = cp.ChInfo(m, s, g);
                const ChannelRec& y = back.ChInfo(m, s, g);
                SCOPED_TRACE(testing::Message() << m << "/" << g << "/" << s);
                EXPECT_EQ(y.ChNo, x.ChNo);
                EXPECT_EQ(y.ChValid, 1);
                EXPECT_EQ(y.RxFre, x.RxFre);
                // TxFre is not in the image. The raw form pads "KEEP" to eight characters.
                EXPECT_EQ(y.TxFre.raw(), QStringLiteral("KEEP    "));
                EXPECT_EQ(std::vector<int>({y.RxCtcIdx, y.TxCtcIdx, y.RxDcsIdx, y.TxDcsIdx,
                                            y.PublicOn, y.BusyOn, y.HiCutOn, y.RepShift,
                                            y.RxCdtType, y.TxCdtType, y.RbTone}),
                          std::vector<int>({x.RxCtcIdx, x.TxCtcIdx, x.RxDcsIdx, x.TxDcsIdx,
                                            x.PublicOn, x.BusyOn, x.HiCutOn, x.RepShift,
                                            x.RxCdtType, x.TxCdtType, x.RbTone}));
            }
        }
    }
    for (int j = 1; j <= kWeatherChannels; ++j) {
        EXPECT_EQ(b.TVCh[j].Valid, a.TVCh[j].Valid) << j;
        // Frequency and flags are compared only for valid weather channels, since an invalid one's
        // bytes are not written.
        if (a.TVCh[j].Valid != 1) continue;
        EXPECT_DOUBLE_EQ(b.TVCh[j].Fre, a.TVCh[j].Fre) << j;
        EXPECT_EQ(b.TVCh[j].Flag0, a.TVCh[j].Flag0) << j;
        EXPECT_EQ(b.TVCh[j].Wide, a.TVCh[j].Wide) << j;
    }
    for (int t = 1; t <= kRogerTones; ++t) {
        EXPECT_EQ(b.RBTone[t].RepeatCount, a.RBTone[t].RepeatCount);
        EXPECT_EQ(b.RBTone[t].IntervalCode, a.RBTone[t].IntervalCode);
        for (int i = 1; i <= kToneSteps; ++i) {
            EXPECT_EQ(b.RBTone[t].Step[i].FreCode, a.RBTone[t].Step[i].FreCode);
            EXPECT_EQ(b.RBTone[t].Step[i].TimeCode, a.RBTone[t].Step[i].TimeCode);
        }
    }
    const OptFeatureRec& ao = a.Opt;
    const OptFeatureRec& bo = b.Opt;
    EXPECT_EQ(std::vector<int>(
                  {b.WorkMode,       bo.WorkModeValid, bo.CurCBGroup,      bo.CurHFGroup,
                   bo.CurWeatherCh,  bo.ShowSqlLevel,  bo.ShowVolLevel,    bo.ShowMicLevel,
                   bo.ExtensionBand, bo.BeepTone,      bo.AsqEnable,       bo.SwrProtect,
                   bo.ShowVswrOnTx,  bo.MonLevel,      bo.WeatherSqlLevel, bo.TotTime,
                   bo.PublicBusy,    bo.PublicHiCut,   bo.PublicRogerTone, bo.ShowPowerLevel}),
              std::vector<int>(
                  {a.WorkMode,       ao.WorkModeValid, ao.CurCBGroup,      ao.CurHFGroup,
                   ao.CurWeatherCh,  ao.ShowSqlLevel,  ao.ShowVolLevel,    ao.ShowMicLevel,
                   ao.ExtensionBand, ao.BeepTone,      ao.AsqEnable,       ao.SwrProtect,
                   ao.ShowVswrOnTx,  ao.MonLevel,      ao.WeatherSqlLevel, ao.TotTime,
                   ao.PublicBusy,    ao.PublicHiCut,   ao.PublicRogerTone, ao.ShowPowerLevel}));
    EXPECT_EQ(std::vector<int>({b.VoxLevel, b.VoxTime, b.RxComp, b.TxGate, b.MicType, b.RxNr,
                                b.TxNr, b.EchoEnable, b.EchoVol, b.EchoTime, b.FinMode, b.WxAlert,
                                b.DimLevel, b.TxNpc, b.BeepLevel, b.ScanMode, b.FinStep}),
              std::vector<int>({a.VoxLevel, a.VoxTime, a.RxComp, a.TxGate, a.MicType, a.RxNr,
                                a.TxNr, a.EchoEnable, a.EchoVol, a.EchoTime, a.FinMode, a.WxAlert,
                                a.DimLevel, a.TxNpc, a.BeepLevel, a.ScanMode, a.FinStep}));
    // Untouched by a read.
    EXPECT_EQ(std::vector<int>({b.CurGroup[0], b.CurGroup[1], b.CurCh[1][5], b.Ident.IdCode,
                                bo.TvSignalHold, bo.PublicFlag, bo.BattProtMin, bo.BattProtMax,
                                bo.SwrMax, b.OptSpare1, b.OptSpare2}),
              std::vector<int>({4, 9, 17, 5, 0, 0, 101, 150, 30, 1, 2}));
    EXPECT_EQ(b.Ident.Sign.raw(), QStringLiteral("OTHER  "));
}

TEST(ImageTest, ReadThenWriteSendsBackEveryMappedByte) {
    Codeplug cp = Rich();
    const RadioImage written = Packed(cp);

    // A radio's image also holds bytes the program does not map: noise there, and in the slots
    // of channels that are not valid, must neither survive nor disturb anything else.
    RadioImage radio = written;
    // The fixed seed makes the noise the same on every run.
    std::mt19937 rng(7);
    auto noise = [&](int addr) { radio[addr] = static_cast<std::uint8_t>(rng()); };
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int n = 1; n <= kSlots; ++n) {
                const int d = ChannelAddr(m, g, n);
                if (!ChannelBit(written, m, g, n)) {
                    for (int i = 0; i < 16; ++i) noise(d + i);
                    continue;
                }
                // Bytes 4, 9, 10, 14 and 15 of a valid record and the high nibble of byte 13 map
                // to no field.
                for (int i : {4, 9, 10, 14, 15}) noise(d + i);
                radio[d + 11] |= 0x70;
                radio[d + 13] |= 0xF0;
            }
    // A valid weather channel gets noise in bytes 5 to 7 and an invalid one in all 8.
    for (int j = 1; j <= kWeatherChannels; ++j)
        for (int i = (written[0x3D09 + (j - 1) / 8] >> ((j - 1) % 8)) & 1 ? 5 : 0; i < 8; ++i)
            noise(0x3C00 + (j - 1) * 8 + i);
    for (int a : {0x3D0D, 0x3D2C, 0x3D3F, 0x3D7C, 0x3DBC, 0x3DFF, 0x3E3C, 0x3EFF, 0x3F07, 0x3F1C,
                  0x3F30, 0x3FFF})
        noise(a);
    // The upper nibbles of 0x3D03 and 0x3D05 are the valid bits of groups 13 to 16.
    radio[0x3D03] |= 0xF0;  // group-valid bits of groups 13..16
    radio[0x3D05] |= 0xF0;
    // Only bit 2 of 0x3F04 and bits 0 and 1 of 0x3F05 are mapped; the noise sets every other bit.
    radio[0x3F04] |= 0xFB;
    radio[0x3F05] |= 0xFC;

    Codeplug back;
    // These values are packed but not read, so the test gives them Rich's values to let the
    // repacked image match.
    back.RadioSet.Opt.BattProtMax = 168;  // sent from the codeplug, never read
    back.RadioSet.Opt.BattProtMin = 97;
    back.RadioSet.Opt.SwrMax = 160;
    UnpackImage(back, radio);
    ExpectSameImage(Packed(back), written);
}

TEST(ImageTest, RandomImagesAndDamagedCodeplugsNeverBreakTheCodec) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        RadioImage radio;
        // Every third round uses a fully random image. The others mangle 50 to 350 bytes of Rich's
        // image.
        if (round % 3 == 0) {
            for (auto& v : radio) v = static_cast<std::uint8_t>(byte(rng));
        } else {
            // Mostly plausible: BCD frequencies and a few mangled bytes.
            Codeplug rich = Rich();
            radio = Packed(rich);
            for (int k = 0; k < 50 * (round % 7 + 1); ++k)
                radio[rng() % kImageSize] = static_cast<std::uint8_t>(byte(rng));
        }
        Codeplug cp;
        UnpackImage(cp, radio);
        // After any read, each count lies between 0 and kSlots and channel numbers rise strictly
        // from slot to slot within 1..kSlots. No frequency text holds a space.
        for (int m = 0; m < kModes; ++m)
            for (int g = 1; g <= kGroups; ++g) {
                const int count = cp.RadioSet.ChCount[m][g];
                ASSERT_GE(count, 0);
                ASSERT_LE(count, kSlots);
                for (int s = 1; s <= count; ++s) {
                    const ChannelRec& ch = cp.ChInfo(m, s, g);
                    ASSERT_TRUE(ch.ChNo >= 1 && ch.ChNo <= kSlots);
                    ASSERT_TRUE(s == 1 || ch.ChNo > cp.ChInfo(m, s - 1, g).ChNo);
                    ASSERT_EQ(ch.RxFre.bytes().count(' '), 0);
                }
            }
        // A second pass through the radio changes nothing more.
        const RadioImage once = Packed(cp);
        Codeplug again;
        // Copying Opt carries the options that unpacking leaves unread, so the second pack starts
        // from the same values.
        again.RadioSet.Opt = cp.RadioSet.Opt;
        UnpackImage(again, once);
        ExpectSameImage(Packed(again), once);
        // A failed ASSERT inside ExpectSameImage ends only the helper, so this stops the rounds.
        if (HasFatalFailure()) return;

        // Damaged codeplug values (as a broken file could bring) pack without harm.
        Codeplug bad;
        for (int m = 0; m < kModes; ++m)
            for (int g = 1; g <= kGroups; ++g) {
                bad.RadioSet.ChCount[m][g] = static_cast<Int>(rng());
                bad.RadioSet.Opt.GroupValid[m][g] = static_cast<Int>(rng());
                bad.RadioSet.Opt.GroupWorkCh[m][g] = static_cast<Int>(rng());
                for (int s = 1; s <= kSlots; ++s) {
                    ChannelRec& ch = bad.ChInfo(m, s, g);
                    // Channel numbers range from -5 to 44, so some are invalid; frequencies have
                    // up to nine digits.
                    ch.ChNo = static_cast<Int>(static_cast<int>(rng() % 50) - 5);
                    ch.RxFre.set(QByteArray::number(rng() % 400000000));
                    ch.BusyOn = static_cast<Int>(rng());
                    ch.RepShift = static_cast<Int>(rng());
                    ch.RbTone = static_cast<Int>(rng());
                }
            }
        for (int j = 1; j <= kWeatherChannels; ++j)
            bad.RadioSet.TVCh[j] = {1, (double(rng()) - 2e9) / 1e3, Int(rng()), Int(rng())};
        const RadioImage packed = Packed(bad);
        // However damaged the values, nothing is written from 0x3F1C on, and the bytes 0x3DBC to
        // 0x3DFF after the HF bit table stay zero.
        for (int a = 0x3F1C; a < kImageSize; ++a) ASSERT_EQ(packed[a], 0xFF) << a;
        for (int a = 0x3DBC; a <= 0x3DFF; ++a) ASSERT_EQ(packed[a], 0x00) << a;
    }
}
