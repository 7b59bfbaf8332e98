// Pasting text as a spreadsheet gives it: header names in English and Chinese with units, no
// header, decimal commas, some columns only, a channel-number column, a header alone; each
// with the exact channels and fields after it.
#include "model/channelpaste.h"
#include "model/chlist.h"
#include "model/codeplug.h"
#include "model/defaults.h"
#include "model/squelch.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zelt {
namespace {

constexpr int CB = 0;
constexpr int kGroup = 2;

struct PasteCase {
    const char* name;
    const char* text;
    int row;                   // the current row the paste starts from
    QStringList after;         // the group's channels "number:stored digits", number order
    QStringList reasons;       // "line: reason" of the skipped rows (English)
    QStringList ignored = {};  // header names left out
};

class ChannelPasteTest : public ::testing::Test {
  protected:
    ChannelPasteTest() {
        FillBuiltInDefaults(cp, QStringLiteral("20240101"));
        // CB group 2: channel 1, and channel 20 with settings that a paste of other columns
        // keeps.
        cp.RadioSet.ChCount[CB][kGroup] = 0;
        AddChInfo(cp, 1, CB, kGroup, QStringLiteral("27.00500"));
        AddChInfo(cp, 20, CB, kGroup, QStringLiteral("27.20500"));
        cp.RadioSet.Opt.GroupValid[CB][kGroup] = 1;
        ChannelRec& twenty = channel(20);
        twenty.RepShift = 1;
        twenty.RbTone = 4;
        twenty.HiCutOn = 1;
        twenty.RxCdtType = 1;
        twenty.RxCtcIdx = 5;
    }
    ChannelRec& channel(int chNo) {
        const int slot = cp.FindChByNo(CB, kGroup, chNo);
        EXPECT_GT(slot, 0) << chNo;
        return cp.ChInfo(CB, slot > 0 ? slot : 1, kGroup);
    }
    QStringList group() const {
        QStringList out;
        for (int n = 1; n <= kSlots; ++n) {
            const int slot = cp.FindChByNo(CB, kGroup, n);
            if (slot > 0)
                out << QStringLiteral("%1:%2").arg(n).arg(
                    CutAtNul(cp.ChInfo(CB, slot, kGroup).RxFre.raw()).trimmed());
        }
        return out;
    }
    CsvImportReport paste(const QString& text, int row, int lang = 1, CsvTable* read = nullptr) {
        const CsvTable table = ParseClipboardChannels(text, CB, lang);
        if (read) *read = table;
        EXPECT_TRUE(table.error.isEmpty()) << table.error.toStdString();
        return PasteChannels(cp, table, ChannelRef{CB, kGroup, row}, lang);
    }

    Codeplug cp;
};

TEST_F(ChannelPasteTest, SpreadsheetTextGivesExactlyTheseChannels) {
    const QStringList before{"1:2700500", "20:2720500"};
    const PasteCase cases[] = {
        {"header with a channel-number column places rows at their numbers",
         "CH\tFrequency (MHz)\n25\t27.105\n26\t27.115\n27\t27.125\n",
         1,
         before + QStringList{"25:27105000", "26:27115000", "27:27125000"},
         {}},
        {"Chinese header; an unknown column is left out",
         "信道\t频率\t亚音\n3\t27.105\t67.0\n",
         10,
         {"1:2700500", "3:27105000", "20:2720500"},
         {},
         {"亚音"}},
        {"\"Freq\" fills from the current row down",
         "Freq\n27.105\n27.115\n",
         5,
         {"1:2700500", "5:27105000", "6:27115000", "20:2720500"},
         {}},
        {"\"RX Frequency\" in any case",
         "rx FREQUENCY\n27.105\n",
         5,
         {"1:2700500", "5:27105000", "20:2720500"},
         {}},
        {"Chinese name with units in brackets",
         "频率(MHz)\n27.105\n",
         5,
         {"1:2700500", "5:27105000", "20:2720500"},
         {}},
        {"full-width brackets, \"No.\" column",
         "No.\t频率（MHz）\n7\t27.105\n",
         1,
         {"1:2700500", "7:27105000", "20:2720500"},
         {}},
        {"no header: the column of in-band frequencies",
         "25\t27.105\n26\t27.115\n",
         5,
         {"1:2700500", "5:27105000", "6:27115000", "20:2720500"},
         {}},
        {"one column of decimal commas",
         "27,135\n27,145\n",
         5,
         {"1:2700500", "5:27135000", "6:27145000", "20:2720500"},
         {}},
        {"decimal comma in a tab-separated cell",
         "Ch\tFrequency\n5\t27,135\n",
         1,
         {"1:2700500", "5:27135000", "20:2720500"},
         {}},
        {"decimal comma under a one-column header",
         "Frequency\n27,135\n",
         5,
         {"1:2700500", "5:27135000", "20:2720500"},
         {}},
        {"cells that do not read whole are refused, never cut short",
         "Channel\tFrequency\n5\t27.1x\n6.5\t27.115\n7\t27,1,3\n8\t27.125\n",
         1,
         {"1:2700500", "8:27125000", "20:2720500"},
         {"2: Frequency '27.1x' is not a number", "3: channel number '6.5' is not 1..40",
          "4: Frequency '27,1,3' is not a number"}},
        {"comma-separated channel list with the list's own names",
         "Location,Frequency,Duplex\r\n4,27.105,-\r\n",
         1,
         {"1:2700500", "4:27105000", "20:2720500"},
         {}},
        {"a header line alone pastes nothing", "CH\tFrequency (MHz)\r\n", 1, before, {}},
        {"rows past channel 40",
         "Frequency\n27.105\n27.115\n",
         40,
         {"1:2700500", "20:2720500", "40:27105000"},
         {"3: beyond channel 40"}},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Codeplug kept = cp;
        CsvTable read;
        const CsvImportReport report = paste(QString::fromUtf8(c.text), c.row, 1, &read);
        EXPECT_EQ(group(), c.after);
        QStringList reasons;
        for (const CsvSkippedRow& s : report.skipped)
            reasons << QStringLiteral("%1: %2").arg(s.line).arg(s.reason);
        EXPECT_EQ(reasons, c.reasons);
        EXPECT_EQ(read.ignored, c.ignored);
        cp = kept;
    }
}

// Frequencies alone over existing channels change the frequencies only; a new channel gets the
// defaults for the columns the text lacks; a column of one setting changes only that setting.
TEST_F(ChannelPasteTest, SomeColumnsChangeOnlyThoseFields) {
    const ChannelRec old = channel(20);
    const CsvImportReport report = paste(QStringLiteral("Frequency\n27.305\n27.315\n"), 20);
    EXPECT_EQ(report.imported, 2);
    const ChannelRec& twenty = channel(20);
    EXPECT_EQ(CutAtNul(twenty.RxFre.raw()), QStringLiteral("27305000"));
    EXPECT_EQ(twenty.TxFre.raw(), old.TxFre.raw());
    EXPECT_EQ(twenty.RepShift, 1);
    EXPECT_EQ(twenty.RbTone, 4);
    EXPECT_EQ(twenty.HiCutOn, 1);
    EXPECT_EQ(twenty.RxCdtType, 1);
    EXPECT_EQ(twenty.RxCtcIdx, 5);
    const ChannelRec& added = channel(21);
    EXPECT_EQ(CutAtNul(added.RxFre.raw()), QStringLiteral("27315000"));
    for (Int v : {added.RepShift, added.RbTone, added.HiCutOn, added.RxCdtType, added.RxCtcIdx,
                  added.BusyOn})
        EXPECT_EQ(v, 0);

    // Busy alone: channel 20 keeps its frequency and everything else; a row for an empty
    // channel cannot make one without a frequency.
    const ChannelRec beforeBusy = channel(20);
    const CsvImportReport busy = paste(QStringLiteral("CH\tBusy\n20\t1\n30\t1\n"), 1);
    EXPECT_EQ(busy.imported, 1);
    EXPECT_EQ(channel(20).BusyOn, 1);
    EXPECT_EQ(channel(20).RxFre.raw(), beforeBusy.RxFre.raw());
    EXPECT_EQ(channel(20).HiCutOn, 1);
    EXPECT_EQ(cp.FindChByNo(CB, kGroup, 30), 0);
    ASSERT_EQ(busy.skipped.size(), 1);
    EXPECT_EQ(busy.skipped[0].line, 3);

    // A decode tone column changes the tone and keeps the squelch type; one the radio lacks is
    // refused rather than taken as tone 0.
    const CsvImportReport tone = paste(QStringLiteral("CH\tcToneFreq\n20\t69.3\n20\t71.9\n"), 1);
    ASSERT_EQ(tone.skipped.size(), 1);
    EXPECT_EQ(tone.skipped[0].line, 2);
    EXPECT_EQ(channel(20).RxCdtType, 1);
    EXPECT_EQ(channel(20).RxCtcIdx, CtcssIndexOfTenths(719));
}

// The reasons and the text's own faults in the interface language.
TEST_F(ChannelPasteTest, ReasonsAreInTheCurrentLanguage) {
    const CsvImportReport zh = paste(QStringLiteral("27.105\nabc\n"), 1, 2);
    ASSERT_EQ(zh.skipped.size(), 1);
    EXPECT_EQ(zh.skipped[0].line, 2);
    EXPECT_EQ(zh.skipped[0].reason, QStringLiteral("频率 'abc' 不是数字"));
    EXPECT_EQ(ParseClipboardChannels(QStringLiteral("Name\tComment\nx\ty\n"), CB, 2).error,
              QStringLiteral("文字中没有信道字段的列"));
    EXPECT_EQ(ParseClipboardChannels(QStringLiteral("Frequency\n\"27.1\n"), CB, 2).error,
              QStringLiteral("第 2 行：引号未闭合"));
}

}  // namespace
}  // namespace zelt
