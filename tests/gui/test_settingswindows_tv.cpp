// The weather channel window: creating, changing and deleting channels in the grid, the cell
// editors and what commits them, and the current-channel list.
#include "editors/settings/tvchannel.h"
#include "editors/settings/ui/tvchannelwindow.h"
#include "test_settingswindows_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zelt::settings_test {
namespace {

// Exercises the weather channel window's grid: row 0 and column 0 hold headings, rows 1 to 32 are
// channels, column 1 holds the frequency and column 3 the bandwidth. A double click on a data cell
// opens a line edit or a list over that cell, and several actions commit what it holds; the
// current-channel list offers the valid channels, while CurWeatherCh stores a zero-based number,
// so channel 4 is 3. Clicks go to the grid's viewport at a cell's centre.
class TvWindowTest : public SettingsWindowTest {
  protected:
    std::unique_ptr<FrmTVCH> win;

    void open() {
        // The cast assumes the factory built a FrmTVCH, which commitPendingEdits() needs.
        win.reset(static_cast<FrmTVCH*>(createTVChannelWindow(app.editorContext(), host)));
        showActive(win.get());
    }
    QTableWidget* grid() const { return child<QTableWidget>(win.get(), "Grid1"); }
    QLineEdit* freEditor() const { return child<QLineEdit>(win.get(), "Text1"); }
    QComboBox* widthEditor() const { return child<QComboBox>(win.get(), "Combo3"); }
    QComboBox* current() const { return child<QComboBox>(win.get(), "Combo1"); }
    QString cell(int row, int column) const { return grid()->item(row, column)->text(); }
    TVChannelRec& ch(int n) { return app.doc.cp.RadioSet.TVCh[n]; }
    // visualItemRect() is in viewport coordinates, which is why the clicks are sent to the
    // viewport rather than the grid.
    QPoint centre(int row, int column) const {
        return grid()->visualItemRect(grid()->item(row, column)).center();
    }
    void click(int row, int column) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(row, column));
    }
    // Qt 6.4 sends only the double-click event: a click comes first, as from a real mouse.
    void doubleClick(int row, int column) {
        click(row, column);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre(row, column));
    }
    void typeFrequency(int row, const QString& text) {
        doubleClick(row, 1);
        ASSERT_TRUE(freEditor()->isVisible());
        // The editor opens with the old frequency selected, so one Backspace clears it; without
        // Return the text stays uncommitted.
        QTest::keyClick(freEditor(), Qt::Key_Backspace);  // the old text is selected
        QTest::keyClicks(freEditor(), text);
    }
    void enterFrequency(int row, const QString& text) {
        typeFrequency(row, text);
        QTest::keyClick(freEditor(), Qt::Key_Return);
    }
};

// Checks the headings and the first channel's "Wide" in both languages, and that the label ends
// 100 twips before the current-channel list.
TEST_F(TvWindowTest, GridLayoutAndCaptionsInBothLanguages) {
    struct Texts {
        int lang;
        const char *caption, *label, *no, *fre, *width, *wide;
    } texts[] = {
        {1, "Weather Channel", "Current Weather Channel", "CH No.", "Frequency", "W/N", "Wide"},
        {2, "气象信道", "当前气象信道", "信道", "频率", "带宽", "宽带"},
    };
    for (const Texts& t : texts) {
        app.LangIndex = t.lang;
        open();
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(t.caption));
        auto* label = child<QLabel>(win.get(), "Label1");
        EXPECT_EQ(label->text(), QString::fromUtf8(t.label));
        EXPECT_EQ(labelGap(label, current()), twips(win.get(), 100));
        EXPECT_EQ(cell(0, 0), QString::fromUtf8(t.no));
        EXPECT_EQ(cell(0, 1), QString::fromUtf8(t.fre));
        EXPECT_EQ(cell(0, 3), QString::fromUtf8(t.width));
        EXPECT_EQ(cell(1, 3), QString::fromUtf8(t.wide));  // default channel 1 is wide
        EXPECT_EQ(items(widthEditor()).last(), QString::fromUtf8(t.wide));
    }
    // The grid has 33 rows: one heading row and 32 channels. At 96 dpi the 510-twip heading row is
    // 510 * 96 / 1440 = 34 pixels high.
    ASSERT_EQ(grid()->rowCount(), 33);
    ASSERT_EQ(grid()->columnCount(), 4);
    EXPECT_TRUE(grid()->isColumnHidden(2));
    EXPECT_EQ(grid()->columnWidth(0), twips(win.get(), 700));
    EXPECT_EQ(grid()->columnWidth(1), twips(win.get(), 1200));
    EXPECT_EQ(grid()->columnWidth(3), twips(win.get(), 1200));
    EXPECT_EQ(grid()->rowHeight(0), twips(win.get(), 510));
    EXPECT_EQ(cell(32, 0), "32");
    // Frequencies are shown with five decimals; a channel that is not valid shows an empty cell.
    EXPECT_EQ(cell(1, 1), "155.00000");
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_FALSE(freEditor()->isVisible());
    EXPECT_FALSE(widthEditor()->isVisible());
}

// Channel 3 starts invalid but carries Flag0 1 and Wide 0. Creating it by typing sets Valid,
// resets Flag0 to 0 and makes it wide, and the letter in "162a.55" is kept out.
TEST_F(TvWindowTest, TypingAFrequencyCreatesTheChannel) {
    open();
    ch(3).Flag0 = 1;
    ch(3).Wide = 0;
    typeFrequency(3, QStringLiteral("162a.55"));
    EXPECT_EQ(freEditor()->geometry(),
              QRect(grid()->viewport()->mapTo(win.get(),
                                              grid()->visualItemRect(grid()->item(3, 1)).topLeft()),
                    grid()->visualItemRect(grid()->item(3, 1)).size()));
    EXPECT_EQ(freEditor()->text(), "162.55");
    QTest::keyClick(freEditor(), Qt::Key_Return);
    EXPECT_FALSE(freEditor()->isVisible());
    EXPECT_EQ(ch(3).Valid, 1);
    EXPECT_DOUBLE_EQ(ch(3).Fre, 162.55);
    EXPECT_EQ(ch(3).Wide, 1);
    EXPECT_EQ(ch(3).Flag0, 0);
    EXPECT_EQ(cell(3, 1), "162.55000");
    EXPECT_EQ(cell(3, 3), "Wide");
    // The new channel joins the current-channel list at once.
    EXPECT_EQ(items(current()), QStringList({"1", "3"}));

    // The entry rules: limits and rasters; a value outside the band is refused and the row
    // keeps what it had.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"162.4125", "162.41250"}, {"162.4123", "162.41000"}, {"144", "144.00000"},
                 {"140", "144.00000"},      {"170", "170.00000"},      {"175", "170.00000"}};
    for (const auto& c : cases) {
        enterFrequency(3, QString::fromLatin1(c.typed));
        EXPECT_EQ(cell(3, 1), QString::fromLatin1(c.shown)) << c.typed;
    }
    // The editor holds at most nine characters.
    typeFrequency(4, QStringLiteral("155.1234567"));
    EXPECT_EQ(freEditor()->text(), "155.12345");
}

// Deleting a channel by emptying its frequency clears Valid but keeps Fre. When the deleted
// channel was the current one, the list moves to the first channel left, which is channel 1 stored
// as 0.
TEST_F(TvWindowTest, DeletingChannelsMovesTheCurrentChannel) {
    ch(4) = {1, 150.0, 0, 0};
    ch(9) = {1, 151.0, 0, 1};
    app.doc.cp.RadioSet.Opt.CurWeatherCh = 3;  // channel 4
    open();
    EXPECT_EQ(items(current()), QStringList({"1", "4", "9"}));
    EXPECT_EQ(current()->currentText(), "4");
    EXPECT_EQ(cell(4, 3), "Narrow");

    enterFrequency(4, QString());
    EXPECT_EQ(ch(4).Valid, 0);
    EXPECT_DOUBLE_EQ(ch(4).Fre, 150.0);
    EXPECT_EQ(cell(4, 1), "");
    EXPECT_EQ(cell(4, 3), "");
    EXPECT_EQ(items(current()), QStringList({"1", "9"}));
    EXPECT_EQ(current()->currentText(), "1");
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.CurWeatherCh, 0);

    choose(current(), "9");
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.CurWeatherCh, 8);
    enterFrequency(1, QString());
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.CurWeatherCh, 8);  // another channel went: no change

    // A mistyped frequency and one outside the band are refused alike, with the range
    // message, and delete nothing.
    for (const char* typed : {"16.2.5", "175", "143.99"}) {
        SCOPED_TRACE(typed);
        prompter.clear();
        enterFrequency(9, QString::fromLatin1(typed));
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Frequency is out of range.\n"
                                                               "144.0000 \u2013 170.0000 MHz")});
        EXPECT_EQ(ch(9).Valid, 1);
        EXPECT_DOUBLE_EQ(ch(9).Fre, 151.0);
        EXPECT_EQ(ch(9).Wide, 1);
        EXPECT_EQ(cell(9, 1), WeatherFreText(151.0));
        EXPECT_EQ(items(current()), QStringList({"9"}));
    }

    // With the last channel gone the list is empty and the stored channel stays.
    enterFrequency(9, QString());
    EXPECT_EQ(current()->count(), 0);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.CurWeatherCh, 8);
    enterFrequency(20, QStringLiteral("160"));
    EXPECT_EQ(items(current()), QStringList({"20"}));
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.CurWeatherCh, 19);
}

// A stored current channel that does not exist shows as "1" but is not written back. Channel 5's
// bandwidth code 7 shows as "Narrow" and is kept as it is.
TEST_F(TvWindowTest, OpeningShowsOddValuesWithoutChangingThem) {
    app.doc.cp.RadioSet.Opt.CurWeatherCh = 1;  // the defaults name channel 2, which does not exist
    ch(2).Wide = 5;
    ch(5) = {1, 160.0, 1, 7};
    open();
    EXPECT_EQ(current()->currentText(), "1");
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.CurWeatherCh, 1);
    EXPECT_EQ(cell(5, 3), "Narrow");
    EXPECT_EQ(ch(5).Wide, 7);
}

// On an empty row the width list shows "Narrow" because the empty cell matches no entry. Picking
// it stores nothing and does not create the channel; the frequency does, and makes the channel
// wide.
TEST_F(TvWindowTest, BandwidthOfAnEmptyRowIsKeptUntilTheChannelIsCreated) {
    open();
    doubleClick(6, 3);
    ASSERT_TRUE(widthEditor()->isVisible());
    EXPECT_EQ(widthEditor()->currentText(), "Narrow");  // the empty cell matches nothing
    choose(widthEditor(), "Narrow");
    EXPECT_FALSE(widthEditor()->isVisible());
    EXPECT_EQ(ch(6).Wide, 0);
    EXPECT_EQ(ch(6).Valid, 0);
    EXPECT_EQ(cell(6, 3), "");
    enterFrequency(6, QStringLiteral("150"));
    EXPECT_EQ(ch(6).Wide, 1);

    doubleClick(6, 3);
    EXPECT_EQ(widthEditor()->currentText(), "Wide");
    choose(widthEditor(), "Narrow");
    EXPECT_EQ(cell(6, 3), "Narrow");
    EXPECT_EQ(ch(6).Wide, 0);
}

// Heading cells in row 0 and channel numbers in column 0 open no editor.
TEST_F(TvWindowTest, OnlyDataCellsOpenEditors) {
    open();
    for (auto [row, column] : {std::pair{0, 1}, {0, 3}, {5, 0}, {0, 0}}) {
        doubleClick(row, column);
        EXPECT_FALSE(freEditor()->isVisible()) << row << "," << column;
        EXPECT_FALSE(widthEditor()->isVisible()) << row << "," << column;
    }
}

// Covers each action that commits an open edit: a double click elsewhere, focus moving to the
// current-channel list, commitPendingEdits(), a single click on another cell, and closing the
// window. Focus moving to another button does not commit.
TEST_F(TvWindowTest, EveryCommitTriggerStoresTheOpenEdit) {
    open();
    // A double click on another cell commits first.
    typeFrequency(2, QStringLiteral("150"));
    doubleClick(7, 1);
    EXPECT_DOUBLE_EQ(ch(2).Fre, 150.0);
    // The double click both commits row 2 and opens a new editor on row 7.
    EXPECT_TRUE(freEditor()->isVisible());

    // Giving the focus to another control of the window does not commit ...
    QTest::keyClicks(freEditor(), QStringLiteral("151"));
    child<QPushButton>(win.get(), "CommandHelp")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ch(7).Valid, 0);
    // ... the current-channel list receiving it does.
    current()->setFocus(Qt::MouseFocusReason);
    EXPECT_DOUBLE_EQ(ch(7).Fre, 151.0);
    EXPECT_FALSE(freEditor()->isVisible());

    typeFrequency(8, QStringLiteral("152"));
    win->commitPendingEdits();  // before a write to the radio
    EXPECT_DOUBLE_EQ(ch(8).Fre, 152.0);
    win->commitPendingEdits();  // nothing open: nothing happens
    EXPECT_DOUBLE_EQ(ch(8).Fre, 152.0);

    typeFrequency(9, QStringLiteral("153"));
    // A plain click on another cell is enough to commit channel 9.
    click(20, 3);
    EXPECT_DOUBLE_EQ(ch(9).Fre, 153.0);

    typeFrequency(10, QStringLiteral("154"));
    win->close();
    EXPECT_DOUBLE_EQ(ch(10).Fre, 154.0);
}

}  // namespace
}  // namespace zelt::settings_test
