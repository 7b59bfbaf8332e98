// Editing acts on what the user sees, through the real main window and real key and mouse
// events on the focused widget: the grid's selection is the one set of channels every command
// and the detail frame use, undo and redo select the rows of their step, the Edit menu's keys
// act only in the channel grid, the undo keys are always the document's, consecutive edits of
// one control are one step, and each step is named with its place.
#include "app/commands/edithistory.h"
#include "app/doccontent.h"
#include "app/edit_texts.h"
#include "files/datafile.h"
#include "model/chlist.h"
#include "test_popup.h"
#include "test_shell_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTableWidget>

using namespace zelt;
using namespace zelt::test;

namespace {

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

}  // namespace

class ChannelFocus : public ShellFixture {
  protected:
    // The program started, shown and active, with its channel window open.
    void SetUp() override {
        ShellFixture::SetUp();
        start();
        main->show();
        activateMain();
        ASSERT_TRUE(window(DocKind::ChannelInfo));
    }

    // The window of that kind, opened when it is closed.
    DocumentWindow* window(DocKind kind) {
        if (!main->openWindow(kind)) main->showChildWindow(kind);
        return main->openWindow(kind);
    }
    template <class T = QWidget>
    T* in(DocKind kind, const QString& name) {
        DocumentWindow* w = window(kind);
        T* c = w ? w->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    QTableView* grid() { return in<QTableView>(DocKind::ChannelInfo, QStringLiteral("Grid1")); }
    QComboBox* detail(int k) {
        return in<QComboBox>(DocKind::ChannelInfo, QStringLiteral("Combo8_%1").arg(k));
    }
    QGroupBox* details() { return in<QGroupBox>(DocKind::ChannelInfo, "DetailFrame"); }
    // "CH 7" of the detail frame's title, "-" while it is hidden.
    QString detailsOf() {
        QGroupBox* frame = details();
        return frame->isVisible() ? frame->title().section(QStringLiteral("-- "), 1)
                                  : QStringLiteral("-");
    }
    int mode() const { return app.doc.cp.RadioSet.WorkMode; }
    int group() const { return app.doc.cp.RadioSet.CurGroup[mode()]; }
    QList<int> selectedRows() { return SelectedRows(grid()); }
    int currentRow() { return grid()->currentIndex().row() + 1; }
    ChannelRec* at(int chNo) {
        const int slot = app.doc.cp.FindChByNo(mode(), group(), chNo);
        return slot > 0 ? &app.doc.cp.ChInfo(mode(), slot, group()) : nullptr;
    }
    void click(int row, Qt::KeyboardModifiers keys = {}) {
        QTableView* g = grid();
        const QModelIndex at = g->model()->index(row - 1, 0);
        g->scrollTo(at);
        g->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, keys, g->visualRect(at).center());
    }
    // A key pressed where the keyboard focus is, as from the keyboard (through the shortcuts).
    void press(Qt::Key k, Qt::KeyboardModifiers keys = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, k, keys);
        QApplication::processEvents();
    }
    // The main window active again (a list's pop-up closed before leaves the focus with the
    // hidden pop-up offscreen) and the keyboard on w.
    void activateMain() {
        QApplication::processEvents();
        main->windowHandle()->requestActivate();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void focusOn(QWidget* w) {
        activateMain();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
    // A frequency of the shown band: its first 10 kHz step k.
    QString fre(int k) const {
        return QString::number((mode() == 1 ? 28.005 : 27.005) + 0.01 * k, 'f', 3);
    }
    // The shown group holds channels 1..n at the band's steps 1..n; the history starts here.
    void prepare(int n) {
        Codeplug& cp = app.doc.cp;
        const int m = mode(), g = group();
        cp.RadioSet.ChCount[m][g] = 0;
        for (int c = 1; c <= n; ++c) AddChInfo(cp, c, m, g, fre(c).toLatin1().constData());
        cp.RadioSet.Opt.GroupValid[m][g] = 1;
        cp.RadioSet.Opt.GroupWorkCh[m][g] = 1;
        cp.RadioSet.CurCh[m][g] = 1;
        Q_EMIT app.notifier.contentReloaded();
        main->history().clear();
        prompter.clear();
    }
    QAction* entry(const char* name) { return main->menuAction(name); }
    int steps() { return main->history().stack().count(); }
};

// Every key that moves the current row moves the selection with it, and the details follow;
// a Ctrl+click that deselects the current row leaves no details of a channel not selected.
TEST_F(ChannelFocus, TheSelectionMovesWithTheCurrentRow) {
    prepare(40);
    // Seen: click row 5, Ctrl+End, Ctrl+X removed channel 5 while row 40 was shown.
    click(5);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), QList<int>{40});
    EXPECT_EQ(detailsOf(), QStringLiteral("CH 40"));
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(at(5));
    EXPECT_FALSE(at(40));
    main->menuAction("mnuEditUndo")->trigger();
    ASSERT_TRUE(at(40));

    struct Case {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QList<int> selected;
        int current;
    };
    for (const Case& c : {
             Case{5, Qt::Key_Home, Qt::ControlModifier, {1}, 1},
             Case{5, Qt::Key_Down, Qt::ControlModifier, {6}, 6},
             Case{5, Qt::Key_Up, {}, {4}, 4},
             Case{5, Qt::Key_PageDown, Qt::ControlModifier, {}, 0},
             Case{5, Qt::Key_Down, Qt::ShiftModifier, {5, 6}, 6},
             Case{38, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, {38, 39, 40}, 40},
         }) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        click(c.from);
        press(c.key, c.mods);
        const int row = currentRow();
        if (c.current > 0) {
            EXPECT_EQ(row, c.current);
            EXPECT_EQ(selectedRows(), c.selected);
        } else {
            EXPECT_NE(row, c.from);  // a page on: the row reached is the one selected
            EXPECT_EQ(selectedRows(), QList<int>{row});
        }
        EXPECT_EQ(detailsOf(), QStringLiteral("CH %1").arg(row));
    }

    // Enter's advance wraps from 40 to 1 with the selection.
    click(40);
    press(Qt::Key_Return);
    auto* box = in<QLineEdit>(DocKind::ChannelInfo, QStringLiteral("Text1"));
    ASSERT_TRUE(box->isVisible());
    box->selectAll();
    QTest::keyClicks(box, fre(41));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(selectedRows(), QList<int>{1});
    EXPECT_EQ(detailsOf(), QStringLiteral("CH 1"));

    // Ctrl+click takes a row out: the details and Copy follow what stays highlighted.
    click(5);
    click(7, Qt::ControlModifier);
    click(7, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), QList<int>{5});
    EXPECT_EQ(currentRow(), 7);
    EXPECT_EQ(detailsOf(), QStringLiteral("CH 5"));
    clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard()->text().count(QStringLiteral("\r\n")), 2);  // header and channel 5
    EXPECT_TRUE(clipboard()->text().contains(QStringLiteral("\r\n5\t")));
    click(5, Qt::ControlModifier);
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_EQ(detailsOf(), QStringLiteral("-"));
}

// Undo selects the rows of its step as they were, redo as they became, in the step's group;
// after a paste the pasted rows are selected.
TEST_F(ChannelFocus, UndoAndRedoSelectTheRowsOfTheirStep) {
    prepare(12);
    // Seen: rows 5, 7, 8 and 12 selected, REP changed, Ctrl+Z selected only 7, 8 and 12.
    at(5)->RepShift = 1;
    click(5);
    for (int r : {7, 8, 12}) click(r, Qt::ControlModifier);
    test::PickFromPopup(detail(1), 1);
    click(2);
    focusOn(grid());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{5, 7, 8, 12}));
    EXPECT_EQ(at(7)->RepShift, 0);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{5, 7, 8, 12}));
    EXPECT_EQ(at(7)->RepShift, 1);

    // Seen: channel 7 changed, the window closed, Ctrl+Z and Ctrl+Y: row 1 highlighted, the
    // details of channel 7, and Copy copied channel 1.
    click(7);
    test::PickFromPopup(detail(4), 1);
    main->openWindow(DocKind::ChannelInfo)->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(main->openWindow(DocKind::ChannelInfo));
    activateMain();
    QTest::keyClick(main->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(main->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(selectedRows(), QList<int>{7});
    EXPECT_EQ(detailsOf(), QStringLiteral("CH 7"));
    focusOn(grid());
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clipboard()->text().contains(QStringLiteral("\r\n7\t")));
    EXPECT_FALSE(clipboard()->text().contains(QStringLiteral("\r\n1\t")));

    // A paste selects the rows it filled.
    clipboard()->setText(fre(30) + '\n' + fre(31) + '\n' + fre(32) + '\n');
    click(20);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{20, 21, 22}));
    EXPECT_EQ(detailsOf(), QStringLiteral("CH 20"));
}

// The Edit menu's keys act on channels only while the grid has the focus; elsewhere they do
// what they do there, and the entries are disabled while another window is active.
TEST_F(ChannelFocus, EditKeysChangeNoChannelOutsideTheGrid) {
    prepare(5);
    click(5);
    const QString copied = QStringLiteral("CH\tFrequency\n1\t") + fre(30) + '\n';
    struct Place {
        DocKind kind;
        const char* control;
    };
    const Place places[] = {
        {DocKind::OptFeatures, "Combo1_28"}, {DocKind::OptFeatures, "Text2_1"},
        {DocKind::ToneTips, "Combo1_0"},     {DocKind::TVChannel, "Grid1"},
        {DocKind::ChannelInfo, "Combo8_0"},  {DocKind::ChannelInfo, "Combo6"},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Up, Qt::AltModifier},
        {Qt::Key_Down, Qt::AltModifier},  {Qt::Key_Insert, {}},
    };
    const DocContent before = DocContent::of(app.doc.cp);
    for (const Place& p : places) {
        QWidget* w = in<QWidget>(p.kind, QLatin1String(p.control));
        ASSERT_TRUE(w);
        const bool otherWindow = p.kind != DocKind::ChannelInfo;
        main->showChildWindow(p.kind);
        auto* box = qobject_cast<QLineEdit*>(w);
        const QString boxText = box ? box->text() : QString();
        for (const auto& [key, mods] : keys) {
            SCOPED_TRACE(std::string(p.control) + " " +
                         QKeySequence(key | mods).toString().toStdString());
            clipboard()->setText(copied);
            focusOn(w);
            press(key, mods);
            // A list's own Alt+Down / Alt+Up opens its pop-up: closed again unchosen.
            if (auto* list = qobject_cast<QComboBox*>(w); list && list->view()->isVisible())
                list->hidePopup();
            QApplication::processEvents();
            EXPECT_TRUE(SameContent(before, app.doc.cp));
            EXPECT_EQ(steps(), 0);
            if (key != Qt::Key_X && key != Qt::Key_C) {
                EXPECT_EQ(clipboard()->text(), copied);
            }
            // What the keys did to a text box's text is not kept.
            if (box) box->setText(boxText);
        }
        for (const char* e : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditMoveUp",
                              "mnuEditMoveDown", "mnuEditInsertChannel", "mnuEditSort"})
            EXPECT_EQ(entry(e)->isEnabled(), !otherWindow) << p.control << " " << e;
    }

    // Seen: Alt+Down in the RXCDT list renumbered channel 5; it opens the list instead.
    QComboBox* rxcdt = detail(0);
    focusOn(rxcdt);
    press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(rxcdt->view()->isVisible());
    rxcdt->hidePopup();
    EXPECT_TRUE(at(5));

    // Back in the grid the keys act on its selection.
    main->showChildWindow(DocKind::ChannelInfo);
    click(5);
    press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(at(5));
    EXPECT_TRUE(at(6));
    EXPECT_EQ(selectedRows(), QList<int>{6});
}

// Ctrl+Z and Ctrl+Y undo the document's steps from a text box too; the consecutive choices in
// one list are one step (back where it started: none).
TEST_F(ChannelFocus, UndoKeysAreTheDocumentsAndOneControlsEditsAreOneStep) {
    main->showChildWindow(DocKind::OptFeatures);
    auto* extension = in<QCheckBox>(DocKind::OptFeatures, QStringLiteral("Check2_3"));
    auto* minBox = in<QLineEdit>(DocKind::OptFeatures, QStringLiteral("Text2_1"));
    const DocContent start = DocContent::of(app.doc.cp);
    // Seen: Extension Band ticked, 10.5 typed in Min[V] and Tab; Ctrl+Z in the box undid the
    // typing only.
    focusOn(extension);
    press(Qt::Key_Space);
    ASSERT_EQ(steps(), 1);
    focusOn(minBox);
    minBox->selectAll();
    QTest::keyClicks(minBox, QStringLiteral("10.5"));
    press(Qt::Key_Tab);
    ASSERT_EQ(steps(), 2);
    focusOn(minBox);
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SameContent(start, app.doc.cp));
    EXPECT_EQ(main->history().stack().index(), 0);
    focusOn(minBox);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(main->history().stack().index(), 1);
    EXPECT_TRUE(extension->isChecked());
    main->history().clear();

    // Three Down presses in one list: one step; Up three times back: no step at all.
    QComboBox* list = nullptr;
    for (auto* c : main->openWindow(DocKind::OptFeatures)->findChildren<QComboBox*>())
        if (!list && c->isVisible() && c->isEnabled() && c->currentIndex() + 3 < c->count())
            list = c;
    ASSERT_TRUE(list);
    focusOn(list);
    const int first = list->currentIndex();
    const DocContent top = DocContent::of(app.doc.cp);
    for (int i = 0; i < 3; ++i) press(Qt::Key_Down);
    ASSERT_EQ(list->currentIndex(), first + 3) << list->objectName().toStdString();
    EXPECT_EQ(steps(), 1);
    for (int i = 0; i < 3; ++i) press(Qt::Key_Up);
    EXPECT_EQ(steps(), 0);
    EXPECT_TRUE(SameContent(top, app.doc.cp));
    // After the focus left the list, its next choice is a step of its own.
    press(Qt::Key_Down);
    focusOn(minBox);
    focusOn(list);
    press(Qt::Key_Down);
    EXPECT_EQ(steps(), 2);

    // The same in a detail list of the channel window.
    main->history().clear();
    prepare(3);
    click(2);
    focusOn(detail(1));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(at(2)->RepShift, 2);

    // And in a list of the roger-beep window: three presses one step, back again no step.
    main->history().clear();
    main->showChildWindow(DocKind::ToneTips);
    auto* interval = in<QComboBox>(DocKind::ToneTips, QStringLiteral("Combo2_0"));
    focusOn(interval);
    const DocContent tones = DocContent::of(app.doc.cp);
    const bool down = interval->currentIndex() + 3 < interval->count();
    for (int i = 0; i < 3; ++i) press(down ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(steps(), 1);
    for (int i = 0; i < 3; ++i) press(down ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(steps(), 0);
    EXPECT_TRUE(SameContent(tones, app.doc.cp));
}

// Each step is named with its change and place, plurals and both languages, in the Edit menu
// and in the status bar after an undo.
TEST_F(ChannelFocus, UndoStepsNameTheChangeAndItsPlace) {
    prepare(15);
    ASSERT_EQ(group(), 1);
    const QString place =
        mode() == 1 ? QStringLiteral("HF group L-A") : QStringLiteral("CB group L-A");
    QLabel* status = main->statusPanel(1);

    click(7);
    test::PickFromPopup(detail(1), 1);
    EXPECT_EQ(entry("mnuEditUndo")->text(), QStringLiteral("&Undo REP of %1 channel 7").arg(place));
    entry("mnuEditUndo")->trigger();
    EXPECT_EQ(status->text(), QStringLiteral("Undone: REP of %1 channel 7").arg(place));
    EXPECT_EQ(entry("mnuEditRedo")->text(), QStringLiteral("Re&do REP of %1 channel 7").arg(place));

    click(1);
    click(3, Qt::ShiftModifier);
    focusOn(grid());
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(entry("mnuEditUndo")->text(), QStringLiteral("&Undo Cut 3 channels (%1)").arg(place));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(status->text(), QStringLiteral("Undone: Cut 3 channels (%1)").arg(place));

    QStringList lines;
    for (int i = 0; i < 12; ++i) lines << fre(20 + i);
    clipboard()->setText(lines.join(QLatin1Char('\n')));
    click(20);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entry("mnuEditUndo")->text(),
              QStringLiteral("&Undo Paste 12 channels (%1)").arg(place));
    app.LangIndex = 2;
    main->Activate();
    EXPECT_EQ(entry("mnuEditUndo")->text(),
              QStringLiteral("撤销粘贴 12 个信道（%1）(&U)")
                  .arg(QString(place).replace(QStringLiteral(" group "), QStringLiteral(" 组 "))));
    entry("mnuEditUndo")->trigger();
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("已撤销：粘贴 12 个信道（")))
        << status->text().toStdString();

    // One channel is one channel.
    EXPECT_EQ(txt::edit::ImportSummary(1, 0, 1), QStringLiteral("1 channel imported, 0 skipped"));
    EXPECT_EQ(txt::edit::PasteSummary(1, 2, 1), QStringLiteral("1 channel pasted, 2 skipped"));
}

class EditorWindows : public ShellFixture {};

// A damaged file named on the command line: its message is up while the first paint passes,
// and one channel window opens, as File > Open leaves it.
TEST_F(EditorWindows, ADamagedFileFromTheCommandLineOpensOneChannelWindow) {
    QByteArray bytes(kMainFileSize - 1, '\0');
    bytes.replace(0, 4, "V100");
    install.writeFile(QStringLiteral("short.dat"), bytes);
    int shown = 0;
    // The box's own event loop runs while it is up.
    prompter.onShow = [&shown](const ScriptedPrompter::Shown&) {
        ++shown;
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(10);
        }
    };
    ShellOptions o;
    o.file = path(QStringLiteral("short.dat"));
    start(o);
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
}

// The four windows cascaded keep every button inside the workspace, at the default size and on
// a 1024x768 screen.
TEST_F(EditorWindows, CascadedWindowsKeepTheirButtonsInsideTheWorkspace) {
    start();
    main->show();
    for (const QSize size : {main->size(), QSize(1024, 768)}) {
        SCOPED_TRACE(QTest::toString(size));
        main->resize(size);
        QApplication::processEvents();
        for (const char* m : {"mnuChannelInfo", "mnuOptFeature", "mnuToneTips", "mnuTVChannel"})
            main->menuAction(m)->trigger();
        main->menuAction("mnuWindowCascade")->trigger();
        QApplication::processEvents();
        QWidget* room = main->mdiArea()->viewport();
        ASSERT_EQ(main->mdiArea()->subWindowList().size(), 4);
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            for (QAbstractButton* b : sub->widget()->findChildren<QAbstractButton*>()) {
                if (!b->isVisibleTo(sub) || b->objectName().isEmpty()) continue;
                const QRect r(b->mapTo(room, QPoint(0, 0)), b->size());
                EXPECT_TRUE(room->rect().contains(r))
                    << sub->widget()->objectName().toStdString() << "/"
                    << b->objectName().toStdString() << " " << QTest::toString(r);
            }
        }
    }
}

// The PDF export's file dialog is titled for it, in both languages.
TEST_F(EditorWindows, ThePdfExportDialogIsTitled) {
    start();
    for (int lang : {1, 2}) {
        app.LangIndex = lang;
        main->Change_Language();
        main->menuAction("mnuFileExportPdf")->trigger();  // cancelled
    }
    EXPECT_EQ(files.titles,
              (QStringList{QStringLiteral("Export PDF"), QStringLiteral("导出 PDF")}));
}
