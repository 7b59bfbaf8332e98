/*
 * Unit tests for codeplug and band plan helpers: the identity block filled from the model sign and
 * read back, NUL cutting of fixed-width text, the copy of counted channels into the file buffers,
 * lookup by channel number, band names and ranges, and number parsing.
 */
#include "model/bandplan.h"
#include "model/codeplug.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace zelt;

TEST(CodeplugTest, RefreshIdentAndTakeModelSign) {
    Codeplug cp;
    cp.ModelSign = QStringLiteral("TAVOUL");
    // Per the expectations, Sign holds the six characters plus a trailing NUL (7 bytes) while
    // Sign2 holds just the six; TakeModelSign restores ModelSign from the block.
    cp.RefreshIdent();
    EXPECT_EQ(cp.RadioSet.Ident.Sign.bytes(), QByteArray("TAVOUL\0", 7));
    EXPECT_EQ(cp.RadioSet.Ident.Sign2.bytes(), QByteArray("TAVOUL"));
    EXPECT_EQ(cp.RadioSet.Ident.IdCode, 248);
    EXPECT_EQ(cp.RadioSet.Ident.BandIdx, 1);
    cp.ModelSign.clear();
    cp.TakeModelSign();
    EXPECT_EQ(cp.ModelSign, QStringLiteral("TAVOUL"));
}

TEST(CodeplugTest, CutAtNul) {
    EXPECT_EQ(CutAtNul(QStringLiteral("V100")), QStringLiteral("V100"));
    // Text stops at the first NUL and trailing spaces go too; "AB\0CD" shows that even non-space
    // text after the NUL is dropped.
    EXPECT_EQ(CutAtNul(QString::fromLatin1("V100\0  ", 7)), QStringLiteral("V100"));
    EXPECT_EQ(CutAtNul(QStringLiteral("271250 ")), QStringLiteral("271250"));
    EXPECT_EQ(CutAtNul(QString::fromLatin1("AB\0CD", 5)), QStringLiteral("AB"));
}

TEST(CodeplugTest, CopyBuffersSkipEmptyGroupsAndFindFirstMatch) {
    Codeplug cp;
    // Only mode 0 group 1 has a count (2), so only its slots are copied. FindChByNo returns the
    // first matching slot (1, though slot 2 also holds 7) and 0 when none matches.
    cp.RadioSet.ChCount[0][1] = 2;
    cp.ChInfo(0, 1, 1).ChNo = 7;
    cp.ChInfo(0, 2, 1).ChNo = 7;
    cp.ChInfo(0, 1, 2).ChNo = 9;  // group 2 has count 0: ignored
    cp.CopyToFileBuf();
    EXPECT_EQ(cp.FileChInfo(0, 1, 1).ChNo, 7);
    EXPECT_EQ(cp.FileChInfo(0, 1, 2).ChNo, 0);
    EXPECT_EQ(cp.FindChByNo(0, 1, 7), 1);
    EXPECT_EQ(cp.FindChByNo(0, 1, 9), 0);
    EXPECT_EQ(cp.FindChByNo(0, 2, 9), 0);
}

TEST(BandPlanTest, NamesRangesAndParsing) {
    EXPECT_EQ(BandName(1, 11), QStringLiteral("EU"));
    EXPECT_EQ(BandName(0, 11), QStringLiteral("H-E"));
    EXPECT_EQ(BandName(0, 13), QStringLiteral("A"));
    EXPECT_EQ(BandIndex(0, QStringLiteral("EU")), 0);
    EXPECT_EQ(BandIndex(1, QStringLiteral("UK")), 12);
    EXPECT_EQ(BandIndex(1, QStringLiteral("A")), 0);
    EXPECT_EQ(BandIdxOf(QString()), 1);
    EXPECT_EQ(BandIdxOf(QStringLiteral("24.7150 - 30.1050 MHz")), 0);
    // Each bound falls back alone: an empty text gives 100 to 500, and "x - 30 MHz" keeps the
    // default low of 100 but parses the high of 30.
    const struct {
        const char* text;
        double low, high;
    } cases[] = {{"24.7150 - 30.1050 MHz", 24.715, 30.105},
                 {"28.0000 - 29.6950 MHz", 28.0, 29.695},
                 {"", 100.0, 500.0},
                 {"x - 30 MHz", 100.0, 30.0},
                 {"24 - y MHz", 24.0, 500.0}};
    for (const auto& c : cases) {
        const BandLimits l = ParseBandRange(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(l.low, c.low) << c.text;
        EXPECT_DOUBLE_EQ(l.high, c.high) << c.text;
    }
    EXPECT_EQ(FileNameOf(QStringLiteral("C:\\data\\radio.dat")), QStringLiteral("radio.dat"));
    EXPECT_EQ(FileNameOf(QStringLiteral("/home/u/radio.dat")), QStringLiteral("radio.dat"));
    EXPECT_EQ(FileNameOf(QStringLiteral("new.dat")), QStringLiteral("new.dat"));
    // Surrounding spaces are trimmed, but a comma is not a decimal point, so "1,2" gives the
    // default.
    EXPECT_EQ(NumOrDefault(QStringLiteral(" 12 "), 3), 12);
    EXPECT_EQ(NumOrDefault(QStringLiteral("x"), 3), 3);
    EXPECT_EQ(NumOrDefault(QStringLiteral("1,2"), 3), 3);
    EXPECT_FALSE(IsNumeric(QStringLiteral("27,125")));
    EXPECT_TRUE(IsNumeric(QStringLiteral(" 27.125 ")));
}

TEST(CodeplugTest, NonFiniteTextsAreNotNumbers) {
    // NaN, infinity and "1e999", which overflows, are all refused and leave the output alone.
    for (const char* text : {"nan", "NaN", "-nan", "inf", "-inf", "+INF", "infinity", "1e999"}) {
        SCOPED_TRACE(text);
        double v = 42.0;
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(text), &v));
        EXPECT_EQ(v, 42.0);  // the value is left alone
        EXPECT_EQ(NumOrDefault(QString::fromLatin1(text), 7), 7);
    }
    double v = 0;
    EXPECT_TRUE(IsNumeric(QStringLiteral("-1e3"), &v));
    EXPECT_EQ(v, -1000.0);
}
