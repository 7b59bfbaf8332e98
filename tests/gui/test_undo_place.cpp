// Undo and redo show their result in the real main window: the window of the change comes
// forward (opened again when it was closed), the changed control takes the keyboard, and the
// status bar's general panel names the action in the current language.
#include "app/commands/edithistory.h"
#include "model/bandplan.h"
#include "test_shell_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>

using namespace zelt;
using namespace zelt::test;

class UndoPlace : public ShellFixture {
  protected:
    // The main window active, so that focus goes where it would go for a user.
    void startActive(const ShellOptions& o = {}) {
        start(o);
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    QAction* undo() const { return main->menuAction("mnuEditUndo"); }
    QAction* redo() const { return main->menuAction("mnuEditRedo"); }
    QString message() const { return main->statusPanel(1)->text(); }

    // A control of a document window, the window opened first when it is closed.
    template <class T = QWidget>
    T* in(DocKind kind, const QString& name) {
        if (!main->openWindow(kind)) main->showChildWindow(kind);
        DocumentWindow* w = main->openWindow(kind);
        T* c = w ? w->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    // The document window in front.
    DocumentWindow* frontWindow() const {
        QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
    }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    void closeWindow(DocKind kind) {
        if (DocumentWindow* w = main->openWindow(kind)) w->parentWidget()->close();
        // The closed window goes when the event loop next runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(main->openWindow(kind));
    }

    // The next entry of a list, chosen with the arrow keys as a user does.
    static void stepList(QComboBox* box) {
        ASSERT_TRUE(box);
        box->setFocus(Qt::TabFocusReason);
        const int before = box->currentIndex();
        QTest::keyClick(box, Qt::Key_Down);
        if (box->currentIndex() == before) QTest::keyClick(box, Qt::Key_Up);
        ASSERT_NE(box->currentIndex(), before);
    }
    void clickTab(int tone) {
        auto* tabs = in<QTabBar>(DocKind::ToneTips, "TabStrip1");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tone - 1).center());
        ASSERT_EQ(tabs->currentIndex(), tone - 1);
    }
    // Types a frequency into a weather channel's row and presses Enter.
    void typeWeather(int n, const QString& text) {
        auto* grid = in<QTableWidget>(DocKind::TVChannel, "Grid1");
        const QPoint at = grid->visualItemRect(grid->item(n, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        auto* entry = in<QLineEdit>(DocKind::TVChannel, "Text1");
        entry->selectAll();
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// An edit in each settings window, made through its controls; the window is then closed,
// minimised or left behind another one. Undo and redo bring it forward with the changed control
// focused (and the tone's tab or the weather channel's row shown) and say what they did.
TEST_F(UndoPlace, UndoAndRedoRaiseTheWindowOfTheChangeAndFocusTheChangedControl) {
    startActive();
    const QString modelPanel = main->statusPanel(2)->text();
    const QString portPanel = main->statusPanel(3)->text();
    EXPECT_EQ(message(), "");
    // Where the window is when undo comes.
    enum class Left { Closed, Minimized, Behind };
    struct Case {
        const char* what;
        DocKind window;
        std::function<void()> edit;
        Left left;
        const char* focus;
        const char* action;
        std::function<bool()> placeShown;
    };
    const auto toneTab = [this] {
        return in<QTabBar>(DocKind::ToneTips, "TabStrip1")->currentIndex() + 1;
    };
    const auto weatherRow = [this] {
        return in<QTableWidget>(DocKind::TVChannel, "Grid1")->currentRow();
    };
    const QList<Case> cases = {
        {"option list", DocKind::OptFeatures,
         [&] { stepList(in<QComboBox>(DocKind::OptFeatures, "Combo1_8")); }, Left::Closed,
         "Combo1_8", "Option Features: MON", nullptr},
        {"option tick box", DocKind::OptFeatures,
         [&] {
             auto* tick = in<QCheckBox>(DocKind::OptFeatures, "Check2_0");
             tick->setFocus(Qt::TabFocusReason);
             QTest::keyClick(tick, Qt::Key_Space);
         },
         Left::Minimized, "Check2_0", "Option Features: Show SQL Level", nullptr},
        // The typed voltage is taken over when the window closes.
        {"option entry box", DocKind::OptFeatures,
         [&] {
             auto* box = in<QLineEdit>(DocKind::OptFeatures, "Text2_1");
             box->setFocus(Qt::TabFocusReason);
             box->selectAll();
             QTest::keyClicks(box, "12.5");
         },
         Left::Closed, "Text2_1", "Option Features: Battery Voltage Protect Min[V]", nullptr},
        // The window opens again on the first tone; undo shows the third.
        {"tone step", DocKind::ToneTips,
         [&] {
             clickTab(3);
             stepList(in<QComboBox>(DocKind::ToneTips, "Combo3_4"));
         },
         Left::Closed, "Combo3_4", "Roger Beep Tone 3", [&] { return toneTab() == 3; }},
        // The window stays open on another tone.
        {"tone repeat count", DocKind::ToneTips,
         [&] {
             clickTab(2);
             stepList(in<QComboBox>(DocKind::ToneTips, "Combo1_0"));
             clickTab(5);
         },
         Left::Behind, "Combo1_0", "Roger Beep Tone 2", [&] { return toneTab() == 2; }},
        {"weather channel", DocKind::TVChannel, [&] { typeWeather(5, "162.475"); }, Left::Closed,
         "Grid1", "Weather Channel 5", [&] { return weatherRow() == 5; }},
        // Channel 5 (added above) can now be chosen as the current one.
        {"current weather channel", DocKind::TVChannel,
         [&] { stepList(in<QComboBox>(DocKind::TVChannel, "Combo1")); }, Left::Minimized, "Combo1",
         "Weather Channel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int steps = main->history().stack().index();
        c.edit();
        if (c.left == Left::Closed) {
            closeWindow(c.window);
        } else {
            if (c.left == Left::Minimized)
                main->openWindow(c.window)->parentWidget()->showMinimized();
            main->showChildWindow(DocKind::ChannelInfo);
        }
        ASSERT_EQ(main->history().stack().index(), steps + 1);
        ASSERT_NE(frontWindow(), main->openWindow(c.window));

        for (const bool undoing : {true, false}) {
            SCOPED_TRACE(undoing ? "undo" : "redo");
            (undoing ? undo() : redo())->trigger();
            QApplication::processEvents();
            ASSERT_TRUE(main->openWindow(c.window));
            EXPECT_EQ(frontWindow(), main->openWindow(c.window));
            EXPECT_FALSE(main->openWindow(c.window)->parentWidget()->isMinimized());
            EXPECT_EQ(focused(), c.focus);
            EXPECT_TRUE(!c.placeShown || c.placeShown());
            EXPECT_EQ(message(), QString(undoing ? "Undone: " : "Redone: ") + c.action);
            // Between undo and redo the user looks elsewhere.
            if (undoing) main->showChildWindow(DocKind::ChannelInfo);
        }
        // Showing the place is no edit.
        EXPECT_EQ(main->history().stack().index(), steps + 1);
        EXPECT_EQ(main->history().stack().count(), steps + 1);
    }
    // The other panels keep their texts.
    EXPECT_EQ(main->statusPanel(2)->text(), modelPanel);
    EXPECT_EQ(main->statusPanel(3)->text(), portPanel);
}

// A channel edit and a channel import (which has no particular place) bring the channel
// window forward; what it selects there is the channel window's own business.
TEST_F(UndoPlace, ChannelEditsRaiseTheChannelWindow) {
    startActive();
    const int m = app.doc.cp.RadioSet.WorkMode;
    const int g = app.doc.cp.RadioSet.CurGroup[m];
    ASSERT_GT(app.doc.cp.count(m, g), 0);
    const ChannelRef first{m, g, app.doc.cp.ChInfo(m, 1, g).ChNo};
    struct Case {
        QString action;
        std::function<DocCommand*()> command;
    };
    const QList<Case> cases = {
        {QStringLiteral("BUSY of %1 group %2 channel %3")
             .arg(m == 1 ? "HF" : "CB", BandName(m, g))
             .arg(first.number),
         [&] {
             const int busy = app.doc.cp.ChInfo(m, 1, g).BusyOn;
             return new SetChannelFieldCommand(app.doc, first, ChField::BusyOn, busy ? 0 : 1);
         }},
        {"Channel Import",
         [&] {
             return new ReplaceChannelsCommand(
                 app.doc, EditKind::ImportChannels,
                 [&](Codeplug& cp) { cp.ChInfo(m, 1, g).RepShift ^= 1; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        ASSERT_TRUE(main->history().push(c.command()));
        closeWindow(DocKind::ChannelInfo);
        main->showChildWindow(DocKind::TVChannel);
        undo()->trigger();
        ASSERT_TRUE(main->openWindow(DocKind::ChannelInfo));
        EXPECT_EQ(frontWindow(), main->openWindow(DocKind::ChannelInfo));
        EXPECT_EQ(message(), QString("Undone: ") + c.action);
        main->showChildWindow(DocKind::OptFeatures);
        redo()->trigger();
        EXPECT_EQ(frontWindow(), main->openWindow(DocKind::ChannelInfo));
        EXPECT_EQ(message(), QString("Redone: ") + c.action);
    }
}

// The message speaks the language chosen after it was shown, and goes with the next edit and
// with a new document.
TEST_F(UndoPlace, TheMessageFollowsTheLanguageAndGoesWithTheNextChange) {
    ShellOptions o;
    o.allLanguages = true;
    startActive(o);
    auto* list = in<QComboBox>(DocKind::OptFeatures, "Combo1_8");
    stepList(list);
    undo()->trigger();
    EXPECT_EQ(message(), "Undone: Option Features: MON");
    app.LangIndex = 2;
    main->Activate();
    EXPECT_EQ(message(), QStringLiteral("已撤销：可选功能：MON"));
    redo()->trigger();
    EXPECT_EQ(message(), QStringLiteral("已重做：可选功能：MON"));
    EXPECT_EQ(focused(), "Combo1_8");
    app.LangIndex = 1;
    main->Activate();
    EXPECT_EQ(message(), "Redone: Option Features: MON");

    // A new edit.
    stepList(in<QComboBox>(DocKind::OptFeatures, "Combo1_9"));
    EXPECT_EQ(message(), "");
    // A new document.
    undo()->trigger();
    EXPECT_EQ(message(), "Undone: Option Features: TOT");
    prompter.answers = {MsgAnswer::No};  // unsaved changes: not saved
    main->menuAction("MnuInitial")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(message(), "");
}

// Pictures of the status bar after an undo, saved only when ZELT_SCREENSHOT_DIR names a folder.
TEST_F(UndoPlace, ScreenshotOfTheStatusBarAfterAnUndo) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELT_SCREENSHOT_DIR not set";
    ShellOptions o;
    o.allLanguages = true;
    startActive(o);
    for (int lang : {1, 2}) {
        app.LangIndex = lang;
        main->Activate();
        main->resize(1000, 700);
        stepList(in<QComboBox>(DocKind::OptFeatures, "Combo1_8"));
        main->showChildWindow(DocKind::ChannelInfo);
        undo()->trigger();
        QApplication::processEvents();
        ASSERT_FALSE(message().isEmpty());
        const QString name = lang == 1 ? "/undo_status_en.png" : "/undo_status_zh.png";
        ASSERT_TRUE(main->grab().save(dir + name));
    }
}
