// The check that an image holds only values the radio's lists can hold, and the words its
// reasons are given in.
#include "editors/imagecheck_texts.h"
#include "editors/settings/optfeatures.h"
#include "model/defaults.h"
#include "model/imagecheck.h"
#include "samplecodeplug.h"

#include <gtest/gtest.h>

using namespace zelt;

namespace {

RadioImage PackedOf(Codeplug cp) {
    RadioImage image;
    ClearImage(image);
    PackImage(cp, image);
    return image;
}

RadioImage Sample(int seed, test::SampleGroups groups) {
    Codeplug cp;
    test::FillSample(cp, {seed, groups});
    return PackedOf(cp);
}

}  // namespace

// Whatever the program's own codeplugs pack to passes: a check that refused them would refuse
// the user's own backups.
TEST(ImageCheck, EveryImageTheProgramPacksPasses) {
    Codeplug defaults;
    FillBuiltInDefaults(defaults, QStringLiteral("20261214"));
    const RadioImage images[] = {
        PackedOf(defaults),
        Sample(0, test::SampleGroups::Few),
        Sample(3, test::SampleGroups::Varied),
        Sample(5, test::SampleGroups::Full),
    };
    for (const RadioImage& image : images) {
        int total = -1;
        const QList<ImageProblem> problems = CheckImageValues(image, 3, &total);
        EXPECT_EQ(total, 0);
        for (const ImageProblem& p : problems)
            ADD_FAILURE() << ImageProblemText(p, 1).toStdString();
    }
}

// One byte set to a value no list holds; the reason names the place, the field in the window's
// words, the value and what is allowed.
TEST(ImageCheck, EachFieldOutOfItsListIsNamed) {
    Codeplug cp;
    FillBuiltInDefaults(cp, QStringLiteral("20261214"));
    const RadioImage good = PackedOf(cp);
    // Channel 1 of CB group 2 and of HF group 1 are in use in the defaults.
    const int cbG2 = 0x0000 + 40 * 16, hfG1 = 0x1E00;
    struct Case {
        QList<QPair<int, int>> bytes;  // address, value
        const char* en;
    };
    const Case cases[] = {
        {{{0x3D00, 2}}, "Work mode: (2) (allowed: CB, HF)"},
        {{{0x3F01, 0}}, "Optional Features: MON 0 (allowed: 1 .. 32)"},
        {{{0x3F03, 21}}, "Optional Features: TOT (21) (allowed: OFF .. 600s)"},
        {{{0x3F0C, 9}}, "Optional Features: Vox Time (9) (allowed: 1 .. 9)"},
        {{{0x3D06, 12}}, "CB: work group 13 (allowed: 1 .. 12)"},
        {{{0x3D11, 40}}, "CB group 2: Work CHX 41 (allowed: 1 .. 40)"},
        {{{cbG2 + 5, 38}}, "CB group 2 channel 1: RXCDT CTCSS (38) (allowed: 67.0 .. 250.3)"},
        {{{hfG1 + 8, 104}}, "HF group 1 channel 1: TXCDT DCS (104) (allowed: D023N .. D754N)"},
        {{{cbG2 + 11, 0x0C}}, "CB group 2 channel 1: REP (3) (allowed: OFF, +, -)"},
        {{{cbG2 + 12, 9}}, "CB group 2 channel 1: Roger 9 (allowed: OFF, 1 .. 8)"},
        // 30.2 MHz lies in neither band; 29.9 MHz only in the CB band.
        {{{cbG2, 0x30}, {cbG2 + 1, 0x20}},
         "CB group 2 channel 1: Frequency 30.205000 MHz (allowed: 24.7150 - 30.1050 MHz)"},
        {{{hfG1, 0x29}, {hfG1 + 1, 0x90}},
         "HF group 1 channel 1: Frequency 29.905000 MHz (allowed: 28.0000 - 29.6950 MHz)"},
        {{{0x3C03, 0x17}, {0x3C02, 0x10}},
         "Weather Channel 1: Frequency 171.00000 (allowed: 144.00000 .. 170.00000)"},
        {{{0x3E00, 11}}, "Roger Beep 1: Recycle Times (11) (allowed: Off .. 10)"},
    };
    for (const Case& c : cases) {
        RadioImage image = good;
        for (const auto& [addr, value] : c.bytes) image[addr] = std::uint8_t(value);
        int total = 0;
        const QList<ImageProblem> problems = CheckImageValues(image, 3, &total);
        ASSERT_EQ(problems.size(), 1) << c.en;
        EXPECT_EQ(total, 1);
        EXPECT_EQ(ImageProblemText(problems[0], 1), QString::fromUtf8(c.en));
        EXPECT_FALSE(ImageProblemText(problems[0], 2).isEmpty());
    }
    RadioImage image = good;
    image[0x3F01] = 0;
    const QList<ImageProblem> mon = CheckImageValues(image);
    ASSERT_EQ(mon.size(), 1);
    EXPECT_EQ(ImageProblemText(mon[0], 2), QStringLiteral("可选功能：MON 0（允许：1 .. 32）"));
}

TEST(ImageCheck, ARandomImageGivesTheFirstFewOfItsReasons) {
    const RadioImage noise = test::RandomImage(16);
    int total = 0;
    const QList<ImageProblem> first = CheckImageValues(noise, 3, &total);
    ASSERT_EQ(first.size(), 3);
    EXPECT_GT(total, 3);
    const QStringList lines = ImageProblemLines(first, total, 1);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.last(), QStringLiteral("... and %1 more.").arg(total - 3));
}

// The ranges the check holds option features to are the option window's lists: a list that
// grows or shrinks without the check following shows here.
TEST(ImageCheck, OptionRangesAreTheOptionWindowsLists) {
    const Codeplug cp;
    for (const SettingRange& r : SettingRanges()) {
        RadioSetRec probe;
        const Int* field = r.setField ? &(probe.*r.setField) : &(probe.Opt.*r.optField);
        const OptControlDef* def = nullptr;
        for (const OptControlDef& d : OptControls())
            if (&d.field(probe) == field) def = &d;
        ASSERT_NE(def, nullptr);
        const QStringList entries = OptEntries(def->list, 1, cp);
        switch (def->kind) {
            case OptKind::Index:
                EXPECT_EQ(r.low, 0) << def->en;
                EXPECT_EQ(r.high, entries.size() - 1) << def->en;
                break;
            case OptKind::Number:
                EXPECT_EQ(QString::number(r.low), entries.first()) << def->en;
                EXPECT_EQ(QString::number(r.high), entries.last()) << def->en;
                break;
            case OptKind::NumberOrOff:  // Off, then the tones that are defined
                EXPECT_EQ(r.low, 0) << def->en;
                EXPECT_EQ(r.high, kRogerTones) << def->en;
                break;
            case OptKind::Tick:
                ADD_FAILURE() << def->en << " is a tick box";
        }
    }
    // Every list the radio stores in a byte is checked. Tick boxes and the public Busy and
    // HI-CUT (26, 27) are single bits; Public (25) is never sent.
    int stored = 0;
    for (const OptControlDef& d : OptControls())
        if (d.kind != OptKind::Tick && d.id != 25 && d.id != 26 && d.id != 27) ++stored;
    EXPECT_EQ(stored, SettingRanges().size());
}
