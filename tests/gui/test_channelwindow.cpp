// The channel window's display and in-grid frequency entry, driven through its widgets.
#include "app/ui/twips.h"
#include "editors/channels/ui/channelwindow.h"
#include "files/datacompare.h"
#include "model/frequency.h"
#include "test_channelwindow_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>

#include <string>

namespace zelt::test {
namespace {

// One language's expected texts; lang is the LangIndex value, 1 for English and 2 for Chinese in
// the instantiation below.
struct LanguageTexts {
    int lang;
    const char *caption, *modeLabel, *bandLabel, *chNoTitle, *freTitle, *workCh, *groupValid,
        *txcdt, *close, *off, *on;
};

class ChannelWindowTexts : public ChannelWindowTest,
                           public ::testing::WithParamInterface<LanguageTexts> {};

TEST_P(ChannelWindowTexts, EveryTextAndTheLabelPlacement) {
    const LanguageTexts& t = GetParam();
    app.LangIndex = t.lang;
    open();
    // Shortcut for the text of a named label in the window.
    auto label = [&](const char* name) { return child<QLabel>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(win->windowTitle(), QString::fromUtf8(t.caption));
    EXPECT_EQ(label("Label3"), QString::fromUtf8(t.modeLabel));
    EXPECT_EQ(label("Label1"), QString::fromUtf8(t.bandLabel));
    EXPECT_EQ(label("Label2_2"), QString::fromUtf8(t.workCh));
    EXPECT_EQ(label("Label2_6"), QString::fromUtf8(t.groupValid));
    EXPECT_EQ(label("Label5_8"), QString::fromUtf8(t.txcdt));
    EXPECT_EQ(label("Label5_0"), QStringLiteral("RXCDT"));
    EXPECT_EQ(label("Label5_6"), QStringLiteral("CTCSS/DCS"));
    EXPECT_EQ(label("Label5_2"), QStringLiteral("Roger"));
    // The first button child of a QTableView is its corner button, which carries the
    // channel-number title.
    EXPECT_EQ(grid()->findChild<QAbstractButton*>()->text(), QString::fromUtf8(t.chNoTitle));
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(),
              QString::fromUtf8(t.freTitle));
    // The vertical header numbers rows from 1, so section 39 is row 40, the last row.
    EXPECT_EQ(grid()->model()->headerData(39, Qt::Vertical).toString(), QStringLiteral("40"));
    EXPECT_EQ(child<QPushButton>(QStringLiteral("CommandClose"))->text(),
              QString::fromUtf8(t.close));
    const QString off = QString::fromUtf8(t.off), on = QString::fromUtf8(t.on);
    EXPECT_EQ(items(list(QStringLiteral("Combo1_6"))), (QStringList{off, on}));
    // The off item follows the language, while the +/- signs and the digits stay the same in both.
    EXPECT_EQ(items(detail(1)), (QStringList{off, QStringLiteral("+"), QStringLiteral("-")}));
    EXPECT_EQ(items(detail(2)), (QStringList{off, "1", "2", "3", "4", "5"}));
    // This list's items, "Off" included, stay English in both languages.
    EXPECT_EQ(items(detail(0)), (QStringList{"Off", "CTC", "DCS"}));
    EXPECT_EQ(items(list(QStringLiteral("Combo2"))),
              (QStringList{"CB -- 24.7150 - 30.1050 MHz", "HF -- 28.0000 - 29.6950 MHz"}));
    // The frame title joins the band label with the current group's name, L-A here.
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("GroupFrame"))->title(),
              QString::fromUtf8(t.bandLabel) + QStringLiteral(" -- L-A"));

    // Every label ends 100 twips left of the list it names.
    auto* cw = static_cast<ChannelWindow*>(win.get());
    const std::pair<const char*, const char*> pairs[] = {
        {"Label3", "Combo2"},     {"Label1", "Combo6"},     {"Label2_2", "Combo1_2"},
        {"Label2_6", "Combo1_6"}, {"Label5_0", "Combo8_0"}, {"Label5_6", "Combo8_6"},
        {"Label5_8", "Combo8_8"}, {"Label5_9", "Combo8_9"}, {"Label5_5", "Combo8_5"}};
    for (const auto& [l, c] : pairs) {
        const QRect lr = child<QLabel>(QString::fromLatin1(l))->geometry();
        // QRect::right() is inclusive, so right()+1 is the first pixel after the label; 100 twips,
        // converted for this window, must then land exactly on the list's left edge.
        EXPECT_EQ(lr.right() + 1 + Twips(cw, 100), list(QString::fromLatin1(c))->x()) << l;
        // A label must not be pushed past the window's left edge, whatever the length of its text.
        EXPECT_GE(lr.left(), 0) << l;
    }
}

// The name generator gives each instance an English or Chinese suffix in place of an index.
INSTANTIATE_TEST_SUITE_P(
    BothLanguages, ChannelWindowTexts,
    ::testing::Values(LanguageTexts{1, "Channel Information", "Select CB/HF", "Band", "CH No.",
                                    "Frequency", "Work CHX", "Group Valid", "TXCDT", "&Close",
                                    "OFF", "ON"},
                      LanguageTexts{2, "信道信息", "模式选择", "组", "信道", "频率", "当前工作信道",
                                    "组有效", "编码", "关闭(&C)", "关", "开"}),
    [](const ::testing::TestParamInfo<LanguageTexts>& info) {
        return std::string(info.param.lang == 1 ? "English" : "Chinese");
    });

TEST_F(ChannelWindowTest, GridGeometryFollowsTheTwipSizes) {
    open();
    auto* cw = static_cast<ChannelWindow*>(win.get());
    QTableView* g = grid();
    EXPECT_EQ(g->verticalHeader()->width(), Twips(cw, 500));
    EXPECT_EQ(g->columnWidth(0), Twips(cw, 1260));
    EXPECT_EQ(g->horizontalHeader()->height(), Twips(cw, 510));
    // The title row and 16 channel rows are visible; row 17 is not.
    const int viewportH = g->viewport()->height();
    // The title row is the horizontal header, so the viewport holds 16 full rows but not 17.
    EXPECT_GE(viewportH, 16 * g->rowHeight(0));
    EXPECT_LT(viewportH, 17 * g->rowHeight(0));
}

TEST_F(ChannelWindowTest, ShowsTheRememberedGroupAndRowWithDetails) {
    // setGroup gives channel n the frequency 27.00n, so rows 1 and 2 show 27.00100 and 27.00200.
    setGroup(CB, 3, {1, 2, 7});
    // A frequency of all F's shows as an empty cell, even though channel 7 exists.
    channel(CB, 3, 7).RxFre = "FFFFFFFF";
    channel(CB, 3, 2).RxCdtType = 2;
    channel(CB, 3, 2).RxDcsIdx = 5;
    channel(CB, 3, 2).RbTone = 7;  // not a defined tone
    rs().CurGroup[CB] = 3;
    rs().CurCh[CB][3] = 2;
    rs().Opt.GroupWorkCh[CB][3] = 5;  // names no channel of the group
    // Copies the settings into the file buffer, so SameAsFileBuf can later tell whether the window
    // wrote anything.
    app.doc.cp.CopyToFileBuf();
    open();

    EXPECT_EQ(list(QStringLiteral("Combo6"))->currentText(), QStringLiteral("L-C"));
    EXPECT_EQ(cell(1), QStringLiteral("27.00100"));
    EXPECT_EQ(cell(2), QStringLiteral("27.00200"));
    EXPECT_EQ(cell(3), QString());
    EXPECT_EQ(cell(7), QString());  // no frequency
    EXPECT_EQ(currentRow(), 2);
    EXPECT_TRUE(detailFrame()->isVisible());
    EXPECT_EQ(detailFrame()->title(), QStringLiteral("More Information -- CH 2"));
    // For channel 2, whose RxCdtType is 2, Combo8_7 shows its code and Combo8_6 is hidden.
    EXPECT_FALSE(detail(6)->isVisible());
    EXPECT_TRUE(detail(7)->isVisible());
    EXPECT_EQ(detail(7)->currentText(), QStringLiteral("D036N"));
    EXPECT_EQ(detail(2)->currentText(), QStringLiteral("OFF"));
    EXPECT_EQ(list(QStringLiteral("Combo1_2"))->currentText(), QStringLiteral("1"));
    // Filling the window stored nothing, not even the corrections on show.
    EXPECT_TRUE(SameAsFileBuf(app.doc.cp));
    EXPECT_TRUE(prompter.shown.isEmpty());

    // An empty row hides the details, while channel 7 shows them even without a frequency.
    clickCell(3);
    EXPECT_FALSE(detailFrame()->isVisible());
    clickCell(7);
    EXPECT_TRUE(detailFrame()->isVisible());
    EXPECT_EQ(detailFrame()->title(), QStringLiteral("More Information -- CH 7"));
    EXPECT_FALSE(detail(6)->isVisible());
    EXPECT_FALSE(detail(7)->isVisible());

    // The window reads the remembered row again when it is reopened.
    rs().CurCh[CB][3] = 5;  // an empty row: selected, no details
    reopen();
    EXPECT_EQ(currentRow(), 5);
    EXPECT_FALSE(detailFrame()->isVisible());
}

TEST_F(ChannelWindowTest, TypingCreatesChangesAndMovesOn) {
    setGroup(CB, 1, {1, 2});
    open();
    doubleClickCell(12);
    // The double-click also stores row 12 as the group's remembered channel.
    EXPECT_EQ(entry()->geometry(), cellRect(12));  // laid exactly over the cell
    EXPECT_EQ(rs().CurCh[CB][1], 12);
    type(QStringLiteral("27.2"));
    enterInBox();
    EXPECT_FALSE(entryOpen());
    // Numbers are listed in slot order, so the new channel 12 comes after 1 and 2.
    EXPECT_EQ(numbers(CB, 1), (QList<int>{1, 2, 12}));
    // 27.2 is stored as seven digits padded with a space, while the cell pads the display to five
    // decimals.
    EXPECT_EQ(channel(CB, 1, 12).RxFre.bytes(), QByteArray("2720000 "));
    EXPECT_EQ(cell(12), QStringLiteral("27.20000"));
    // Enter moves to the next row; row 13 is empty, so the details hide.
    EXPECT_EQ(currentRow(), 13);
    EXPECT_EQ(detailFrame()->isVisible(), false);

    // Enter in the grid opens the box on the new row; Enter on an empty box only moves on.
    enterInGrid();
    EXPECT_TRUE(entryOpen());
    EXPECT_EQ(entry()->geometry(), cellRect(13));
    enterInBox();
    EXPECT_EQ(currentRow(), 14);
    // An empty box on an empty row creates no channel.
    EXPECT_EQ(numbers(CB, 1), (QList<int>{1, 2, 12}));

    // The old text is selected, so typing replaces it; the channel keeps its place.
    doubleClickCell(2);
    EXPECT_EQ(entry()->selectedText(), QStringLiteral("27.00200"));
    type(QStringLiteral("26.5"));
    enterInBox();
    EXPECT_EQ(numbers(CB, 1), (QList<int>{1, 2, 12}));
    EXPECT_EQ(cell(2), QStringLiteral("26.50000"));
    // Only the grid's frequency changes; TxFre keeps the padded form setGroup stored.
    EXPECT_EQ(channel(CB, 1, 2).TxFre.bytes(), QByteArray("27002   "));
    EXPECT_TRUE(prompter.shown.isEmpty());

    // Enter on row 40 goes round to row 1.
    edit(40, QStringLiteral("27.4"));
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(cell(40), QStringLiteral("27.40000"));
}

// Enter on a default channel's value keeps its eight-digit stored form: an entry that changes
// no value changes nothing; a new value is stored in the editor's form.
TEST_F(ChannelWindowTest, LeavingADefaultChannelUnchangedKeepsItsStoredText) {
    open();
    // The built-in default has eight digits; an unchanged Enter keeps them, and only a new value
    // takes the seven-digit-and-space form.
    EXPECT_EQ(channel(CB, 1, 1).RxFre.bytes(), QByteArray("28015000"));
    doubleClickCell(1);
    enterInBox();
    EXPECT_EQ(channel(CB, 1, 1).RxFre.bytes(), QByteArray("28015000"));
    EXPECT_EQ(cell(1), QStringLiteral("28.01500"));
    edit(1, QStringLiteral("28.016"));
    EXPECT_EQ(channel(CB, 1, 1).RxFre.bytes(), QByteArray("2801600 "));
}

TEST_F(ChannelWindowTest, ClearingRemovesUnlessItIsTheLastChannel) {
    // Emptying groups 2 to 12 leaves group 1 as the only group in use.
    for (int g = 2; g <= 12; ++g) setGroup(CB, g, {});
    setGroup(CB, 1, {1, 2});
    rs().Opt.GroupWorkCh[CB][1] = 2;
    open();
    edit(2, QString());
    EXPECT_EQ(numbers(CB, 1), QList<int>{1});
    EXPECT_EQ(cell(2), QString());
    // The removed channel was the work channel, so it falls back to channel 1 and the list drops
    // 2.
    EXPECT_EQ(rs().Opt.GroupWorkCh[CB][1], 1);
    EXPECT_EQ(items(list(QStringLiteral("Combo1_2"))), QStringList{"1"});
    EXPECT_EQ(currentRow(), 3);

    // The last channel is kept and the text restored, without a message.
    edit(1, QString());  // the only channel of the only group in use
    EXPECT_EQ(numbers(CB, 1), QList<int>{1});
    EXPECT_EQ(cell(1), QStringLiteral("27.00100"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ChannelWindowTest, RejectedEntriesWarnAndKeepTheChannel) {
    setGroup(CB, 1, {1, 2, 3});
    channel(CB, 1, 2).RepShift = 1;
    channel(CB, 1, 2).HiCutOn = 1;
    open();
    // Encoded bytes of channel 2, RepShift and HiCutOn included, so a rejected entry can be shown
    // to alter nothing.
    const QByteArray two = EncodeChannel(channel(CB, 1, 2));
    const QString shown = cell(2);
    // Above the band, below it, and a malformed number: all three give the same range message.
    for (const char* typo : {"31", "2.83", "27..1"}) {
        SCOPED_TRACE(typo);
        prompter.clear();
        edit(2, QString::fromLatin1(typo));
        EXPECT_EQ(
            prompter.texts(),
            QStringList{QStringLiteral("Frequency is out of range.\n24.7150 \u2013 30.1050 MHz")});
        EXPECT_EQ(numbers(CB, 1), (QList<int>{1, 2, 3}));
        EXPECT_EQ(EncodeChannel(channel(CB, 1, 2)), two);
        EXPECT_EQ(cell(2), shown);
    }
    // The details still show the channel with its settings.
    clickCell(2);
    EXPECT_TRUE(detailFrame()->isVisible());
    // Index 1 shows that the RepShift value of 1 survived the rejected entries.
    EXPECT_EQ(detail(1)->currentIndex(), 1);

    // Only an empty entry removes it.
    prompter.clear();
    edit(2, QString());
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(numbers(CB, 1), (QList<int>{1, 3}));
}

// An open window warns in the language of the moment, not the one it was opened in.
TEST_F(ChannelWindowTest, WarningsFollowALanguageChangeWhileOpen) {
    setGroup(CB, 1, {1, 2});
    open();
    // The language changes with the window already open and is not reopened.
    app.LangIndex = 2;
    edit(2, QStringLiteral("31"));
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("频率超出范围。\n24.7150 \u2013 30.1050 MHz")});
    EXPECT_EQ(numbers(CB, 1), (QList<int>{1, 2}));
}

TEST_F(ChannelWindowTest, EntryBoxTakesOnlyDigitsAndPoints) {
    open();
    doubleClickCell(5);
    // Letters, the comma, the space and the minus are dropped, leaving 27.5.
    type(QStringLiteral("2a7, -.5x"));
    EXPECT_EQ(entry()->text(), QStringLiteral("27.5"));
    QTest::keyClick(entry(), Qt::Key_Backspace);
    EXPECT_EQ(entry()->text(), QStringLiteral("27."));
    // Pasting with either Ctrl+V or Shift+Insert leaves the text as it was.
    QApplication::clipboard()->setText(QStringLiteral("28.1"));
    QTest::keyClick(entry(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(entry(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(entry()->text(), QStringLiteral("27."));
    // A key carrying non-Latin text is ignored as well.
    QTest::sendKeyEvent(QTest::Click, entry(), Qt::Key_unknown, QStringLiteral("中"), {});
    EXPECT_EQ(entry()->text(), QStringLiteral("27."));
    // Letters typed into the grid itself do nothing.
    enterInBox();
    // Enter closes the box and moves to row 6; letters typed into the grid then neither open the
    // box nor move.
    QTest::keyClicks(grid(), QStringLiteral("2x"));
    EXPECT_EQ(currentRow(), 6);
    EXPECT_FALSE(entryOpen());
}

// An entry is taken once, whichever of its commit triggers comes first.
TEST_F(ChannelWindowTest, PendingEntryIsCommittedOnceByEveryTrigger) {
    setGroup(CB, 1, {1});
    setGroup(CB, 2, {1});
    open();

    doubleClickCell(4);
    type(QStringLiteral("27.3"));
    // Changing the group first commits the pending 27.3 into group 1, not into group 2.
    choose(list(QStringLiteral("Combo6")), QStringLiteral("L-B"));  // taken before the switch
    EXPECT_EQ(numbers(CB, 1), (QList<int>{1, 4}));
    EXPECT_EQ(numbers(CB, 2), QList<int>{1});

    doubleClickCell(6);
    type(QStringLiteral("99"));
    // The first commit rejects 99 with one warning; the focus change and the second commit add no
    // second one.
    win->commitPendingEdits();  // before a write to the radio
    grid()->setFocus();
    win->commitPendingEdits();
    EXPECT_EQ(
        prompter.texts(),
        QStringList{QStringLiteral("Frequency is out of range.\n24.7150 \u2013 30.1050 MHz")});

    doubleClickCell(7);
    type(QStringLiteral("27.7"));
    win->close();
    EXPECT_EQ(numbers(CB, 2), (QList<int>{1, 7}));
    // A closed window no longer follows the document.
    channel(CB, 2, 7).RxFre = FreStrToSave(QStringLiteral("27.9"));
    Q_EMIT app.notifier.channelChanged(ChannelRef{CB, 2, 7}, ChField::Frequency);
    EXPECT_EQ(cell(7), QStringLiteral("27.70000"));
}

}  // namespace
}  // namespace zelt::test
