// Frequency texts: stored and display forms, the entry check against the band limits, the
// five-decimal rounding and the entry box's key filter.
#include "app/appstate.h"
#include "model/frequency.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

// The fixture points the app's prompter at a scripted one, so any message a frequency function
// raises is recorded in prompter.shown rather than shown as a dialog.
class FrequencyTest : public ::testing::Test {
  protected:
    FrequencyTest() { app.prompter = &prompter; }
    // The expected warnings below give the limits: mode 0 allows 24.715 to 30.105 MHz and mode 1
    // allows 28 to 29.695 MHz.
    void setMode(int mode) { app.doc.cp.SetBandRange(mode); }
    test::ScriptedPrompter prompter;
    AppState app;
};

TEST_F(FrequencyTest, StoredTextsShowWithFiveDecimals) {
    setMode(0);
    struct Case {
        QString stored, shown;
    };
    // Stored forms of 7 or 8 digits and the short "27125" all read as MHz with two integer digits.
    // "27123455" is 27.123455, which rounds up to 27.12346, while "27123454" keeps 27.12345.
    // FFFFFFFF, empty, blank and NUL-filled texts show as an empty text.
    const Case cases[] = {
        {QStringLiteral("2712500 "), QStringLiteral("27.12500")},  // editor's 7-digit form
        {QStringLiteral("28015000"), QStringLiteral("28.01500")},  // default / radio form
        {QStringLiteral("27125"), QStringLiteral("27.12500")},
        {QStringLiteral("27123455"), QStringLiteral("27.12346")},  // half rounds away from 0
        {QStringLiteral("27123454"), QStringLiteral("27.12345")},
        {QStringLiteral("FFFFFFFF"), QString()},
        {QString(), QString()},
        {QStringLiteral("        "), QString()},
        {QString(8, QChar(0)), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreStrToShow(app.doc.cp, app.user(), c.stored), c.shown)
            << c.stored.toStdString();
    // None of the cases raises a message, not even the unreadable ones.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// A stored text that is not all digits (a letter, or a point) shows the lower limit of the current
// mode: "24.715" in mode 0 and "28" in mode 1.
TEST_F(FrequencyTest, NonNumericStoredTextShowsLowerLimitAndMessage) {
    setMode(0);
    EXPECT_EQ(FreStrToShow(app.doc.cp, app.user(), QStringLiteral("27A2500 ")),
              QStringLiteral("24.715"));
    setMode(1);
    EXPECT_EQ(FreStrToShow(app.doc.cp, app.user(), QStringLiteral("2.12500")),
              QStringLiteral("28"));
    // Each call adds one message, so two calls give two. Only the first one's text and icon are
    // checked.
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Not IsNumeric"));
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
}

// The point is dropped and the digits are kept as typed, with no padding to eight: "27.12500"
// gives seven digits and "28.015000" gives eight. A text without a point and the empty text pass
// unchanged.
TEST_F(FrequencyTest, DisplayTextsSaveAsDigits) {
    EXPECT_EQ(FreStrToSave(QStringLiteral("27.12500")), QStringLiteral("2712500"));
    EXPECT_EQ(FreStrToSave(QStringLiteral("28.015000")), QStringLiteral("28015000"));
    EXPECT_EQ(FreStrToSave(QStringLiteral("2712500")), QStringLiteral("2712500"));
    EXPECT_EQ(FreStrToSave(QString()), QString());
}

TEST_F(FrequencyTest, EntriesAreCheckedAgainstTheLimitsOfTheMode) {
    struct Case {
        int mode;
        QString entered, result;
    };
    // Both limits are accepted. Six or more decimals round to five, and surrounding spaces are
    // ignored. Going a fraction below or above a limit is refused, and so is 27.125 in mode 1.
    // Malformed numbers, inf and nan get the same range warning.
    const Case cases[] = {
        {0, QStringLiteral("24.715"), QStringLiteral("24.71500")},  // limits are valid
        {0, QStringLiteral("30.105"), QStringLiteral("30.10500")},
        {0, QStringLiteral("27.1234567"), QStringLiteral("27.12346")},
        {0, QStringLiteral(" 27.5 "), QStringLiteral("27.50000")},
        {0, QStringLiteral("24.7149"), QString()},
        {0, QStringLiteral("30.10501"), QString()},
        {1, QStringLiteral("27.125"), QString()},
        {1, QStringLiteral("28"), QStringLiteral("28.00000")},
        {1, QStringLiteral("29.695"), QStringLiteral("29.69500")},
        {0, QStringLiteral("."), QString()},
        {0, QStringLiteral("27..1"), QString()},
        {0, QStringLiteral("27.1.2"), QString()},
        {0, QStringLiteral("inf"), QString()},
        {0, QStringLiteral("nan"), QString()},
    };
    for (const Case& c : cases) {
        setMode(c.mode);
        // Clearing before each entry makes prompter.shown count only that entry's messages.
        prompter.clear();
        EXPECT_EQ(FormatInputFre(app.doc.cp, app.user(), c.entered), c.result)
            << c.entered.toStdString();
        // An empty result means the entry was refused, which must raise exactly one warning with a
        // single Ok button.
        if (c.result.isEmpty()) {
            ASSERT_EQ(prompter.shown.size(), 1) << c.entered.toStdString();
            // The second line gives the valid range of the mode.
            EXPECT_EQ(
                prompter.shown[0].text,
                c.mode == 0
                    ? QStringLiteral("Frequency is out of range.\n24.7150 \u2013 30.1050 MHz")
                    : QStringLiteral("Frequency is out of range.\n28.0000 \u2013 29.6950 MHz"));
            EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Warning);
            EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
        } else {
            EXPECT_TRUE(prompter.shown.isEmpty()) << c.entered.toStdString();
        }
    }
}

TEST_F(FrequencyTest, RangeWarningFollowsTheLanguage) {
    setMode(0);
    // Language index 2 changes only the first line of the warning; the range line keeps its
    // format.
    app.LangIndex = 2;
    EXPECT_EQ(FormatInputFre(app.doc.cp, app.user(), QStringLiteral(".")), QString());
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("频率超出范围。\n24.7150 \u2013 30.1050 MHz")});
}

TEST(FormatFiveDecimals, RoundsTheDecimalTextHalfAwayFromZero) {
    EXPECT_EQ(FormatFiveDecimals(27.125), QStringLiteral("27.12500"));
    EXPECT_EQ(FormatFiveDecimals(0.000005), QStringLiteral("0.00001"));
    EXPECT_EQ(FormatFiveDecimals(9.999995), QStringLiteral("10.00000"));
    EXPECT_EQ(FormatFiveDecimals(27.1234549), QStringLiteral("27.12345"));
    EXPECT_EQ(FormatFiveDecimals(-1.5), QStringLiteral("-1.50000"));
    EXPECT_EQ(FormatFiveDecimals(1e-9), QStringLiteral("0.00000"));
    EXPECT_EQ(FormatFiveDecimals(0.0), QStringLiteral("0.00000"));
}

// An accepted key returns its own code and a refused one returns 0. Only digits, the point and the
// codes 8, 13, 27 and 127 pass. Letters including 'e', comma, signs, space, other control codes,
// codes of 128 and up, and -1 are refused.
TEST(FilterFreKey, LetsOnlyDigitsPointAndControlKeysThrough) {
    for (int c : {int('0'), int('5'), int('9'), int('.'), 8, 13, 27, 127})
        EXPECT_EQ(FilterFreKey(c), c) << c;
    for (int c : {int('a'), int('Z'), int(','), int('-'), int('+'), int(' '), int('e'), 3, 22, 24,
                  128, 255, 0x4E2D, -1})
        EXPECT_EQ(FilterFreKey(c), 0) << c;
}

}  // namespace
}  // namespace zelt
