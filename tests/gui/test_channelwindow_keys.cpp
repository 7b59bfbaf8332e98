// The channel window's entry box and the keyboard: keys that move the grid while the box is
// open, Escape, and where the keyboard starts.
#include "test_channelwindow_fixture.h"

namespace zelt::test {
namespace {

// While the box is open, a key that moves the grid first stores the entry into the box's own
// row; the highlighted row, the details and the box then agree.
TEST_F(ChannelWindowTest, RowKeysInTheEntryBoxStoreIntoItsRowThenMove) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int rowAfter;
    };
    const Case cases[] = {
        {"Down", Qt::Key_Down, {}, 6},
        {"Up", Qt::Key_Up, {}, 4},
        {"PageDown", Qt::Key_PageDown, {}, 0},  // 0: below row 5, wherever a page ends
        {"PageUp", Qt::Key_PageUp, {}, 1},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setGroup(CB, 1, {1, 2, 3, 4, 6});
        prompter.clear();
        open();
        doubleClickCell(5);
        ASSERT_TRUE(entryOpen());
        type(QStringLiteral("27.155"));
        QTest::keyClick(entry(), c.key, c.mods);

        EXPECT_FALSE(entryOpen());
        EXPECT_TRUE(prompter.shown.isEmpty());
        EXPECT_EQ(numbers(CB, 1), (QList<int>{1, 2, 3, 4, 6, 5}));
        EXPECT_EQ(channel(CB, 1, 5).RxFre.bytes(), QByteArray("2715500 "));
        EXPECT_EQ(cell(5), QStringLiteral("27.15500"));
        if (c.rowAfter) {
            EXPECT_EQ(currentRow(), c.rowAfter);
        } else {
            EXPECT_GT(currentRow(), 5);
        }
        // The details are those of the highlighted row.
        const int row = currentRow();
        EXPECT_EQ(detailFrame()->isVisible(), app.doc.cp.FindChByNo(CB, 1, row) > 0);
        if (detailFrame()->isVisible()) {
            EXPECT_TRUE(detailFrame()->title().contains(QString::number(row)));
        }
        // Enter now edits the highlighted row.
        enterInGrid();
        ASSERT_TRUE(entryOpen());
        EXPECT_EQ(entry()->geometry(), grid()->visualRect(cellIndex(row)));
        QTest::keyClick(entry(), Qt::Key_Escape);
    }
}

TEST_F(ChannelWindowTest, HomeEndStayInTheBoxAndEscapeStoresNothing) {
    setGroup(CB, 1, {1, 2, 3});
    open();
    const QByteArray two = EncodeChannel(channel(CB, 1, 2));
    doubleClickCell(2);
    QTest::keyClick(entry(), Qt::Key_Backspace);
    type(QStringLiteral("7.2"));
    QTest::keyClick(entry(), Qt::Key_Home);
    type(QStringLiteral("2"));
    QTest::keyClick(entry(), Qt::Key_End);
    type(QStringLiteral("5"));
    EXPECT_TRUE(entryOpen());
    EXPECT_EQ(entry()->text(), QStringLiteral("27.25"));
    EXPECT_EQ(currentRow(), 2);

    QTest::keyClick(entry(), Qt::Key_Escape);
    EXPECT_FALSE(entryOpen());
    EXPECT_EQ(EncodeChannel(channel(CB, 1, 2)), two);
    EXPECT_EQ(cell(2), QStringLiteral("27.00200"));
    EXPECT_EQ(currentRow(), 2);
    EXPECT_TRUE(grid()->hasFocus());
    // Nothing is left over for a later commit trigger either.
    win->commitPendingEdits();
    win->close();
    EXPECT_EQ(EncodeChannel(channel(CB, 1, 2)), two);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// Tab leaves the box as it leaves the grid, storing the entry on the way.
TEST_F(ChannelWindowTest, TabStoresTheEntryAndMovesOnFromTheGrid) {
    setGroup(CB, 1, {1, 2});
    open();
    QTest::keyClick(grid(), Qt::Key_Tab);
    QWidget* afterGrid = QApplication::focusWidget();
    ASSERT_NE(afterGrid, grid());

    doubleClickCell(2);
    type(QStringLiteral("27.25"));
    QTest::keyClick(entry(), Qt::Key_Tab);
    EXPECT_FALSE(entryOpen());
    EXPECT_EQ(cell(2), QStringLiteral("27.25000"));
    EXPECT_EQ(channel(CB, 1, 2).RxFre.bytes(), QByteArray("2725000 "));
    EXPECT_EQ(QApplication::focusWidget(), afterGrid);
    EXPECT_EQ(history.stack().count(), 1);
}

TEST_F(ChannelWindowTest, TheKeyboardStartsOnTheGrid) {
    rs().WorkMode = HF;
    open();
    EXPECT_EQ(QApplication::focusWidget(), grid());
    const int row = currentRow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(rs().WorkMode, HF);
    EXPECT_EQ(currentRow(), row + 1);
}

}  // namespace
}  // namespace zelt::test
