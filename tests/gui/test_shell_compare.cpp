// Compare with Radio from the main window against the virtual radio: the result dialog, and a
// document, undo history and set of windows that stay exactly as they were.
#include "app/commands/edithistory.h"
#include "app/compare_texts.h"
#include "app/ui/frmcompare.h"
#include "app/ui/frmprogress.h"
#include "editors/codeplugdiff.h"
#include "files/backups.h"
#include "files/datacompare.h"
#include "model/image.h"
#include "test_shell_radio_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using namespace zelt;
using namespace zelt::test;

namespace {

// What the result dialog showed, read while it was up.
struct CompareShown {
    bool shown = false;
    QString title;
    QStringList lines;
    bool hintVisible = false;
    QString closeText;
    bool readOnly = false;
    QString progressTitle;  // the read's progress window, while it was up
};

}  // namespace

class ShellCompare : public ShellRadioTest {
  protected:
    // Program > Compare with Radio...; returns once the command has ended, with what its
    // dialog showed (the dialog is closed with its Close button). With screenshot set, the
    // dialog is saved there first.
    CompareShown compareFromMenu(const QString& screenshot = {}) {
        CompareShown seen;
        auto* watch = new QTimer(main.get());
        QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
            if (main->progressWindow()->isVisible())
                seen.progressTitle = main->progressWindow()->windowTitle();
            auto* dialog = qobject_cast<FrmCompare*>(QApplication::activeModalWidget());
            if (!dialog) return;
            watch->stop();
            seen.shown = true;
            seen.title = dialog->windowTitle();
            seen.lines = dialog->shownLines();
            seen.hintVisible = dialog->hint()->isVisible();
            seen.closeText = dialog->closeButton()->text();
            seen.readOnly = dialog->list()->isReadOnly();
            if (!screenshot.isEmpty()) {
                EXPECT_TRUE(dialog->grab().save(screenshot));
            }
            dialog->closeButton()->click();
        });
        watch->start(5);
        runRadioCommand(main->menuAction("mnuCompareWithRadio"));
        // The dialog comes up from the engine's end; a failed read shows none.
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto dialogs = main->findChildren<FrmCompare*>();
                return std::none_of(dialogs.begin(), dialogs.end(),
                                    [](const FrmCompare* d) { return d->isVisible(); });
            },
            10000));
        delete watch;
        return seen;
    }
    int backupCount() const { return int(BackupStore(BackupStore::DefaultFolder()).list().size()); }
};

TEST_F(ShellCompare, ShowsEachDifferenceAndLeavesTheDocumentAsItWas) {
    // A saved document with one edit in its undo history and two windows open.
    main->history().push(
        new SetSettingsCommand(app.doc, EditKind::OptionFeatures, EditPlace{},
                               {{[](RadioSetRec& r) -> Int& { return r.Opt.BeepTone; },
                                 1 - app.doc.cp.RadioSet.Opt.BeepTone}}));
    files.saveAnswers.push_back(path(QStringLiteral("mine.dat")));
    main->menuAction("mnuFileSaveAs")->trigger();
    main->menuAction("mnuOptFeature")->trigger();
    ASSERT_FALSE(IsDocModified(app.doc.cp));
    ASSERT_EQ(openCount(), 2);
    const int undoSteps = main->history().stack().count();
    ASSERT_GT(undoSteps, 0);
    const Codeplug before = app.doc.cp;
    const QString caption = main->windowTitle();

    Codeplug inRadio = app.doc.cp;
    ASSERT_EQ(inRadio.RadioSet.Opt.MonLevel, 1);
    inRadio.RadioSet.Opt.MonLevel = 3;
    inRadio.ChInfo(1, 1, 1).RxFre = QStringLiteral("28765430");
    radio.setMemory(packed(inRadio));
    prompter.clear();

    const CompareShown seen = compareFromMenu();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("Compare with Radio"));
    EXPECT_EQ(seen.progressTitle, QStringLiteral("Compare data with radio"));
    EXPECT_EQ(seen.lines, QStringList({"HF group 1 channel 1: frequency 28.01500 -> 28.76543",
                                       "Option Features: MON 1 -> 3"}));
    EXPECT_TRUE(seen.hintVisible);
    EXPECT_TRUE(seen.readOnly);
    EXPECT_EQ(seen.closeText, QStringLiteral("&Close"));
    // No confirmation and no completion message: the dialog is the result.
    EXPECT_EQ(WithoutRetries(prompter.texts()), QStringList());
    EXPECT_EQ(backupCount(), 1);

    EXPECT_TRUE(DiffCodeplugs(before, app.doc.cp).isEmpty());
    EXPECT_EQ(app.doc.cp.CurDataVer, before.CurDataVer);
    EXPECT_FALSE(IsDocModified(app.doc.cp));
    EXPECT_EQ(app.doc.DocFileName, path(QStringLiteral("mine.dat")));
    EXPECT_EQ(app.doc.DocUntitled, 0);
    EXPECT_EQ(main->windowTitle(), caption);
    EXPECT_EQ(main->history().stack().count(), undoSteps);
    EXPECT_EQ(openCount(), 2);
    EXPECT_TRUE(main->openWindow(DocKind::OptFeatures));
    EXPECT_FALSE(main->progressWindow()->isVisible());
    EXPECT_FALSE(main->engine().busy());
}

TEST_F(ShellCompare, ARadioHoldingTheDocumentHasNoDifferencesInEitherLanguage) {
    radio.setMemory(packed(app.doc.cp));
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        app.LangIndex = lang;
        main->Change_Language();
        EXPECT_EQ(main->menuAction("mnuCompareWithRadio")->text(),
                  lang == 1 ? QStringLiteral("&Compare with Radio...")
                            : QStringLiteral("与电台比较(&C)..."));
        const CompareShown seen = compareFromMenu();
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, txt::compare::Title(lang));
        EXPECT_EQ(seen.lines, QStringList({txt::compare::NoDifferences(lang)}));
        EXPECT_FALSE(seen.hintVisible);
        EXPECT_FALSE(IsDocModified(app.doc.cp));
    }
    EXPECT_EQ(QStringList({txt::compare::NoDifferences(1), txt::compare::NoDifferences(2)}),
              QStringList({"No differences.", "没有差异。"}));
}

// A compare that cannot read the radio shows only what any failed read shows.
TEST_F(ShellCompare, AFailedReadShowsNoResult) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QStringList texts;
    };
    const QList<Case> cases = {
        {"no such port",
         [&] { app.PortPath = path(QStringLiteral("no-such-device")); },
         {"Cannot Open Communication Port."}},
        {"silent radio, Cancel",
         [&] {
             app.PortPath = radio.devicePath();
             sim::Faults silent;
             silent.silent = true;
             radio.setFaults(silent);
             prompter.answers = {MsgAnswer::Cancel};
         },
         {"Check Connection. Retry or Cancel?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.clear();
        c.prepare();
        EXPECT_FALSE(compareFromMenu().shown);
        // Only each message's first line: the port doctor adds its advice below it.
        QStringList firstLines;
        for (const QString& t : prompter.texts()) firstLines << t.section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(firstLines, c.texts);
        EXPECT_FALSE(main->engine().busy());
        EXPECT_FALSE(IsDocModified(app.doc.cp));
    }
    EXPECT_EQ(backupCount(), 0);
}

// Pictures of the result for the documentation, saved only when ZELT_SCREENSHOT_DIR names a
// folder.
TEST_F(ShellCompare, ScreenshotInBothLanguages) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELT_SCREENSHOT_DIR not set";
    Codeplug inRadio = app.doc.cp;
    inRadio.RadioSet.Opt.MonLevel = Int(inRadio.RadioSet.Opt.MonLevel == 3 ? 1 : 3);
    inRadio.ChInfo(1, 1, 1).RxFre = QStringLiteral("28765430");
    radio.setMemory(packed(inRadio));
    for (int lang : {1, 2}) {
        app.LangIndex = lang;
        main->Change_Language();
        const QString name =
            lang == 1 ? QStringLiteral("compare_en.png") : QStringLiteral("compare_zh.png");
        EXPECT_TRUE(compareFromMenu(QDir(dir).filePath(name)).shown);
    }
}
