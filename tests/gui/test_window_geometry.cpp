// Every named control of every window at the window's opening size, in English, against the
// pixel geometry recorded before the windows' placement code was reorganised: a change in a
// size or place table, a label rule or a twips conversion shows up as a moved control.
// ZELT_PRINT_GEOMETRY=1 prints the measured tables in the form used below.
#include "app/ui/frmabout.h"
#include "app/ui/frmcomset.h"
#include "app/ui/frmprogress.h"
#include "app/ui/frmrestore.h"
#include "app/ui/frmsetlanguage.h"
#include "app/ui/programicon.h"
#include "test_shell_fixture.h"

#include <QMdiSubWindow>
#include <QStatusBar>

#include <iostream>

using namespace zelt;
using namespace zelt::test;

namespace {

// The window's size, then one line per named widget: its path of named ancestors below the
// window, and its place in the window's coordinates. Qt's own inner widgets ("qt_...") and
// the status bar's panels (their widths follow today's date and time) are left out, and so is
// whatever lies in another window: a document window inside the main window (each is measured
// on its own) or a dialog the window owns.
QString measure(QWidget* window) {
    QStringList lines;
    // The first line names the window and gives its size, for example "frmMain 967x760". Each
    // later line gives a path, then the top-left x,y, then width x height.
    lines << QStringLiteral("%1 %2x%3")
                 .arg(window->objectName())
                 .arg(window->width())
                 .arg(window->height());
    // findChildren walks every descendant depth first, each child before its own children, in the
    // order Qt keeps them. So the expected text fixes that order too: creating or reparenting
    // controls in another order fails the comparison even when no place has changed.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A widget without a name gives no line, but its named descendants still do. Such unnamed
        // containers are also left out of those descendants' paths.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        QStringList path;
        bool skip = false;
        // The walk starts at w itself, so its own name ends the path. It then prepends each named
        // ancestor up to the window, not the window itself: a label inside GroupFrame inside
        // ModeFrame becomes "ModeFrame/GroupFrame/Label2_2".
        for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
            // One match anywhere on the way up drops w: a top-level widget (an owned dialog), an
            // MDI sub-window (a document window), or a widget whose parent is a status bar (a
            // panel). The status bar itself stays, since only its children match.
            if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p) ||
                qobject_cast<QStatusBar*>(p->parentWidget())) {
                skip = true;
                break;
            }
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
                path.prepend(p->objectName());
        }
        if (skip) continue;
        // Places are in the window's coordinates, not the parent's, so moving a container moves
        // every line below it. A row reading 0,0 100x30 is a control still at Qt's default
        // geometry for a child widget.
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        lines << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(path.join(QLatin1Char('/')))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(w->width())
                     .arg(w->height());
    }
    // The joined text has no trailing newline, matching golden()'s trimmed text.
    return lines.join(QLatin1Char('\n'));
}

// Each raw literal begins with a newline after R"( and ends with one before )". Trimming removes
// both, so the text compares equal to measure(), which has neither.
QString golden(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

void check(QWidget* window, const char* expected) {
    const QString got = measure(window);
    // Any value of the variable turns printing on, even 0 or an empty one. The measured text comes
    // out wrapped as a raw literal, ready to paste over the expected one, and the comparison still
    // runs.
    if (qEnvironmentVariableIsSet("ZELT_PRINT_GEOMETRY"))
        std::cout << "R\"(\n" << got.toStdString() << "\n)\"\n";
    // EXPECT rather than ASSERT, so a moved control in one window still lets the remaining windows
    // of the test be measured.
    EXPECT_EQ(got, golden(expected));
}

// Shows a dialog without entering its event loop and lets its layout settle.
void showSettled(QWidget* w) {
    w->show();
    // Delivers what show() left pending before the geometry is read.
    QApplication::processEvents();
}

}  // namespace

// Adds nothing to ShellFixture. start, main, app, install, ports and prompter used below are its
// members.
class WindowGeometry : public ShellFixture {};

TEST_F(WindowGeometry, MainAndDocumentWindowsKeepEveryControlInPlace) {
    // The main window's table is taken here, before any document window is opened.
    start();
    // The tree panel's grip is the handle of the splitter between the panel and the document
    // area, at the same place; the panel itself ends where the handle begins.
    check(main.get(), R"(
frmMain 967x760
Label1 0,0 100x30
MDIClient 200,58 767x680
Picture1 0,58 195x680
Picture1/Toolbar1 167,58 28x27
Picture1/Frame1 0,85 195x653
Picture1/Frame1/TreeView1 3,88 189x647
CommandMove 195,58 5x680
tbToolBar 0,19 967x39
sbStatusBar 0,738 967x22
)");
    // One document window: the object name of the menu action that opens it, its kind, and its
    // expected table.
    struct Doc {
        const char* menu;
        DocKind kind;
        const char* expected;
    };
    const Doc docs[] = {
        {"mnuChannelInfo", DocKind::ChannelInfo, R"(
frmCommChInfo 381x541
Label3 28,12 78x14
Combo2 113,8 227x22
ModeFrame 8,40 365x463
ModeFrame/Label1 63,66 31x14
ModeFrame/Combo6 101,62 87x22
ModeFrame/GroupFrame 16,92 349x403
ModeFrame/GroupFrame/Label2_2 217,118 60x14
ModeFrame/GroupFrame/Combo1_2 284,114 73x22
ModeFrame/GroupFrame/Label2_6 207,147 70x14
ModeFrame/GroupFrame/Combo1_6 284,143 73x22
ModeFrame/GroupFrame/Grid1 24,114 133x373
ModeFrame/GroupFrame/DetailFrame 167,173 190x282
ModeFrame/GroupFrame/DetailFrame/Combo8_0 257,195 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_0 208,199 42x14
ModeFrame/GroupFrame/DetailFrame/Combo8_1 257,307 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_1 226,311 24x14
ModeFrame/GroupFrame/DetailFrame/Combo8_2 257,335 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_2 214,339 36x14
ModeFrame/GroupFrame/DetailFrame/Combo8_3 257,363 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_3 214,367 36x14
ModeFrame/GroupFrame/DetailFrame/Combo8_4 257,391 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_4 217,395 33x14
ModeFrame/GroupFrame/DetailFrame/Combo8_5 257,419 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_5 207,423 43x14
ModeFrame/GroupFrame/DetailFrame/Combo8_6 257,223 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_6 182,227 68x14
ModeFrame/GroupFrame/DetailFrame/Combo8_7 257,223 87x22
ModeFrame/GroupFrame/DetailFrame/Combo8_8 257,251 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_8 209,255 41x14
ModeFrame/GroupFrame/DetailFrame/Combo8_9 257,279 87x22
ModeFrame/GroupFrame/DetailFrame/Label5_9 182,283 68x14
ModeFrame/GroupFrame/DetailFrame/Combo8_10 257,279 87x22
CommandClose 300,511 73x22
)"},
        {"mnuOptFeature", DocKind::OptFeatures, R"(
FrmOptFeatures 504x504
FramePublic 10,97 220x106
FramePublic/Combo1_26 133,119 87x22
FramePublic/Label1_26 96,123 30x14
FramePublic/Combo1_27 133,147 87x22
FramePublic/Label1_27 83,151 43x14
FramePublic/Combo1_28 133,175 87x22
FramePublic/Label1_28 90,179 36x14
FrameBattery 10,211 220x78
FrameBattery/Text2_1 133,233 47x22
FrameBattery/Label3_1 87,237 39x14
FrameBattery/Text2_2 133,261 47x22
FrameBattery/Label3_2 83,265 43x14
Combo1_8 133,13 87x22
Label1_8 97,17 29x14
Combo1_24 133,41 87x22
Label1_24 12,45 114x14
Combo1_9 133,69 87x22
Label1_9 100,73 26x14
Combo1_29 133,297 87x22
Label1_29 69,301 57x14
Combo1_30 133,325 87x22
Label1_30 71,329 55x14
Combo1_33 133,353 87x22
Label1_33 74,357 52x14
Combo1_34 133,381 87x22
Label1_34 88,385 38x14
Combo1_35 133,409 87x22
Label1_35 89,413 37x14
Check2_0 247,16 121x20
Check2_1 247,38 121x20
Check2_2 247,60 119x20
Check2_3 247,82 119x20
Check2_6 247,104 51x20
Check2_7 247,126 145x20
Check2_8 247,148 133x20
Check1_3 247,170 99x20
Combo1_37 400,197 87x22
Label1_37 342,201 51x14
Combo1_38 400,225 87x22
Label1_38 330,229 63x14
Combo1_39 400,253 87x22
Label1_39 339,257 54x14
Combo1_21 400,281 87x22
Label1_21 344,285 49x14
Combo1_41 400,309 87x22
Label1_41 362,313 31x14
Combo1_42 400,337 87x22
Label1_42 341,341 52x14
Combo1_43 400,365 87x22
Label1_43 333,369 60x14
Combo1_44 400,393 87x22
Label1_44 351,397 42x14
Combo1_40 400,421 87x22
Label1_40 327,425 66x14
Check2_4 0,0 113x20
Check2_5 0,0 87x20
Combo1_25 0,0 100x30
Label1_25 -43,8 36x14
Combo1_31 0,0 100x30
Label1_31 -62,8 55x14
Combo1_32 0,0 100x30
Label1_32 -54,8 47x14
Combo1_36 0,0 100x30
Label1_36 -56,8 49x14
Text2_0 400,167 47x22
Label3_0 368,171 25x14
CommandClose 331,462 73x25
CommandHelp 414,462 73x25
)"},
        {"mnuToneTips", DocKind::ToneTips, R"(
FrmToneTips 697x439
TabStrip1 8,8 672x26
TabStrip1/ScrollLeftButton 77,8 16x30
TabStrip1/ScrollRightButton 92,8 16x30
Combo1_0 127,47 67x22
Combo2_0 447,47 67x22
Label1_0 34,51 86x14
Label2_0 351,51 89x14
Label3_0 127,82 87x14
Label4_0 233,82 88x14
Label3_1 447,82 87x14
Label4_1 553,82 88x14
Label5_0 63,104 57x14
Combo3_0 127,100 67x22
Combo4_0 233,100 67x22
Label5_1 44,129 76x14
Combo3_1 127,125 67x22
Combo4_1 233,125 67x22
Label5_2 58,154 62x14
Combo3_2 127,150 67x22
Combo4_2 233,150 67x22
Label5_3 49,179 71x14
Combo3_3 127,175 67x22
Combo4_3 233,175 67x22
Label5_4 62,204 58x14
Combo3_4 127,200 67x22
Combo4_4 233,200 67x22
Label5_5 58,229 62x14
Combo3_5 127,225 67x22
Combo4_5 233,225 67x22
Label5_6 39,254 81x14
Combo3_6 127,250 67x22
Combo4_6 233,250 67x22
Label5_7 370,104 70x14
Combo3_7 447,100 67x22
Combo4_7 553,100 67x22
Label5_8 376,129 64x14
Combo3_8 447,125 67x22
Combo4_8 553,125 67x22
Label5_9 376,154 64x14
Combo3_9 447,150 67x22
Combo4_9 553,150 67x22
Label5_10 355,179 85x14
Combo3_10 447,175 67x22
Combo4_10 553,175 67x22
Label5_11 366,204 74x14
Combo3_11 447,200 67x22
Combo4_11 553,200 67x22
Label5_12 346,229 94x14
Combo3_12 447,225 67x22
Combo4_12 553,225 67x22
Label5_13 342,254 98x14
Combo3_13 447,250 67x22
Combo4_13 553,250 67x22
Combo5 0,0 100x30
Picture1_0 13,285 667x100
Command1_0 13,397 73x25
Command2_0 96,397 73x25
CommandClose 524,397 73x25
CommandHelp 607,397 73x25
)"},
        {"mnuTVChannel", DocKind::TVChannel, R"(
FrmTVCH 462x629
Grid1 8,8 209x612
Text1 0,0 100x30
Combo3 0,0 100x30
Label1 229,39 153x14
Combo1 389,35 60x22
CommandClose 376,561 73x25
CommandHelp 376,594 73x25
)"},
    };
    for (const Doc& d : docs) {
        // Each window is opened through its menu entry, as a user opens it. The event pass
        // delivers whatever the action posted before the window is looked up.
        main->menuAction(d.menu)->trigger();
        QApplication::processEvents();
        DocumentWindow* w = main->openWindow(d.kind);
        // ASSERT ends the whole test, so a window that fails to open leaves the later ones
        // unmeasured. The streamed menu name tells which one failed.
        ASSERT_TRUE(w) << d.menu;
        // The trace is added after the assertion, so every failure inside check() also carries the
        // menu name. The trace ends with the loop body.
        SCOPED_TRACE(d.menu);
        // check() is given the document window itself, so measure() stops its ancestor walk there
        // and the QMdiSubWindow frame around it never causes a skip.
        check(w, d.expected);
    }
}

TEST_F(WindowGeometry, DialogsKeepEveryControlInPlace) {
    app.programDir = install.programDir();
    app.LangIndex = 1;
    // The About window shows the program's icon, which start-up installs.
    InstallProgramIcon();
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built.
        FrmComSet dlg(app, ports, nullptr);
        showSettled(&dlg);
        check(&dlg, R"(
FrmComSet 274x72
Label1 48,11 29x22
Combo1 83,11 180x22
CommandOK 97,39 80x22
CommandCancel 183,39 80x22
CommandTest 11,39 80x22
ScrollTestResult 0,0 100x30
ScrollTestResult/LabelTestResult 1,1 98x28
)");
    }
    {
        FrmSetLanguage dlg(app, nullptr);
        showSettled(&dlg);
        check(&dlg, R"(
FrmSetLanguage 264x72
Label1 11,11 96x22
Combo1 113,11 140x22
Command1 87,39 80x22
Command2 173,39 80x22
)");
    }
    {
        // This dialog is shown through showProgress rather than showSettled, then given the same
        // event pass.
        FrmProgress dlg(app, nullptr);
        dlg.showProgress(1);
        QApplication::processEvents();
        check(&dlg, R"(
FrmProgress 420x150
Label1 74,20 145x24
Label2 220,20 48x24
ProgressBar1 16,58 388x22
cmdCancel 308,100 96x28
)");
        dlg.closeProgress();
    }
    {
        AboutWindow dlg(false, prompter, nullptr);
        showSettled(&dlg);
        check(&dlg, R"(
FrmAbout2 420x125
picIcon 11,11 48x48
lblTitle 65,11 258x23
lblVersion 65,40 258x14
lblDescription 65,60 258x14
Label1 65,80 258x14
lblDisclaimer 11,100 312x14
cmdOK 329,11 80x22
)");
    }
    {
        // Two entries, one Intact and one Damaged, so the dialog is built from a non-empty list
        // that holds both check results.
        const QList<BackupEntry> backups = {
            {QStringLiteral("/b/one.img"), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)),
             QStringLiteral("ZELT"), kImageSize, BackupCheck::Intact, QDateTime()},
            {QStringLiteral("/b/two.img"), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 1)),
             QStringLiteral("ZELT"), kImageSize, BackupCheck::Damaged, QDateTime()},
        };
        FrmRestore dlg(backups, 1, nullptr);
        showSettled(&dlg);
        check(&dlg, R"(
FrmRestore 482x290
LabelHint 11,11 460x14
BackupList 11,31 460x220
CommandOK 305,257 80x22
CommandCancel 391,257 80x22
)");
    }
}
