// The document windows and dialogs as the main window opens them: their size and arrangement,
// the progress window's state, access keys, Qt's own texts in the interface language, the
// caption under a maximised window and the splitter's limit.
#include "app/doccommands.h"
#include "app/settings.h"
#include "app/ui/filechooser.h"
#include "app/ui/frmprogress.h"
#include "app/ui/qtprompter.h"
#include "files/datafile.h"
#include "test_shell_fixture.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSplitterHandle>

#include <tuple>

using namespace zelt;
using namespace zelt::test;

namespace {

struct DocMenu {
    const char* menu;
    DocKind kind;
    const char* shot;  // screenshot name
};
const DocMenu kDocMenus[] = {
    {"mnuChannelInfo", DocKind::ChannelInfo, "channels"},
    {"mnuOptFeature", DocKind::OptFeatures, "options"},
    {"mnuToneTips", DocKind::ToneTips, "rogerbeep"},
    {"mnuTVChannel", DocKind::TVChannel, "weather"},
};

bool hasChinese(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// True when the document window's visible controls all lie inside it.
bool showsAllContent(const QWidget* w) {
    return QRect(QPoint(0, 0), w->size()).contains(w->childrenRect());
}

}  // namespace

class ShellWindows : public ShellFixture {
  protected:
    QMdiSubWindow* frameOf(DocKind kind) const {
        DocumentWindow* w = main->openWindow(kind);
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    }
    void switchLanguage(int lang) {
        app.LangIndex = lang;
        main->Activate();
    }
    // Shows a box through the program's prompter and returns its buttons' texts by role
    // (OK and Retry accept, Cancel rejects).
    QMap<QMessageBox::ButtonRole, QString> boxButtons(MsgButtons buttons) {
        QtPrompter prompter(main.get());
        prompter.setLanguage([this] { return app.LangIndex; });
        QMap<QMessageBox::ButtonRole, QString> texts;
        whenModal([&texts](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            for (QAbstractButton* b : box->buttons()) texts.insert(box->buttonRole(b), b->text());
            box->reject();
        });
        prompter.ask(Msg::None, QStringLiteral("?"), buttons, MsgIcon::Question);
        return texts;
    }
};

TEST_F(ShellWindows, DocumentWindowsOpenAroundTheirContentAndCascadeKeepsTheirSize) {
    start();
    main->resize(1400, 1000);
    QApplication::processEvents();
    QSize enlarged;
    for (const DocMenu& d : kDocMenus) {
        main->menuAction(d.menu)->trigger();
        QApplication::processEvents();
        QMdiSubWindow* frame = frameOf(d.kind);
        ASSERT_TRUE(frame) << d.menu;
        EXPECT_TRUE(showsAllContent(frame->widget())) << d.menu;
        EXPECT_GT(frame->widget()->height(), 200) << d.menu;
        // The user enlarges the option window; opening the later windows cascades it again.
        if (d.kind == DocKind::OptFeatures) {
            frame->resize(frame->size() + QSize(80, 60));
            enlarged = frame->size();
        }
    }
    main->menuAction("mnuWindowCascade")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(frameOf(DocKind::OptFeatures)->size(), enlarged);
    // Each window stands below and right of the one opened before it, whole.
    QPoint previous(-1, -1);
    for (const DocMenu& d : kDocMenus) {
        QMdiSubWindow* frame = frameOf(d.kind);
        EXPECT_TRUE(showsAllContent(frame->widget())) << d.menu;
        EXPECT_GT(frame->x(), previous.x()) << d.menu;
        EXPECT_GT(frame->y(), previous.y()) << d.menu;
        previous = frame->pos();
    }

    // A maximised window comes back to its own size with the cascade.
    frameOf(DocKind::ToneTips)->showMaximized();
    main->menuAction("mnuWindowCascade")->trigger();
    EXPECT_FALSE(frameOf(DocKind::ToneTips)->isMaximized());
    EXPECT_TRUE(showsAllContent(frameOf(DocKind::ToneTips)->widget()));
}

// At the main window's default size each document window, opened alone, lies wholly in the
// main window's work area in both languages: no control needs a scroll to be seen.
TEST_F(ShellWindows, EveryDocumentWindowFitsAtTheDefaultSize) {
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    main->show();
    QApplication::processEvents();
    ASSERT_EQ(main->height(), main->twipsToPixels(WindowGeometry().height));
    for (int lang : {1, 2}) {
        switchLanguage(lang);
        for (const DocMenu& d : kDocMenus) {
            main->menuAction("mnuCloseAll")->trigger();
            main->menuAction(d.menu)->trigger();
            QApplication::processEvents();
            QMdiSubWindow* frame = frameOf(d.kind);
            ASSERT_TRUE(frame) << d.menu;
            const QRect area = main->mdiArea()->viewport()->rect();
            EXPECT_TRUE(area.contains(frame->geometry()))
                << d.menu << " " << lang << ": " << frame->width() << "x" << frame->height()
                << " in " << area.width() << "x" << area.height();
            EXPECT_TRUE(showsAllContent(frame->widget())) << d.menu << " " << lang;
        }
    }
}

TEST_F(ShellWindows, ProgressWindowAlwaysOpensNormalAndModalWithoutMinimiseOrMaximise) {
    start();
    FrmProgress* progress = main->progressWindow();
    progress->showProgress(1);
    EXPECT_TRUE(progress->isVisible());
    progress->showMinimized();
    progress->close();
    for (int kind : {2, 1}) {
        progress->showProgress(kind);
        EXPECT_EQ(progress->windowState(), Qt::WindowNoState) << kind;
        EXPECT_TRUE(progress->isVisible());
        EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
        const Qt::WindowFlags flags = progress->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));  // only the hints below are drawn
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        progress->showMaximized();
        progress->close();
    }
}

TEST_F(ShellWindows, DocumentWindowButtonsUseAccessKeysNoMenuUses) {
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    for (int lang : {1, 2}) {
        switchLanguage(lang);
        QSet<QString> menuKeys;
        for (QAction* a : main->menuBar()->actions())
            menuKeys.insert(QKeySequence::mnemonic(a->text()).toString());
        EXPECT_EQ(menuKeys.size(), 7) << lang;
        for (const DocMenu& d : kDocMenus) {
            main->menuAction(d.menu)->trigger();
            QSet<QString> windowKeys;
            for (QAbstractButton* b : main->openWindow(d.kind)->findChildren<QAbstractButton*>()) {
                const QString key = QKeySequence::mnemonic(b->text()).toString();
                if (key.isEmpty()) continue;
                EXPECT_FALSE(menuKeys.contains(key)) << lang << " " << b->text().toStdString();
                EXPECT_FALSE(windowKeys.contains(key)) << lang << " " << b->text().toStdString();
                windowKeys.insert(key);
            }
        }
    }
}

TEST_F(ShellWindows, MessageBoxesFileDialogsAndTooltipsFollowTheLanguage) {
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    EXPECT_EQ(main->panelCloseButton()->toolTip(), QStringLiteral("Close"));
    auto yesNo = boxButtons(MsgButtons::YesNoCancel);
    EXPECT_EQ(yesNo.value(QMessageBox::YesRole), QStringLiteral("&Yes"));
    EXPECT_EQ(yesNo.value(QMessageBox::RejectRole), QStringLiteral("&Cancel"));

    switchLanguage(2);
    EXPECT_EQ(main->panelCloseButton()->toolTip(), QStringLiteral("关闭"));
    ASSERT_TRUE(main->qtTranslations().chineseInstalled()) << "qt6-translations-l10n missing";
    const auto okCancel = boxButtons(MsgButtons::OkCancel);
    EXPECT_EQ(okCancel.value(QMessageBox::AcceptRole), QStringLiteral("确定(&O)"));
    EXPECT_EQ(okCancel.value(QMessageBox::RejectRole), QStringLiteral("取消(&C)"));
    yesNo = boxButtons(MsgButtons::YesNoCancel);
    for (QMessageBox::ButtonRole b : {QMessageBox::YesRole, QMessageBox::NoRole})
        EXPECT_TRUE(hasChinese(yesNo.value(b))) << yesNo.value(b).toStdString();
    const QString retry = boxButtons(MsgButtons::RetryCancel).value(QMessageBox::AcceptRole);
    EXPECT_TRUE(hasChinese(retry)) << retry.toStdString();

    // The open dialog: its buttons and labels in Chinese too.
    QStringList dialogTexts;
    whenModal([&dialogTexts](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(dialog);
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (!l->text().isEmpty() && l->isVisible()) dialogTexts << l->text();
        for (QAbstractButton* b : dialog->findChildren<QDialogButtonBox*>().value(0)->buttons())
            dialogTexts << b->text();
        dialog->reject();
    });
    QtFileChooser chooser;
    EXPECT_TRUE(chooser.openFile(main.get(), main->dataFileFilter()).isEmpty());
    ASSERT_FALSE(dialogTexts.isEmpty());
    for (const QString& t : dialogTexts) EXPECT_TRUE(hasChinese(t)) << t.toStdString();

    // And back to English.
    switchLanguage(1);
    EXPECT_EQ(boxButtons(MsgButtons::YesNo).value(QMessageBox::NoRole), QStringLiteral("&No"));
    EXPECT_EQ(main->panelCloseButton()->toolTip(), QStringLiteral("Close"));
}

TEST_F(ShellWindows, PrompterAnswersWithTheButtonClickedOrEscape) {
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    switchLanguage(2);
    struct Case {
        MsgButtons buttons;
        const char* click;  // button text to click; empty: Escape
        MsgAnswer answer;
    };
    const Case cases[] = {
        {MsgButtons::OkCancel, "确定(&O)", MsgAnswer::Ok},
        {MsgButtons::OkCancel, "取消(&C)", MsgAnswer::Cancel},
        {MsgButtons::OkCancel, "", MsgAnswer::Cancel},
        {MsgButtons::Ok, "", MsgAnswer::Ok},
        {MsgButtons::YesNo, "", MsgAnswer::No},
        {MsgButtons::YesNoCancel, "", MsgAnswer::Cancel},
        {MsgButtons::RetryCancel, "取消(&C)", MsgAnswer::Cancel},
    };
    QtPrompter prompter(main.get());
    prompter.setLanguage([this] { return app.LangIndex; });
    for (const Case& c : cases) {
        const QString click = QString::fromUtf8(c.click);
        whenModal([click](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            if (click.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == click) b->click();
        });
        EXPECT_EQ(prompter.ask(Msg::None, QStringLiteral("?"), c.buttons, MsgIcon::None), c.answer)
            << c.click;
    }
    // Yes, No and Retry, whatever Qt's translation calls them.
    for (auto [buttons, role, answer] :
         {std::tuple{MsgButtons::YesNoCancel, QMessageBox::YesRole, MsgAnswer::Yes},
          std::tuple{MsgButtons::YesNo, QMessageBox::NoRole, MsgAnswer::No},
          std::tuple{MsgButtons::RetryCancel, QMessageBox::AcceptRole, MsgAnswer::Retry}}) {
        whenModal([role = role](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == role) b->click();
        });
        EXPECT_EQ(prompter.ask(Msg::None, QStringLiteral("?"), buttons, MsgIcon::None), answer);
    }
}

TEST_F(ShellWindows, MaximisedDocumentWindowLeavesTheCaptionInItsOwnForm) {
    start();
    const QString caption = main->windowTitle();
    // Qt renames the frame only for the active window.
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QMdiSubWindow* channels = frameOf(DocKind::ChannelInfo);
    main->mdiArea()->setActiveSubWindow(channels);
    channels->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(main->windowTitle(), caption);
    // The caption changes while the window is maximised; restoring it keeps the new one.
    app.doc.DocFileName = path(QStringLiteral("other.dat"));
    SetDocCaption(app.doc, app.LangIndex, QStringLiteral("ZELT"));
    const QString renamed = main->windowTitle();
    EXPECT_TRUE(renamed.endsWith(QStringLiteral("[File Name:other.dat]")));
    channels->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(main->windowTitle(), renamed);
}

TEST_F(ShellWindows, SplitterNeverWidensTheMainWindow) {
    start();
    // Resizing the window leaves the panel's width alone: the document area takes the change.
    const int panelWidth = main->treePanel()->width();
    main->resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(main->treePanel()->width(), panelWidth);
    const int width = main->width();
    QWidget* grip = main->splitterHandle();
    for (int dx : {main->centralWidget()->width() - main->treePanel()->width(), 300, 5000}) {
        QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 50));
        QTest::mouseMove(grip, QPoint(dx, 50));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(dx, 50));
        QApplication::processEvents();
        // What the layout needs fits in the window (a window manager would widen it otherwise).
        EXPECT_LE(main->minimumSizeHint().width(), width) << dx;
        EXPECT_EQ(main->width(), width) << dx;
    }
    EXPECT_GT(main->treePanel()->width(), 300);  // the moderate drag went through
}

// Each document window as it opens inside the main window at its default size, in both
// languages, for the documentation. Saved only when ZELT_SCREENSHOT_DIR names a folder.
TEST_F(ShellWindows, ScreenshotOfEachDocumentWindow) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELT_SCREENSHOT_DIR not set";
    ShellOptions o;
    o.allLanguages = true;
    start(o);
    app.doc.cp.RadioSet.TVCh[2] = {1, 162.55, 0, 1};
    app.doc.cp.RadioSet.TVCh[3] = {1, 162.4125, 0, 0};
    for (int lang : {1, 2}) {
        switchLanguage(lang);
        const QString suffix = lang == 1 ? QStringLiteral("_en.png") : QStringLiteral("_zh.png");
        for (const DocMenu& d : kDocMenus) {
            main->menuAction("mnuCloseAll")->trigger();
            main->menuAction(d.menu)->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(main->grab().save(QDir(dir).filePath(d.shot + suffix)));
        }
    }
}
