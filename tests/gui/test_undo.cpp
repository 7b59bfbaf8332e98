// Undo and redo through the Edit menu of the real main window: each kind of edit made in the
// document windows, the menu entries, the history's resets and the saved state.
#include "app/commands/edithistory.h"
#include "app/doccontent.h"
#include "files/datacompare.h"
#include "model/chlist.h"
#include "test_popup.h"
#include "test_shell_fixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTableView>
#include <QTableWidget>
#include <QWindow>

using namespace zelt;
using namespace zelt::test;

namespace {

// Picks another entry than the shown one from the list's pop-up with the keyboard.
void chooseOther(QComboBox* box) {
    ASSERT_TRUE(box);
    ASSERT_GT(box->count(), 1) << box->objectName().toStdString();
    test::PickFromPopup(box, box->currentIndex() == 1 ? 2 % box->count() : 1);
    QApplication::processEvents();
}

}  // namespace

class UndoShell : public ShellFixture {
  protected:
    // Starts the program with its main window active, so that focus and shortcuts work as for a
    // user.
    void startActive() {
        start();
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    QAction* undo() const { return main->menuAction("mnuEditUndo"); }
    QAction* redo() const { return main->menuAction("mnuEditRedo"); }

    template <class T = QWidget>
    T* in(DocKind kind, const QString& name) {
        // An open window is left as it is: bringing it forward would end an entry in progress.
        if (!main->openWindow(kind)) main->showChildWindow(kind);
        DocumentWindow* w = main->openWindow(kind);
        EXPECT_TRUE(w);
        T* c = w ? w->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    QTableView* channelGrid() { return in<QTableView>(DocKind::ChannelInfo, "Grid1"); }
    int shownMode() const { return app.doc.cp.RadioSet.WorkMode; }
    int shownGroup() const { return app.doc.cp.RadioSet.CurGroup[shownMode()]; }
    QString cell(int row) { return channelGrid()->model()->index(row - 1, 0).data().toString(); }
    // Clicks a row of the channel grid; its channel's details are shown.
    void selectRow(int row) {
        QTableView* grid = channelGrid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, 0)).center());
    }

    // Opens the entry on a row of the channel grid, replaces its text and presses Enter.
    void typeFrequency(int row, const QString& text) {
        QTableView* grid = channelGrid();
        const QModelIndex cell = grid->model()->index(row - 1, 0);
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        auto* entry = in<QLineEdit>(DocKind::ChannelInfo, "Text1");
        ASSERT_TRUE(entry->isVisible());
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The shown group gets channels 5, 2, 9 in that slot order, channel 2 with attributes, and
    // the history starts from there.
    void prepareShownGroup() {
        Codeplug& cp = app.doc.cp;
        const int m = shownMode(), g = shownGroup();
        // Frequencies inside the bands of both modes.
        cp.RadioSet.ChCount[m][g] = 0;
        for (int n : {5, 2, 9}) AddChInfo(cp, n, m, g, n == 9 ? "28.200" : "28.100");
        ChannelRec& two = cp.ChInfo(m, 2, g);
        two.BusyOn = 1;
        two.RepShift = 2;
        two.RxCdtType = 1;
        two.RxCtcIdx = 7;
        cp.RadioSet.Opt.GroupValid[m][g] = 1;
        cp.RadioSet.Opt.GroupWorkCh[m][g] = 5;
        cp.RadioSet.CurCh[m][g] = 2;
        Q_EMIT app.notifier.contentReloaded();
        main->history().clear();
    }

    bool contentIs(const DocContent& state) const { return SameContent(state, app.doc.cp); }
};

// Each kind of edit through its window: one command named for it; undo restores the content and
// what the window shows, redo brings both back.
TEST_F(UndoShell, EveryKindOfEditUndoesAndRedoesThroughTheWindows) {
    startActive();
    prepareShownGroup();
    struct Case {
        const char* undoText;
        std::function<void()> edit;
        std::function<QString()> shown;
    };
    const QList<Case> cases = {
        {"&Undo frequency of HF group L-A channel 2", [&] { typeFrequency(2, "28.3"); },
         [&] { return cell(2); }},
        {"&Undo Delete channel 5 (HF group L-A)", [&] { typeFrequency(5, QString()); },
         [&] { return cell(5) + "|" + cell(2) + "|" + cell(9); }},
        {"&Undo BUSY of HF group L-A channel 2",
         [&] { chooseOther(in<QComboBox>(DocKind::ChannelInfo, "Combo8_4")); },
         [&] {
             selectRow(2);
             return in<QComboBox>(DocKind::ChannelInfo, "Combo8_4")->currentText();
         }},
        {"&Undo Work CHX of HF group L-A",
         [&] { chooseOther(in<QComboBox>(DocKind::ChannelInfo, "Combo1_2")); },
         [&] { return in<QComboBox>(DocKind::ChannelInfo, "Combo1_2")->currentText(); }},
        {"&Undo Work Mode", [&] { chooseOther(in<QComboBox>(DocKind::ChannelInfo, "Combo2")); },
         [&] {
             // The caption names the mode's band.
             return in<QComboBox>(DocKind::ChannelInfo, "Combo2")->currentText() + "|" +
                    main->windowTitle().section('[', 1);
         }},
        {"&Undo Option Features: Roger",
         [&] { chooseOther(in<QComboBox>(DocKind::OptFeatures, "Combo1_28")); },
         [&] { return in<QComboBox>(DocKind::OptFeatures, "Combo1_28")->currentText(); }},
        {"&Undo Roger Beep Tone 1",
         [&] { chooseOther(in<QComboBox>(DocKind::ToneTips, "Combo4_0")); },
         [&] { return in<QComboBox>(DocKind::ToneTips, "Combo4_0")->currentText(); }},
        {"&Undo Weather Channel 1",
         [&] {
             auto* grid = in<QTableWidget>(DocKind::TVChannel, "Grid1");
             const QPoint at = grid->visualItemRect(grid->item(1, 1)).center();
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
             auto* entry = in<QLineEdit>(DocKind::TVChannel, "Text1");
             entry->selectAll();
             QTest::keyClicks(entry, "162.475");
             QTest::keyClick(entry, Qt::Key_Return);
             QApplication::processEvents();
         },
         [&] { return in<QTableWidget>(DocKind::TVChannel, "Grid1")->item(1, 1)->text(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoText);
        const DocContent before = DocContent::of(app.doc.cp);
        const QString shownBefore = c.shown();
        c.edit();
        const DocContent after = DocContent::of(app.doc.cp);
        const QString shownAfter = c.shown();
        ASSERT_FALSE(contentIs(before));
        ASSERT_NE(shownAfter, shownBefore);
        EXPECT_EQ(undo()->text(), QString::fromUtf8(c.undoText));
        EXPECT_TRUE(undo()->isEnabled());
        EXPECT_FALSE(redo()->isEnabled());

        undo()->trigger();
        EXPECT_TRUE(contentIs(before));
        EXPECT_EQ(c.shown(), shownBefore);
        EXPECT_TRUE(redo()->isEnabled());
        EXPECT_EQ(redo()->text(), QString::fromUtf8(c.undoText).replace("&Undo", "Re&do"));

        redo()->trigger();
        EXPECT_TRUE(contentIs(after));
        EXPECT_EQ(c.shown(), shownAfter);
    }
    // The deleted channel came back into its slot with its attributes.
    while (undo()->isEnabled()) undo()->trigger();
    const int m = shownMode(), g = shownGroup();
    ASSERT_EQ(app.doc.cp.count(m, g), 3);
    EXPECT_EQ(app.doc.cp.ChInfo(m, 1, g).ChNo, 5);
    EXPECT_EQ(app.doc.cp.ChInfo(m, 2, g).ChNo, 2);
    EXPECT_EQ(app.doc.cp.ChInfo(m, 2, g).RxCtcIdx, 7);
    EXPECT_EQ(app.doc.cp.ChInfo(m, 3, g).ChNo, 9);
}

TEST_F(UndoShell, EditMenuStartsWithUndoAndRedoNamingTheActionInBothLanguages) {
    start();
    QMenu* edit = main->menu("mnuEdit");
    ASSERT_GE(edit->actions().size(), 3);
    EXPECT_EQ(edit->actions()[0], undo());
    EXPECT_EQ(edit->actions()[1], redo());
    EXPECT_TRUE(edit->actions()[2]->isSeparator());
    EXPECT_EQ(undo()->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+Z")}));
    EXPECT_EQ(redo()->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    // Nothing to undo after start-up.
    EXPECT_EQ(undo()->text(), "&Undo");
    EXPECT_EQ(redo()->text(), "Re&do");
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_FALSE(redo()->isEnabled());

    chooseOther(in<QComboBox>(DocKind::OptFeatures, "Combo1_28"));
    app.LangIndex = 2;
    main->Activate();
    EXPECT_EQ(undo()->text(), QStringLiteral("撤销可选功能：Roger(&U)"));
    EXPECT_EQ(redo()->text(), QStringLiteral("重做(&D)"));
    undo()->trigger();
    EXPECT_EQ(undo()->text(), QStringLiteral("撤销(&U)"));
    EXPECT_EQ(redo()->text(), QStringLiteral("重做可选功能：Roger(&D)"));
}

TEST_F(UndoShell, KeyboardShortcutsUndoAndRedo) {
    startActive();
    const int before = app.doc.cp.RadioSet.Opt.PublicRogerTone;
    chooseOther(in<QComboBox>(DocKind::OptFeatures, "Combo1_28"));
    const int after = app.doc.cp.RadioSet.Opt.PublicRogerTone;
    ASSERT_NE(after, before);
    // Key presses reach the window as from the keyboard, through the shortcut handling.
    QWindow* target = main->windowHandle();
    QApplication::setActiveWindow(main.get());
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.PublicRogerTone, before);
    QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.PublicRogerTone, after);
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.PublicRogerTone, after);
}

// Commands that replace the document leave nothing to undo; a refused Open keeps the history.
TEST_F(UndoShell, ReplacingTheDocumentClearsTheHistory) {
    start();
    const QString saved = path(QStringLiteral("radio.dat"));
    files.saveAnswers.push_back(saved);
    main->menuAction("mnuFileSaveAs")->trigger();
    struct Case {
        const char* command;
        std::deque<MsgAnswer> answers;
        bool clears;
    };
    const QList<Case> cases = {
        {"mnuFileOpen", {MsgAnswer::Cancel}, false},  // unsaved changes: Cancel
        {"mnuFileOpen", {MsgAnswer::No}, true},
        // New asks about unsaved changes, then whether all data may be cleared.
        {"mnuFileNew", {MsgAnswer::No, MsgAnswer::Cancel}, false},
        {"mnuFileNew", {MsgAnswer::No, MsgAnswer::Ok}, true},
        {"MnuInitial", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.clears ? " clears" : " keeps"));
        chooseOther(in<QComboBox>(DocKind::OptFeatures, "Combo1_28"));
        ASSERT_TRUE(undo()->isEnabled());
        prompter.clear();
        prompter.answers = c.answers;
        files.openAnswers = {saved};
        main->menuAction(c.command)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(undo()->isEnabled(), !c.clears);
        EXPECT_EQ(undo()->text() == "&Undo", c.clears);
        EXPECT_FALSE(redo()->isEnabled());
    }
}

TEST_F(UndoShell, UndoBackToTheSavedStateLeavesTheDocumentUnmodified) {
    start();
    files.saveAnswers.push_back(path(QStringLiteral("radio.dat")));
    main->menuAction("mnuFileSaveAs")->trigger();
    ASSERT_FALSE(IsDocModified(app.doc.cp));
    // Neither the save (which refreshes the identity) nor looking at another group is an edit.
    chooseOther(in<QComboBox>(DocKind::ChannelInfo, "Combo6"));
    EXPECT_FALSE(undo()->isEnabled());
    chooseOther(in<QComboBox>(DocKind::OptFeatures, "Combo1_28"));
    chooseOther(in<QComboBox>(DocKind::ToneTips, "Combo4_0"));
    EXPECT_TRUE(IsDocModified(app.doc.cp));
    undo()->trigger();
    EXPECT_TRUE(IsDocModified(app.doc.cp));
    undo()->trigger();
    EXPECT_FALSE(IsDocModified(app.doc.cp));
    redo()->trigger();
    EXPECT_TRUE(IsDocModified(app.doc.cp));
}

// The Edit menu opened after an option was changed, drawn over the main window.
// Enter on a frequency as it stands (whatever its stored form), or an entry refused with a
// message, records no step and leaves the document as saved.
TEST_F(UndoShell, UnchangedOrRefusedEntriesAreNoEdit) {
    startActive();
    prepareShownGroup();  // channel 2 stored as "28100", shown as 28.10000
    app.doc.cp.CopyToFileBuf();
    ASSERT_FALSE(IsDocModified(app.doc.cp));
    const QString shown = cell(2);
    ASSERT_EQ(shown, "28.10000");
    for (const char* typed : {"28.10000", "28.1", "99", "27..1"}) {
        SCOPED_TRACE(typed);
        prompter.clear();
        typeFrequency(2, QString::fromLatin1(typed));
        EXPECT_FALSE(undo()->isEnabled());
        EXPECT_FALSE(IsDocModified(app.doc.cp));
        EXPECT_EQ(cell(2), shown);
    }
    // A new value is an edit.
    typeFrequency(2, QStringLiteral("28.2"));
    EXPECT_TRUE(undo()->isEnabled());
    EXPECT_TRUE(IsDocModified(app.doc.cp));
}

TEST_F(UndoShell, ScreenshotOfTheEditMenu) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELT_SCREENSHOT_DIR not set";
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    main->resize(1000, 700);
    chooseOther(in<QComboBox>(DocKind::OptFeatures, "Combo1_28"));
    for (int lang : {1, 2}) {
        app.LangIndex = lang;
        main->Activate();
        main->resize(1000, 700);
        QApplication::processEvents();
        QMenu* edit = main->menu("mnuEdit");
        const QRect title = main->menuBar()->actionGeometry(edit->menuAction());
        const QPoint at = main->menuBar()->mapTo(main.get(), title.bottomLeft());
        edit->popup(main->mapToGlobal(at));
        QApplication::processEvents();
        QImage shot = main->grab().toImage();
        {
            QPainter painter(&shot);
            painter.drawPixmap(at, edit->grab());
        }
        edit->hide();
        const QString name = lang == 1 ? "/editmenu_en.png" : "/editmenu_zh.png";
        ASSERT_TRUE(shot.save(dir + name));
    }
}
