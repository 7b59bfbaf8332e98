// Channel editing as in a spreadsheet, through the real main window, the channel grid and the
// real clipboard: selecting rows, copy, cut and paste (also a spreadsheet's text), a value set
// on several channels, move, insert and sort, each one undo step.
#include "app/commands/edithistory.h"
#include "app/doccontent.h"
#include "app/ui/qtprompter.h"
#include "model/channelpaste.h"
#include "model/chlist.h"
#include "test_popup.h"
#include "test_shell_fixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

using namespace zelt;
using namespace zelt::test;

namespace {

constexpr int CB = 0;
constexpr int HF = 1;

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

// Picks the entry with that text from the list's pop-up with the keyboard, as a user does.
void choose(QComboBox* box, const QString& text) {
    test::PickFromPopup(box, text);
    QApplication::processEvents();
}

}  // namespace

class ChannelSheet : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start();
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        if (!main->openWindow(DocKind::ChannelInfo)) main->showChildWindow(DocKind::ChannelInfo);
        ASSERT_TRUE(main->openWindow(DocKind::ChannelInfo));
    }

    template <class T = QWidget>
    T* in(const QString& name) {
        DocumentWindow* w = main->openWindow(DocKind::ChannelInfo);
        T* c = w ? w->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    QTableView* grid() { return in<QTableView>(QStringLiteral("Grid1")); }
    QComboBox* detail(int k) { return in<QComboBox>(QStringLiteral("Combo8_%1").arg(k)); }
    int mode() const { return app.doc.cp.RadioSet.WorkMode; }
    int group() const { return app.doc.cp.RadioSet.CurGroup[mode()]; }
    QString cell(int row) { return grid()->model()->index(row - 1, 0).data().toString(); }
    // The grid rows shown selected (1-based).
    QList<int> selectedRows() { return SelectedRows(grid()); }
    void click(int row, Qt::KeyboardModifiers keys = {}) {
        QTableView* g = grid();
        const QModelIndex at = g->model()->index(row - 1, 0);
        g->scrollTo(at);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, keys, g->visualRect(at).center());
    }
    // A key pressed in the grid; a list's pop-up closed before leaves the main window active.
    void key(Qt::Key k, Qt::KeyboardModifiers keys = {}) {
        QApplication::setActiveWindow(main.get());
        QTest::keyClick(grid(), k, keys);
        QApplication::processEvents();
    }
    ChannelRec* at(int m, int g, int chNo) {
        const int slot = app.doc.cp.FindChByNo(m, g, chNo);
        return slot > 0 ? &app.doc.cp.ChInfo(m, slot, g) : nullptr;
    }
    // The shown group gets the channels (number, frequency) in that slot order, the history
    // starts from there.
    void prepare(std::initializer_list<std::pair<int, const char*>> channels) {
        Codeplug& cp = app.doc.cp;
        const int m = mode(), g = group();
        cp.RadioSet.ChCount[m][g] = 0;
        for (const auto& [n, fre] : channels) AddChInfo(cp, n, m, g, fre);
        cp.RadioSet.Opt.GroupValid[m][g] = 1;
        cp.RadioSet.Opt.GroupWorkCh[m][g] = channels.begin()->first;
        cp.RadioSet.CurCh[m][g] = channels.begin()->first;
        Q_EMIT app.notifier.contentReloaded();
        main->history().clear();
        prompter.clear();
    }
    // The shown group's channels as "number:frequency" in number order.
    QStringList shown() {
        QStringList out;
        for (int row = 1; row <= 40; ++row)
            if (!cell(row).isEmpty()) out << QStringLiteral("%1:%2").arg(row).arg(cell(row));
        return out;
    }
    // Undo takes exactly the last step back: the content is as before.
    void undoRestores(const DocContent& before) {
        const int steps = main->history().stack().index();
        main->menuAction("mnuEditUndo")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(main->history().stack().index(), steps - 1);
        EXPECT_TRUE(SameContent(before, app.doc.cp));
    }
};

// Whole rows: Shift+click and Shift+arrows extend, Ctrl+click toggles, Ctrl+A takes every
// channel; Ctrl+C puts exactly the selected channels' text on the clipboard, while the open entry
// box still refuses the clipboard.
TEST_F(ChannelSheet, SelectionAndCopyGiveTheSelectedChannelsText) {
    prepare({{5, "28.100"}, {2, "28.100"}, {9, "28.200"}});
    at(mode(), group(), 2)->BusyOn = 1;
    click(2);
    click(5, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{2, 3, 4, 5}));
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{2, 3, 4, 5, 6}));
    click(9, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{2, 4, 5, 6, 9}));
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{2, 5, 9}));

    click(2);
    click(9, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(mode(), HF);
    ASSERT_EQ(group(), 1);
    EXPECT_EQ(
        clipboard()->text(),
        QStringLiteral("Location\tName\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tcToneFreq\t"
                       "DtcsCode\tDtcsPolarity\tRxDtcsCode\tCrossMode\tMode\tTStep\tSkip\tPower\t"
                       "Comment\tURCALL\tRPT1CALL\tRPT2CALL\tDVCODE\tBand\tGroup\tChannel\tBusy\t"
                       "HiCut\tRoger\tPublic\r\n"
                       "2\t\t28.100000\t\t0.000000\t\t67.0\t67.0\t023\tNN\t023\tTone->Tone\tFM\t"
                       "5.00\t\t\t\t\t\t\t\tHF\t1\t2\t1\t0\t0\t0\r\n"
                       "9\t\t28.200000\t\t0.000000\t\t67.0\t67.0\t023\tNN\t023\tTone->Tone\tFM\t"
                       "5.00\t\t\t\t\t\t\t\tHF\t1\t9\t0\t0\t0\t0\r\n"));

    // Ctrl+V in the entry box pastes nothing, neither into the box nor into the grid.
    click(5);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
                       grid()->visualRect(grid()->model()->index(4, 0)).center());
    auto* box = in<QLineEdit>(QStringLiteral("Text1"));
    ASSERT_TRUE(box && box->isVisible());
    const QString typed = box->text();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), typed);
    EXPECT_EQ(main->history().stack().count(), 0);
}

// The copied channels pasted into another mode and group go to their channel numbers: the row
// the HF band lacks is listed with its line and reason in one message, the rest are pasted; one
// undo step. Cut takes the channels out in one step too.
TEST_F(ChannelSheet, PasteIntoAnotherModeAndGroupListsTheRefusedRow) {
    choose(in<QComboBox>(QStringLiteral("Combo2")), in<QComboBox>("Combo2")->itemText(CB));
    ASSERT_EQ(mode(), CB);
    const int cbGroup = group();
    prepare({{1, "28.100"}, {2, "26.500"}, {3, "28.300"}});
    // The HF group the channels go to holds channel 1 only.
    app.doc.cp.RadioSet.ChCount[HF][2] = 0;
    AddChInfo(app.doc.cp, 1, HF, 2, "28.000");
    app.doc.cp.RadioSet.Opt.GroupWorkCh[HF][2] = 1;
    at(CB, cbGroup, 1)->BusyOn = 1;
    const DocContent full = DocContent::of(app.doc.cp);
    click(1);
    click(3, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("2:26.50000")});
    undoRestores(full);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);

    choose(in<QComboBox>(QStringLiteral("Combo2")), in<QComboBox>("Combo2")->itemText(HF));
    ASSERT_EQ(mode(), HF);
    choose(in<QComboBox>(QStringLiteral("Combo6")), QStringLiteral("L-B"));
    ASSERT_EQ(group(), 2);
    prompter.clear();
    const DocContent beforePaste = DocContent::of(app.doc.cp);
    click(10);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown(), (QStringList{"1:28.10000", "3:28.30000"}));
    EXPECT_EQ(at(HF, 2, 1)->BusyOn, 1);
    ASSERT_EQ(prompter.texts().size(), 1);
    const QString message = prompter.texts().front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("2 channels pasted, 1 skipped\nLine 3: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("outside the HF band"))) << message.toStdString();
    undoRestores(beforePaste);

    // The same message in Chinese.
    app.LangIndex = 2;
    main->Change_Language();
    prompter.clear();
    click(10);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts().front().startsWith(
        QStringLiteral("已粘贴 2 个信道，跳过 1 个\n第 3 行：")))
        << prompter.texts().front().toStdString();
}

// A spreadsheet's copy (quoted cells, CRLF, its own column order) reads by header; a plain column
// of frequencies fills frequencies.
TEST_F(ChannelSheet, SpreadsheetTextPastesByHeader) {
    prepare({{1, "28.100"}});
    const DocContent before = DocContent::of(app.doc.cp);
    clipboard()->setText(
        QStringLiteral("\"Busy\"\t\"Roger\"\t\"Frequency\"\r\n"
                       "\"1\"\t\"0\"\t\"28.305\"\r\n"
                       "0\t\t\"28.315\"\r\n"));
    click(5);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown(), (QStringList{"1:28.10000", "5:28.30500", "6:28.31500"}));
    EXPECT_EQ(at(mode(), group(), 5)->BusyOn, 1);
    EXPECT_EQ(at(mode(), group(), 6)->BusyOn, 0);
    EXPECT_TRUE(prompter.texts().isEmpty());
    undoRestores(before);

    clipboard()->setText(QStringLiteral("28.4\n28.41\n"));
    click(39);
    main->menuAction("mnuEditPaste")->trigger();
    EXPECT_EQ(shown(), (QStringList{"1:28.10000", "39:28.40000", "40:28.41000"}));
    undoRestores(before);
}

// Choosing a value with several rows selected sets it on each, one step; a list whose value
// differs between them shows a blank, one they share shows it.
TEST_F(ChannelSheet, BulkEditSetsEverySelectedChannel) {
    prepare({{5, "28.100"}, {2, "28.100"}, {9, "28.200"}});
    at(mode(), group(), 2)->BusyOn = 1;
    Q_EMIT app.notifier.contentReloaded();
    const DocContent before = DocContent::of(app.doc.cp);
    click(2);
    EXPECT_EQ(detail(4)->currentIndex(), 1);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(detail(4)->currentIndex(), -1);
    EXPECT_TRUE(detail(4)->currentText().isEmpty());
    EXPECT_EQ(detail(5)->currentIndex(), 0);  // hi-cut: off on all three

    choose(detail(4), detail(4)->itemText(1));
    for (int n : {2, 5, 9}) EXPECT_EQ(at(mode(), group(), n)->BusyOn, 1) << n;
    EXPECT_EQ(main->history().stack().count(), 1);
    EXPECT_EQ(detail(4)->currentIndex(), 1);
    choose(detail(0), detail(0)->itemText(1));  // CTCSS on all: the tone list they share shows
    EXPECT_TRUE(detail(6)->isVisible());
    EXPECT_EQ(main->history().stack().count(), 2);
    main->menuAction("mnuEditUndo")->trigger();
    undoRestores(before);
}

// Alt+Up / Alt+Down move the selection (which follows), Insert adds a channel at the current
// row, Sort by Frequency renumbers; each is one step that undo takes back.
TEST_F(ChannelSheet, MoveInsertAndSortAreEachOneStep) {
    prepare({{5, "28.300"}, {2, "28.100"}, {9, "28.200"}});
    at(mode(), group(), 2)->BusyOn = 1;
    Q_EMIT app.notifier.contentReloaded();
    const DocContent before = DocContent::of(app.doc.cp);

    click(2);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(shown(), (QStringList{"3:28.10000", "5:28.30000", "9:28.20000"}));
    EXPECT_EQ(at(mode(), group(), 3)->BusyOn, 1);
    EXPECT_EQ(selectedRows(), QList<int>{3});
    key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(selectedRows(), QList<int>{2});
    EXPECT_TRUE(SameContent(before, app.doc.cp));
    EXPECT_EQ(main->history().stack().count(), 2);
    main->menuAction("mnuEditUndo")->trigger();
    undoRestores(before);

    click(5);
    key(Qt::Key_Insert);
    EXPECT_EQ(shown().size(), 4);
    EXPECT_EQ(cell(6), QStringLiteral("28.30000"));
    undoRestores(before);

    main->menuAction("mnuEditSort")->trigger();
    EXPECT_EQ(shown(), (QStringList{"2:28.10000", "5:28.20000", "9:28.30000"}));
    EXPECT_EQ(at(mode(), group(), 2)->BusyOn, 1);
    undoRestores(before);

    // The entries act on the channel window only while it is open.
    main->menuAction("mnuCloseAll")->trigger();
    QApplication::processEvents();
    for (const char* entry : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditMoveUp",
                              "mnuEditMoveDown", "mnuEditInsertChannel", "mnuEditSort"})
        EXPECT_FALSE(main->menuAction(entry)->isEnabled()) << entry;
}

// Refused edits change nothing and say why in the status bar's general panel, in the current
// language. Seen: Ctrl+A, Ctrl+X on the 3 channels of the last group in use removed 2 and put 3
// on the clipboard, silently.
TEST_F(ChannelSheet, RefusedEditsSayWhyInTheStatusBar) {
    // The shown group is the only one of both modes that is in use.
    Codeplug& cp = app.doc.cp;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            if (m != mode() || g != group()) {
                cp.RadioSet.ChCount[m][g] = 0;
                cp.RadioSet.Opt.GroupValid[m][g] = 0;
            }
    prepare({{1, "28.100"}, {2, "28.200"}, {3, "28.300"}});
    QLabel* panel = main->statusPanel(1);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringList{"3:28.30000"});
    const CsvTable copied = ParseClipboardChannels(clipboard()->text(), mode());
    ASSERT_EQ(copied.rows.size(), 2);  // what the cut removed, not the channel that stayed
    EXPECT_EQ(copied.rows[0].fields.value(copied.header.indexOf("Channel")), "1");
    EXPECT_EQ(copied.rows[1].fields.value(copied.header.indexOf("Channel")), "2");
    EXPECT_EQ(panel->text(),
              "Channel 3 kept: the last channel of the last group in use cannot be removed.");
    EXPECT_EQ(main->history().stack().count(), 1);

    // The last channel emptied in its entry box stays, with the same reason.
    prepare({{1, "28.100"}});
    click(1);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
                       grid()->visualRect(grid()->model()->index(0, 0)).center());
    auto* box = in<QLineEdit>(QStringLiteral("Text1"));
    ASSERT_TRUE(box && box->isVisible());
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(shown(), QStringList{"1:28.10000"});
    EXPECT_EQ(panel->text(),
              "Channel 1 kept: the last channel of the last group in use cannot be removed.");

    // Move Up at channel 1, Move Down at channel 40; Insert with no free number above; Insert
    // in a full group.
    prepare({{1, "28.100"}, {38, "28.380"}, {39, "28.390"}, {40, "28.400"}});
    const DocContent before = DocContent::of(cp);
    click(1);
    key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(panel->text(), "Not moved up: channel 1 is the first channel.");
    click(40);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(panel->text(), "Not moved down: channel 40 is the last channel.");
    click(38);
    key(Qt::Key_Insert);
    EXPECT_EQ(panel->text(),
              "Channel not inserted: no channel number from 38 to 40 is free to move the "
              "channels up to.");
    EXPECT_TRUE(SameContent(before, cp));
    EXPECT_EQ(main->history().stack().count(), 0);
    for (int n = 2; n <= 37; ++n) AddChInfo(cp, n, mode(), group(), QStringLiteral("28.5"));
    Q_EMIT app.notifier.contentReloaded();
    click(5);
    key(Qt::Key_Insert);
    const QString groupName = in<QComboBox>(QStringLiteral("Combo6"))->currentText();
    EXPECT_EQ(panel->text(), QStringLiteral("Channel not inserted: HF group %1 already holds 40 "
                                            "channels.")
                                 .arg(groupName));
    EXPECT_EQ(main->history().stack().count(), 0);

    // In Chinese.
    app.LangIndex = 2;
    main->Change_Language();
    click(1);
    key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(panel->text(), QStringLiteral("未上移：信道 1 已是第一个信道。"));
}

// A long report fits the screen: the box shows its first lines and a count, its details hold
// every line. Seen: 300 bad pasted rows made a box 4272 px tall on a 768 px screen, its OK
// button off the screen.
TEST_F(ChannelSheet, LongPasteReportFitsTheScreen) {
    prepare({{1, "28.100"}});
    QtPrompter boxes(main.get());
    boxes.setLanguage([this] { return app.LangIndex; });
    app.prompter = &boxes;
    QString text = QStringLiteral("Frequency\n");
    for (int i = 0; i < 300; ++i) text += QStringLiteral("abc%1\n").arg(i);
    clipboard()->setText(text);

    QString boxText, details;
    int boxHeight = 0, screenHeight = 0;
    // Looks at the box once it is up, then presses its OK button.
    std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(10, look);
            return;
        }
        boxText = box->text();
        details = box->detailedText();
        boxHeight = box->frameGeometry().height();
        screenHeight = box->screen()->availableGeometry().height();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::AcceptRole) QTest::mouseClick(b, Qt::LeftButton);
    };
    QTimer::singleShot(0, look);
    click(5);
    key(Qt::Key_V, Qt::ControlModifier);
    app.prompter = &prompter;

    const QStringList lines = boxText.split('\n');
    ASSERT_EQ(lines.size(), 10) << boxText.toStdString();
    EXPECT_EQ(lines.first(), "0 channels pasted, 300 skipped");
    EXPECT_EQ(lines[1], "Line 2: Frequency 'abc0' is not a number");
    EXPECT_EQ(lines.last(), "... and 292 more lines (the details list them all)");
    EXPECT_EQ(details.split('\n').size(), 301);
    EXPECT_TRUE(details.endsWith("Line 301: beyond channel 40"))
        << details.right(100).toStdString();
    EXPECT_GT(boxHeight, 0);
    EXPECT_LE(boxHeight, screenHeight);
    EXPECT_EQ(main->history().stack().count(), 0);
}
