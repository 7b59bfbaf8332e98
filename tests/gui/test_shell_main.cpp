// The main window: start-up, captions, menus, toolbar, tree, panel, background, language
// change, document windows and geometry.
#include "app/ui/frmabout.h"
#include "app/ui/frmsetlanguage.h"
#include "editors/settings/ui/tonetipswindow.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "test_shell_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

using namespace zelt;
using namespace zelt::test;

namespace {

// Lists the tree's root and its direct children. Each entry is the caption, a slash, then the key
// stored under Qt::UserRole. Only the first top-level item is read, and grandchildren are not
// visited.
QStringList treeTexts(QTreeWidget* tree) {
    QStringList t;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    t << root->text(0) + QLatin1Char('/') + root->data(0, Qt::UserRole).toString();
    for (int i = 0; i < root->childCount(); ++i)
        t << root->child(i)->text(0) + QLatin1Char('/') +
                 root->child(i)->data(0, Qt::UserRole).toString();
    return t;
}

// Opens the per-user native store the main window writes its geometry to, under the same
// organisation and application name the test in the other file uses.
QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ZELT"),
                     QStringLiteral("ZELT"));
}

}  // namespace

using ShellMain = ShellFixture;

TEST_F(ShellMain, StartsWithCaptionsMenusToolbarTreeAndTheChannelWindow) {
    start();
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("ZELT[28.0000 - 29.6950 MHz][File Name:new.dat]"));
    EXPECT_TRUE(main->isVisible());
    // Panel 2 shows the band caption without the file name. Panel 3 shows the port from comPort=1
    // in the fixture's default settings text.
    EXPECT_EQ(main->statusPanel(2)->text(), QStringLiteral("TAVOUL[28.0000 - 29.6950 MHz]"));
    EXPECT_EQ(main->statusPanel(3)->text(), QStringLiteral("COM1"));
    EXPECT_FALSE(main->statusPanel(4)->text().isEmpty());
    EXPECT_FALSE(main->statusPanel(5)->text().isEmpty());
    EXPECT_EQ(main->findChild<QStatusBar*>(QStringLiteral("sbStatusBar")), main->statusBar());

    // The menu bar holds exactly the offered entries, in order.
    QStringList titles;
    // Menu titles are compared raw, so they keep their & access-key marks.
    for (QAction* a : main->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles,
              QStringList({"&File", "&Edit", "&Program", "&Setup", "&View", "&Window", "&Help"}));
    // FileMenuEntryNames holds the expected order, with the print entries only where print support
    // is built in.
    EXPECT_EQ(EntryNames(main->menu("mnuFile")), FileMenuEntryNames());
    EXPECT_EQ(
        EntryNames(main->menu("mnuEdit")),
        QStringList({"mnuEditUndo", "mnuEditRedo", "-", "mnuEditCut", "mnuEditCopy", "mnuEditPaste",
                     "-", "mnuEditMoveUp", "mnuEditMoveDown", "mnuEditInsertChannel", "mnuEditSort",
                     "-", "mnuChannelInfo", "-", "mnuTVChannel", "mnuOptFeature", "mnuToneTips"}));
    EXPECT_EQ(EntryNames(main->menu("mnuSet")),
              QStringList({"mnuComm", "mnuLanguage", "MnuInitial"}));
    EXPECT_EQ(EntryNames(main->menu("mnuView")),
              QStringList({"mnuTreeView", "-", "mnuViewToolbar", "mnuViewStatusBar"}));
    EXPECT_EQ(main->menuAction("mnuFileSaveAs")->text(), QStringLiteral("Save &As"));
    EXPECT_EQ(main->menuAction("mnuCloseAll")->text(), QStringLiteral("Close All &Windows"));
    EXPECT_EQ(main->menuAction("mnuFileNew")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(main->menuAction("mnuFileOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(main->menuAction("mnuFileSave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // The three View toggles start checked, matching the visible tree panel, toolbar and status
    // bar.
    for (const char* toggle : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"})
        EXPECT_TRUE(main->menuAction(toggle)->isChecked()) << toggle;
    // None of these object names may exist anywhere under the main window.
    for (const char* hidden : {"mnuTools", "mnuMWriteToRadio", "MnuBand", "MWriteRadio"})
        EXPECT_EQ(main->findChild<QObject*>(QLatin1String(hidden)), nullptr) << hidden;

    // Toolbar buttons by key, tooltips = the menu captions with their access-key marks.
    auto* bar = main->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
    ASSERT_TRUE(bar);
    // Toolbar buttons are identified by the string in each action's data(), with separators
    // skipped.
    QStringList keys;
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) keys << a->data().toString();
    EXPECT_EQ(keys,
              QStringList({"新建", "打开", "保存", "ReadRadio", "CommSet", "WriteRadio", "About"}));
    EXPECT_EQ(main->toolButton("ReadRadio")->toolTip(), QStringLiteral("&Read from Radio"));
    EXPECT_EQ(main->toolButton("CommSet")->toolTip(), QStringLiteral("&Communication Port"));
    EXPECT_EQ(main->toolButton("About")->toolTip(), QStringLiteral("&About ZELT"));

    // Each entry is caption/key. The root is N0, and the four children follow in this order, which
    // the index mapping in the window test relies on.
    EXPECT_EQ(treeTexts(main->tree()),
              QStringList({"ZELT/N0", "&Channel Information/N1", "&Weather Channel/N13",
                           "&Option Features/N2", "Roger Beep/N12"}));
    EXPECT_TRUE(main->tree()->topLevelItem(0)->isExpanded());

    EXPECT_EQ(openCount(), 1);
    EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
    EXPECT_FALSE(main->background().isNull());
    // The filter uses the caption|pattern form.
    EXPECT_EQ(main->dataFileFilter(), QStringLiteral("Data File (*.dat)|*.dat"));
    // The settings file was read and rewritten.
    EXPECT_TRUE(settingsText().contains(QStringLiteral("CurrentLanguage=1")));
}

TEST_F(ShellMain, StartsOnBuiltInDefaultsAndPlainBackgroundWithoutInstalledFiles) {
    ShellOptions o;
    o.withInit = false;
    o.withPictures = false;
    start(o);
    // Without initial files the built-in defaults stay.
    EXPECT_TRUE(main->windowTitle().startsWith(QStringLiteral("ZELT[")));
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" MHz][File Name:new.dat]")));
    // Without the PIC folder there is no background image, and the window still starts.
    EXPECT_TRUE(main->background().isNull());
    EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
    EXPECT_FALSE(IsDocModified(app.doc.cp));
}

TEST_F(ShellMain, EachDocumentWindowOpensOnceFromMenuAndTree) {
    start();
    QTreeWidgetItem* root = main->tree()->topLevelItem(0);
    // Each case holds a menu entry, the index of the tree child that opens the same kind, and that
    // kind.
    struct Case {
        const char* menu;
        int node;
        DocKind kind;
    };
    // Node children: 0 N1, 1 N13, 2 N2, 3 N12.
    for (const Case& c :
         {Case{"mnuTVChannel", 1, DocKind::TVChannel},
          Case{"mnuOptFeature", 2, DocKind::OptFeatures}, Case{"mnuToneTips", 3, DocKind::ToneTips},
          Case{"mnuChannelInfo", 0, DocKind::ChannelInfo}}) {
        // The menu opens the window first. A second menu trigger and a tree click must then return
        // the same window object instead of a second window.
        main->menuAction(c.menu)->trigger();
        DocumentWindow* first = main->openWindow(c.kind);
        ASSERT_TRUE(first) << c.menu;
        main->menuAction(c.menu)->trigger();
        Q_EMIT main->tree()->itemClicked(root->child(c.node), 0);
        EXPECT_EQ(main->openWindow(c.kind), first) << c.menu;
    }
    // One window for each of the four kinds, counting the channel window open since start-up.
    EXPECT_EQ(openCount(), 4);
    // The root node opens nothing; the Window menu lists the four windows after its entries.
    Q_EMIT main->tree()->itemClicked(root, 0);
    EXPECT_EQ(openCount(), 4);
    // The Window menu is filled when it is about to show, so the signal is emitted by hand before
    // the entries are counted.
    Q_EMIT main->menu("mnuWindow")->aboutToShow();
    EXPECT_EQ(main->menu("mnuWindow")->actions().size(), 3 + 1 + 4);

    // After Close All no window remains. A click on the first tree child then brings the channel
    // window back.
    main->menuAction("mnuCloseAll")->trigger();
    EXPECT_EQ(openCount(), 0);
    EXPECT_FALSE(main->openWindow(DocKind::ChannelInfo));
    Q_EMIT main->tree()->itemClicked(root->child(0), 0);
    EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
}

TEST_F(ShellMain, ViewTogglesPanelCloseButtonAndSplitter) {
    start();
    QAction* treeToggle = main->menuAction("mnuTreeView");
    treeToggle->trigger();
    EXPECT_FALSE(main->treePanel()->isVisible());
    treeToggle->trigger();
    EXPECT_TRUE(main->treePanel()->isVisible());
    // The panel's own close button hides the panel and also unchecks the View entry, keeping the
    // two in step.
    main->panelCloseButton()->trigger();
    EXPECT_FALSE(main->treePanel()->isVisible());
    EXPECT_FALSE(treeToggle->isChecked());
    treeToggle->trigger();
    EXPECT_TRUE(main->treePanel()->isVisible());

    main->menuAction("mnuViewToolbar")->trigger();
    EXPECT_FALSE(main->findChild<QToolBar*>(QStringLiteral("tbToolBar"))->isVisible());
    main->menuAction("mnuViewStatusBar")->trigger();
    EXPECT_FALSE(main->statusBar()->isVisible());

    // The splitter shows the left-right resize pointer (given once the first frame is drawn).
    QWidget* grip = main->splitterHandle();
    EXPECT_EQ(grip->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_FALSE(main->windowIcon().isNull());
    // Dragging the splitter with the mouse widens the panel; a drag that would leave it
    // narrower than 300 twips changes nothing.
    const int before = main->treePanel()->width();
    // Press at x 2, move, and release at x 42, all inside the handle with the left button held.
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseMove(grip, QPoint(42, 50));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(42, 50));
    EXPECT_EQ(main->treePanel()->width(), before + 42);  // x relative to the splitter's left edge
    // dragSplitter takes a pixel offset and returns whether the panel changed. With minimum and
    // width in pixels, minimum - width - 1 would end one pixel below the limit and is refused.
    // minimum - width lands on it exactly.
    const int minimum = main->twipsToPixels(FrmMain::kMinTreeWidthTwips);
    const int width = main->treePanel()->width();
    EXPECT_FALSE(main->dragSplitter(minimum - width - 1));
    EXPECT_EQ(main->treePanel()->width(), width);
    EXPECT_TRUE(main->dragSplitter(minimum - width));
    EXPECT_EQ(main->treePanel()->width(), minimum);
    // Moving without the button held does nothing.
    QTest::mouseMove(grip, QPoint(30, 50));
    EXPECT_EQ(main->treePanel()->width(), minimum);
}

TEST_F(ShellMain, LanguageChangeRelabelsEverythingAndReopensTheChannelWindowAlone) {
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    main->menuAction("mnuOptFeature")->trigger();
    main->menuAction("mnuToneTips")->trigger();
    // A QPointer becomes null when its window is deleted. That shows below that the language
    // change replaced the channel window instead of relabelling it.
    QPointer<QWidget> oldChannel = main->openWindow(DocKind::ChannelInfo);
    ASSERT_EQ(openCount(), 3);
    // The English background is copied, so the second-language background can be compared with it.
    const QImage englishBackground = main->background();

    // The dialog is modal and the trigger below blocks until it closes. The callback is therefore
    // armed first, and runs from the timer while the dialog waits.
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<FrmSetLanguage*>(w);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Language Setup"));
        EXPECT_EQ(dlg->combo()->count(), 2);
        EXPECT_EQ(dlg->combo()->currentText(), QStringLiteral("English"));
        // Index 1 in the combo is the second language. App.LangIndex then reads 2, so the language
        // indices count from 1 while the combo counts from 0.
        dlg->combo()->setCurrentIndex(1);
        dlg->okButton()->click();
    });
    main->menuAction("mnuLanguage")->trigger();

    EXPECT_EQ(app.LangIndex, 2);
    EXPECT_EQ(app.PrevLangIndex, 2);
    // The choice is written back to the settings file.
    EXPECT_TRUE(settingsText().contains(QStringLiteral("CurrentLanguage=2")));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ZELT[28.0000 - 29.6950 MHz][文件名:new.dat]"));
    EXPECT_EQ(main->menuAction("mnuProgram")->text(), QStringLiteral("编程(&P)"));
    EXPECT_EQ(main->menuAction("mnuReadFromRadio")->text(), QStringLiteral("从对讲机读取数据(&R)"));
    EXPECT_EQ(main->menuAction("mnuWriteToRadio")->text(), QStringLiteral("向对讲机写入数据(&W)"));
    EXPECT_EQ(main->toolButton("WriteRadio")->toolTip(), QStringLiteral("向对讲机写入数据(&W)"));
    EXPECT_EQ(main->statusPanel(3)->text(), QStringLiteral("通信口1"));
    EXPECT_EQ(main->dataFileFilter(), QStringLiteral("数据文件 (*.dat)|*.dat"));
    EXPECT_EQ(treeTexts(main->tree()),
              QStringList({"ZELT/N0", "信道信息(&C)/N1", "气象信道(&W)/N13", "可选功能(&O)/N2",
                           "RB音/N12"}));
    EXPECT_FALSE(main->background().isNull());
    EXPECT_NE(main->background(), englishBackground);
    // Only the channel window reopens. The option and tone windows opened earlier are closed by
    // the change.
    EXPECT_EQ(openCount(), 1);
    EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
    EXPECT_TRUE(oldChannel.isNull());  // the old window is gone, a new one is open

    // The language dialog offers English only without --all-languages; Cancel changes nothing.
    app.EnglishOnly = 1;
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<FrmSetLanguage*>(w);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("语言设置"));
        EXPECT_EQ(dlg->combo()->count(), 1);
        EXPECT_EQ(dlg->combo()->itemText(0), QStringLiteral("英语"));
        EXPECT_EQ(dlg->okButton()->text(), QStringLiteral("确定(&O)"));
        // Cancel leaves LangIndex and the settings file at the second language.
        dlg->cancelButton()->click();
    });
    main->menuAction("mnuLanguage")->trigger();
    EXPECT_EQ(app.LangIndex, 2);
    EXPECT_TRUE(settingsText().contains(QStringLiteral("CurrentLanguage=2")));
}

TEST_F(ShellMain, AboutWindowFollowsTheLanguage) {
    start();
    struct Case {
        int lang;
        const char* name;
        const char* caption;
        const char* version;
    };
    // LangIndex 1 gives the English about box, named FrmAbout2. Both 2 and 0 give frmAbout, which
    // alone has the system-info button.
    for (const Case& c : {Case{1, "FrmAbout2", "About ZELT", "Version 1.0.3"},
                          Case{2, "frmAbout", "关于 TAVO", "版本 1.0.3"},
                          Case{0, "frmAbout", "关于 TAVO", "版本 1.0.3"}}) {
        app.LangIndex = c.lang;
        // Set inside the callback, so an about box that never appears fails the check after the
        // trigger.
        bool seen = false;
        whenModal([&](QWidget* w) {
            seen = true;
            EXPECT_EQ(w->objectName(), QLatin1String(c.name));
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                      QString::fromUtf8(c.version));
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                      QStringLiteral("ZELT"));
            auto* sysInfo = w->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
            EXPECT_EQ(sysInfo != nullptr, c.lang != 1);
            if (sysInfo) {
                prompter.clear();
                // The button shows a box through the scripted prompter instead of system
                // information.
                sysInfo->click();
                EXPECT_EQ(prompter.texts(), QStringList({"此时系统信息不可用"}));
            }
            // OK closes the modal box, so the trigger returns and the next case can run.
            w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        main->toolButton("About")->trigger();
        EXPECT_TRUE(seen) << c.lang;
    }
}

TEST_F(ShellMain, GeometryIsStoredOnCloseButNotWhenMinimised) {
    start();
    // Nothing stored yet: 100, 100, 14500 x 11400 twips.
    EXPECT_EQ(main->width(), main->twipsToPixels(14500));
    EXPECT_EQ(main->height(), main->twipsToPixels(11400));
    EXPECT_EQ(main->x(), main->twipsToPixels(100));

    // Position and size are given in twips and converted to pixels. The store should hold the same
    // twips values afterwards.
    main->move(main->twipsToPixels(1440), main->twipsToPixels(720));
    main->resize(main->twipsToPixels(11520), main->twipsToPixels(8640));
    EXPECT_TRUE(main->close());
    {
        QSettings s = userSettings();
        s.beginGroup(QStringLiteral("Settings"));
        EXPECT_EQ(s.value(QStringLiteral("MainWidth")).toInt(), 11520);
        EXPECT_EQ(s.value(QStringLiteral("MainHeight")).toInt(), 8640);
        EXPECT_EQ(s.value(QStringLiteral("MainLeft")).toInt(), 1440);
    }

    // The next start restores it; a minimised window closing leaves the store alone.
    main.reset();
    // A second start on the same installation and store, without the fixture's start(), so nothing
    // is copied again. The new window should take its size from the stored values.
    main = StartUp(app, install.programDir(), {}, {&files, &ports, nullptr});
    WaitForStartWindows(*main);
    EXPECT_EQ(main->width(), main->twipsToPixels(11520));
    // Changes the size and then minimises. The stored 11520 can survive only if a minimised close
    // skips writing the geometry.
    main->resize(300, 200);
    main->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(main->close());
    QSettings s = userSettings();
    s.beginGroup(QStringLiteral("Settings"));
    EXPECT_EQ(s.value(QStringLiteral("MainWidth")).toInt(), 11520);
}

TEST_F(ShellMain, ClosingTheProgramClosesTheDocumentWindowsAndEndsATonePlaying) {
    start();
    // A long silent tone: 14 steps of 500 ms, ten times over.
    RBToneRec& tone = app.doc.cp.RadioSet.RBTone[1];
    tone.RepeatCount = 10;
    // Every step of tone 1 gets the same value pair, over all kToneSteps steps.
    for (int i = 1; i <= kToneSteps; ++i) tone.Step[i] = ToneStepRec{0, 50};
    main->menuAction("mnuToneTips")->trigger();
    // Kept as a QPointer, so the check after closing can see the window deleted.
    QPointer<FrmToneTips> tones = static_cast<FrmToneTips*>(main->openWindow(DocKind::ToneTips));
    ASSERT_TRUE(tones);
    main->menuAction("mnuOptFeature")->trigger();

    // The edited tone makes the document count as changed: leave without saving.
    prompter.answers = {MsgAnswer::No};
    bool closed = false;
    // Scheduled before play(), so the close runs from the event loop while the tone is still
    // playing.
    QTimer::singleShot(100, main.get(), [&] { closed = main->close(); });
    // Play returns at once; the main loop plays the tone until the program closes.
    tones->play();
    ASSERT_TRUE(tones->playing());
    // waitUntil runs the event loop, which both drives the playback and fires the close timer.
    ASSERT_TRUE(waitUntil([&] { return closed; }, 60000));
    // The window, and the playback it owns, are gone with the program's window.
    EXPECT_TRUE(waitUntil([&] { return !tones; }, 5000));
    EXPECT_EQ(openCount(), 0);
}

TEST_F(ShellMain, Screenshot) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    // The test is skipped unless the variable names a folder for the pictures.
    if (dir.isEmpty()) GTEST_SKIP() << "ZELT_SCREENSHOT_DIR not set";
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    main->resize(1000, 700);
    QApplication::processEvents();
    ASSERT_TRUE(main->grab().save(dir + QStringLiteral("/main_en.png")));
    // The second grab comes after LangIndex is changed and Activate is called on the same window.
    app.LangIndex = 2;
    main->Activate();
    main->resize(1000, 700);
    QApplication::processEvents();
    ASSERT_TRUE(main->grab().save(dir + QStringLiteral("/main_zh.png")));
}

TEST(ShellOptions, CommandLine) {
    // Each case holds the arguments, whether parsing must succeed, and the expected port path,
    // install root and all-languages flag.
    struct Case {
        QStringList args;
        bool ok;
        QString port, root;
        bool all;
    };
    // The failing lines are an unknown option, --port without its value, and a second positional
    // argument after the data file.
    const Case cases[] = {
        {{"zelt"}, true, "", "", false},
        {{"zelt", "--port", "/dev/pts/3", "--all-languages"}, true, "/dev/pts/3", "", true},
        {{"zelt", "--install-root", "/opt/zelt"}, true, "", "/opt/zelt", false},
        {{"zelt", "--bogus"}, false, "", "", false},
        {{"zelt", "--port"}, false, "", "", false},
        {{"zelt", "one.dat", "stray"}, false, "", "", false},
    };
    for (const Case& c : cases) {
        StartOptions o;
        QString error;
        // The error text must be empty exactly when parsing succeeds. Option values are checked
        // only for accepted lines.
        EXPECT_EQ(ParseStartOptions(c.args, &o, &error), c.ok) << c.args.join(' ').toStdString();
        EXPECT_EQ(error.isEmpty(), c.ok) << c.args.join(' ').toStdString();
        if (!c.ok) continue;
        EXPECT_EQ(o.portPath, c.port);
        EXPECT_EQ(o.installRoot, c.root);
        EXPECT_EQ(o.allLanguages, c.all);
    }
}

TEST_F(ShellMain, InstallRootAndPortFromTheCommandLine) {
    // Settings and version table come from another folder; the program folder stays.
    ScratchInstall other;
    // The other root's settings name port 7, a first run and the second language, so each can be
    // checked against what start-up does with it.
    other.writeFile(
        QStringLiteral("language/mysetup.ini"),
        "[language]\nIsFirstRun=1\ncomPort=7\nHandshaking=0\nStopBit=1\nCurrentLanguage=2\n");
    // Pictures go into the program folder only, so a background proves they are read from there
    // and not from the install root.
    copyTree(QStringLiteral(ZELT_ROOT_DIR "/V100/PIC"), install.programDir() + "/PIC");
    StartOptions options;
    options.installRoot = other.root();
    options.portPath = QStringLiteral("/dev/pts/42");
    main = StartUp(app, install.programDir(), options, {&files, &ports, nullptr});
    WaitForStartWindows(*main);
    EXPECT_EQ(app.InstallRoot(), other.root());
    // The port number comes from the other root's settings file.
    EXPECT_EQ(app.ComPort, 7);
    EXPECT_EQ(app.PortPath, QStringLiteral("/dev/pts/42"));
    EXPECT_EQ(app.LangIndex, 1);  // always starts in English
    // EnglishOnly is 1 because no --all-languages was given.
    EXPECT_EQ(app.EnglishOnly, 1);
    // The status bar names the port really used: the device given on the command line.
    EXPECT_EQ(main->statusPanel(3)->text(), QStringLiteral("COM /dev/pts/42"));
    EXPECT_FALSE(main->background().isNull());  // pictures from the program folder
    QFile f(other.root() + QStringLiteral("/language/mysetup.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // After start-up the settings file has been rewritten, with the first-run flag cleared and the
    // language actually used.
    EXPECT_TRUE(text.contains("IsFirstRun=0"));
    EXPECT_TRUE(text.contains("CurrentLanguage=1"));
}
