// Edits of several channels of a group at once: the clipboard's text, paste (from this program,
// from a spreadsheet, a plain column of frequencies), bulk values, move, insert and sort; each
// one undo step that keeps the group's rules.
#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/commands/groupedits.h"
#include "model/channelpaste.h"
#include "model/chlist.h"
#include "model/chlistedit.h"
#include "model/defaults.h"
#include "model/frequency.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace zelt {
namespace {

constexpr int CB = 0;
constexpr int HF = 1;

class GroupEditsTest : public ::testing::Test {
  protected:
    GroupEditsTest() {
        app.prompter = &prompter;
        FillBuiltInDefaults(app.doc.cp, QStringLiteral("20240101"));
        // CB group 2: channel n at 28.n00 MHz, created in the order given.
        setGroup(CB, 2, {5, 2, 9, 3});
        cp().RadioSet.Opt.GroupWorkCh[CB][2] = 9;
        ChannelRec& two = at(CB, 2, 2);
        two.BusyOn = 1;
        two.RxCdtType = 1;
        two.RxCtcIdx = 7;
        two.RbTone = 3;
    }
    Codeplug& cp() { return app.doc.cp; }
    void setGroup(int mode, int group, std::initializer_list<int> numbers) {
        cp().RadioSet.ChCount[mode][group] = 0;
        for (int n : numbers)
            AddChInfo(cp(), n, mode, group,
                      QStringLiteral("28.%1").arg(n, 3, 10, QLatin1Char('0')));
        cp().RadioSet.Opt.GroupValid[mode][group] = numbers.size() > 0 ? 1 : 0;
    }
    ChannelRec& at(int mode, int group, int chNo) {
        const int slot = cp().FindChByNo(mode, group, chNo);
        EXPECT_GT(slot, 0) << chNo;
        return cp().ChInfo(mode, slot > 0 ? slot : 1, group);
    }
    // Channel numbers in slot order and each one's frequency digits.
    QStringList group(int mode, int g) {
        QStringList out;
        for (int s = 1; s <= cp().count(mode, g); ++s) {
            const ChannelRec& c = cp().ChInfo(mode, s, g);
            out << QStringLiteral("%1:%2").arg(c.ChNo).arg(CutAtNul(c.RxFre.raw()).trimmed());
        }
        return out;
    }
    // Pushes the command, checks the change, that undo puts everything back and redo brings
    // the change again.
    void oneStep(DocCommand* command, const std::function<void()>& check) {
        const DocContent before = DocContent::of(cp());
        ASSERT_TRUE(history.push(command));
        check();
        const DocContent after = DocContent::of(cp());
        history.undo();
        EXPECT_TRUE(SameContent(before, cp()));
        history.redo();
        EXPECT_TRUE(SameContent(after, cp()));
    }

    test::ScriptedPrompter prompter;
    AppState app;
    EditHistory history{app.doc};
};

TEST_F(GroupEditsTest, ClipboardTextIsTabSeparatedWithTheCsvHeader) {
    const QString text = ChannelsClipboardText(cp(), CB, 2, {9, 2});
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);  // header, channels 2 and 9 in number order, the final line end
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Location\tName\tFrequency\tDuplex\t")));
    EXPECT_TRUE(
        lines[0].endsWith(QStringLiteral("\tBand\tGroup\tChannel\tBusy\tHiCut\tRoger\tPublic")));
    EXPECT_EQ(lines[1].section('\t', 0, 2), QStringLiteral("2\t\t28.002000"));
    EXPECT_EQ(lines[1].section('\t', -7), QStringLiteral("CB\t2\t2\t1\t0\t3\t0"));
    EXPECT_EQ(lines[2].section('\t', 0, 2), QStringLiteral("9\t\t28.009000"));
    EXPECT_TRUE(lines[3].isEmpty());
}

// The copied text pasted into another mode and group reads by header; a row the HF band plan
// lacks is skipped with its reason, the rest go to their channel numbers.
TEST_F(GroupEditsTest, PasteIntoAnotherModeAndGroupSkipsWhatCannotGoThere) {
    at(CB, 2, 9).RxFre = FreStrToSave(QStringLiteral("26.50000"));  // outside HF's band
    setGroup(HF, 3, {1, 6});
    const CsvTable table =
        ParseClipboardChannels(ChannelsClipboardText(cp(), CB, 2, {2, 3, 9}), HF);
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
    auto* paste = new PasteChannelsCommand(app.doc, {HF, 3, 5}, table, 1);
    const CsvImportReport report = paste->report();
    oneStep(paste, [&] {
        // Channels 2 and 3 added after 1 and 6; channel 9 is the refused row.
        EXPECT_EQ(group(HF, 3), (QStringList{"1:28001", "6:28006", "2:28002000", "3:28003000"}));
        EXPECT_EQ(at(HF, 3, 2).RxCtcIdx, 7);
        EXPECT_EQ(at(HF, 3, 2).RbTone, 3);
    });
    EXPECT_EQ(report.imported, 2);
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_EQ(report.skipped[0].line, 4);
    EXPECT_TRUE(report.skipped[0].reason.contains(QStringLiteral("outside the HF band")));
}

// A spreadsheet's copy: quoted cells, CRLF, the columns in its own order; and a plain column of
// frequencies without a header. Rows past channel 40 are refused.
TEST_F(GroupEditsTest, SpreadsheetTextAndPlainFrequenciesPaste) {
    const QString sheet = QStringLiteral(
        "\"Busy\"\t\"Frequency\"\tRoger\r\n"
        "1\t\"28.305\"\t0\r\n"
        "0\t28.315\t\r\n");
    oneStep(new PasteChannelsCommand(app.doc, {CB, 2, 39}, ParseClipboardChannels(sheet, CB), 1),
            [&] {
                EXPECT_EQ(at(CB, 2, 39).BusyOn, 1);
                EXPECT_EQ(CutAtNul(at(CB, 2, 40).RxFre.raw()), QStringLiteral("28315000"));
            });
    history.undo();
    const CsvTable plain = ParseClipboardChannels(QStringLiteral("28.4\n28.41\n28.42\n"), CB);
    ASSERT_EQ(plain.rows.size(), 3);
    auto* paste = new PasteChannelsCommand(app.doc, {CB, 2, 39}, plain, 1);
    const CsvImportReport report = paste->report();
    oneStep(paste, [&] {
        EXPECT_EQ(CutAtNul(at(CB, 2, 39).RxFre.raw()), QStringLiteral("28400000"));
        EXPECT_EQ(CutAtNul(at(CB, 2, 40).RxFre.raw()), QStringLiteral("28410000"));
    });
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_EQ(report.skipped[0].reason, QStringLiteral("beyond channel 40"));
}

TEST_F(GroupEditsTest, BulkValueCutMoveInsertAndSortKeepTheGroupsRules) {
    oneStep(new SetChannelsFieldCommand(app.doc, CB, 2, {2, 5, 9}, ChField::HiCutOn, 1), [&] {
        for (int n : {2, 5, 9}) EXPECT_EQ(at(CB, 2, n).HiCutOn, 1) << n;
        EXPECT_EQ(at(CB, 2, 3).HiCutOn, 0);
    });
    // Cutting the work channel moves it to the earliest-created channel left.
    oneStep(new CutChannelsCommand(app.doc, CB, 2, {9, 2}), [&] {
        EXPECT_EQ(group(CB, 2), (QStringList{"5:28005", "3:28003"}));
        EXPECT_EQ(cp().RadioSet.Opt.GroupWorkCh[CB][2], 5);
    });
    history.undo();
    // 2 and 3 move up together: 2 takes the free 1, 3 takes 2; the work channel 9 stays.
    oneStep(new MoveChannelsCommand(app.doc, CB, 2, {3, 2}, -1), [&] {
        EXPECT_EQ(group(CB, 2), (QStringList{"5:28005", "1:28002", "9:28009", "2:28003"}));
        EXPECT_EQ(cp().RadioSet.Opt.GroupWorkCh[CB][2], 9);
    });
    history.undo();
    // 2 down swaps with 3; the work channel 9 moves to the free 10 and stays the work channel.
    oneStep(new MoveChannelsCommand(app.doc, CB, 2, {2, 9}, 1), [&] {
        EXPECT_EQ(group(CB, 2), (QStringList{"5:28005", "3:28002", "10:28009", "2:28003"}));
        EXPECT_EQ(cp().RadioSet.Opt.GroupWorkCh[CB][2], 10);
    });
    history.undo();
    // Nothing moves past channel 1 or 40.
    setGroup(CB, 4, {1, 40});
    EXPECT_FALSE(history.push(new MoveChannelsCommand(app.doc, CB, 4, {40}, 1)));
    EXPECT_FALSE(history.push(new MoveChannelsCommand(app.doc, CB, 4, {1}, -1)));

    // Insert at 2: 2 and 3 move to 3 and 4; 5 stays (4 was free).
    oneStep(new InsertChannelCommand(app.doc, {CB, 2, 2}), [&] {
        EXPECT_EQ(
            group(CB, 2),
            (QStringList{"5:28005", "3:28002", "9:28009", "4:28003",
                         QStringLiteral("2:%1").arg(CutAtNul(FreStrToSave(DefaultGroupFre(2))))}));
    });
    history.undo();
    // Sort: the numbers 2, 3, 5, 9 given in frequency order.
    at(CB, 2, 5).RxFre = FreStrToSave(QStringLiteral("28.00100"));
    oneStep(new SortChannelsCommand(app.doc, CB, 2), [&] {
        EXPECT_EQ(group(CB, 2), (QStringList{"2:2800100", "3:28002", "9:28009", "5:28003"}));
        EXPECT_EQ(cp().RadioSet.Opt.GroupWorkCh[CB][2], 9);
    });
    EXPECT_FALSE(history.push(new SortChannelsCommand(app.doc, CB, 2)));  // already in order
}

}  // namespace
}  // namespace zelt
