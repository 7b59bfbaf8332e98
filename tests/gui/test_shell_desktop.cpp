// Opening files the usual desktop ways: named on the command line, dropped on the window,
// picked from the recent files; and the File menu's standard shortcuts.
#include "app/recentfiles.h"
#include "app/ui/recentmenu.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "test_shell_fixture.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

using namespace zelt;
using namespace zelt::test;

namespace {

const QString kModified = QStringLiteral("File has been modify,save it now?");
const QString kNoVersion =
    QStringLiteral("Fail to start the software. This version does not exist.");

}  // namespace

class ShellDesktop : public ShellFixture {
  protected:
    QString saveAs(const QString& name) {
        const QString p = path(name);
        files.saveAnswers.push_back(p);
        main->menuAction("mnuFileSaveAs")->trigger();
        return p;
    }
    // A data file the program accepts, written by an earlier session.
    QString goodFile(const QString& name) {
        start();
        const QString p = saveAs(name);
        main.reset();
        prompter.clear();
        return p;
    }
    QString damagedFile(const QString& name) {
        QByteArray bytes(kMainFileSize - 1, '\0');
        bytes.replace(0, 4, "V100");
        install.writeFile(name, bytes);
        return path(name);
    }
    QStringList recentEntries() {
        QStringList paths;
        Q_EMIT main->menu("mnuFile")->aboutToShow();
        for (QAction* a : main->recentFilesMenu()->entries()) paths << a->data().toString();
        return paths;
    }
    // Sends a drag carrying urls over the window and drops it; returns whether it was taken.
    bool drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPointF at(main->width() / 2, main->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(main.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(main.get(), &dropEvent);
        QApplication::processEvents();
        return dropEvent.isAccepted();
    }
};

TEST(StartOptionsFile, OneDataFileIsTakenAsAnAbsolutePath) {
    StartOptions o;
    QString error;
    ASSERT_TRUE(ParseStartOptions({"zelt", "radio.dat"}, &o, &error)) << error.toStdString();
    EXPECT_EQ(o.file, QFileInfo(QStringLiteral("radio.dat")).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(o.file).isAbsolute());

    StartOptions two;
    EXPECT_FALSE(ParseStartOptions({"zelt", "a.dat", "b.dat"}, &two, &error));
    EXPECT_EQ(error, QStringLiteral("Unexpected argument: b.dat"));
}

TEST_F(ShellDesktop, AFileNamedOnTheCommandLineOpensAsFileOpenWouldOpenIt) {
    const QString good = goodFile(QStringLiteral("radio.dat"));
    ShellOptions o;
    o.file = good;
    start(o);
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(app.doc.DocFileName, good);
    EXPECT_EQ(app.doc.DocUntitled, 0);
    EXPECT_FALSE(IsDocModified(app.doc.cp));
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("TAVOUL[28.0000 - 29.6950 MHz][File Name:radio.dat]"));
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(recentEntries().value(0), good);
}

TEST_F(ShellDesktop, ARefusedFileOnTheCommandLineLeavesTheNewDocument) {
    struct Case {
        const char* name;
        bool exists;
        QString message;  // what File > Open says about the file
    };
    const QString missing = path(QStringLiteral("missing.dat"));
    // The system's own reason ("No such file or directory" here, its own words on Windows).
    QFile absent(missing);
    ASSERT_FALSE(absent.open(QIODevice::ReadOnly));
    for (const Case& c :
         {Case{"short.dat", true, kNoVersion},
          Case{"missing.dat", false,
               QStringLiteral("file error.\n%1: %2")
                   .arg(QDir::toNativeSeparators(missing), absent.errorString())}}) {
        SCOPED_TRACE(c.name);
        main.reset();
        prompter.clear();
        ShellOptions o;
        o.file = c.exists ? damagedFile(QLatin1String(c.name)) : path(QLatin1String(c.name));
        start(o);
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_EQ(app.doc.DocFileName, QStringLiteral("new.dat"));
        EXPECT_EQ(app.doc.DocUntitled, -1);
        // The caption names the untitled document, not the refused file.
        EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(":new.dat]")))
            << main->windowTitle().toStdString();
        EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
        EXPECT_TRUE(recentEntries().isEmpty());
    }
}

TEST_F(ShellDesktop, ADroppedDataFileOpensAfterTheUnsavedChangesQuestion) {
    const QString good = goodFile(QStringLiteral("radio.dat"));
    const QString other = path(QStringLiteral("notes.txt"));
    install.writeFile(QStringLiteral("notes.txt"), "x");
    start();

    // Only a drag of one local .dat file is taken.
    EXPECT_FALSE(drop({QUrl::fromLocalFile(other)}));
    EXPECT_FALSE(drop({QUrl::fromLocalFile(good), QUrl::fromLocalFile(good)}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/radio.dat"))}));
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(app.doc.DocUntitled, -1);

    struct Case {
        MsgAnswer answer;
        bool opened;
    };
    for (const Case& c : {Case{MsgAnswer::Cancel, false}, Case{MsgAnswer::No, true}}) {
        SCOPED_TRACE(int(c.answer));
        prompter.clear();
        app.doc.cp.RadioSet.Opt.BeepTone = Int(app.doc.cp.RadioSet.Opt.BeepTone == 1 ? 2 : 1);
        prompter.answers = {c.answer};
        EXPECT_TRUE(drop({QUrl::fromLocalFile(good)}));
        EXPECT_EQ(prompter.texts(), QStringList{kModified});
        EXPECT_EQ(app.doc.DocUntitled, c.opened ? 0 : -1);
        EXPECT_EQ(IsDocModified(app.doc.cp), !c.opened);
    }

    // A refused file leaves the opened document and its name.
    prompter.clear();
    EXPECT_TRUE(drop({QUrl::fromLocalFile(damagedFile(QStringLiteral("short.dat")))}));
    EXPECT_EQ(prompter.texts(), QStringList{kNoVersion});
    EXPECT_EQ(app.doc.DocFileName, good);
}

TEST_F(ShellDesktop, RecentFilesKeepTheFourLastMostRecentFirstAndDropMissingOnes) {
    start();
    QStringList saved;
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"})
        saved << saveAs(QLatin1String(name));
    const QString &a = saved[0], &b = saved[1], &c = saved[2], &d = saved[3], &e = saved[4];
    EXPECT_EQ(recentEntries(), QStringList({e, d, c, b}));

    // Opening a listed file moves it up without listing it twice.
    files.openAnswers.push_back(b);
    main->menuAction("mnuFileOpen")->trigger();
    EXPECT_EQ(recentEntries(), QStringList({b, e, d, c}));
    EXPECT_EQ(main->recentFilesMenu()->entries().at(0)->text(),
              QStringLiteral("&1 ") + QDir::toNativeSeparators(b));

    // A file that is gone is dropped with a message, and nothing else changes.
    QFile::remove(d);
    prompter.clear();
    main->recentFilesMenu()->entries().at(2)->trigger();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].text.contains(QDir::toNativeSeparators(d)));
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("no longer exists")));
    EXPECT_EQ(app.doc.DocFileName, b);
    EXPECT_EQ(recentEntries(), QStringList({b, e, c}));

    // Picking an entry opens it; the list is kept for the next start.
    main->recentFilesMenu()->entries().at(2)->trigger();
    EXPECT_EQ(app.doc.DocFileName, c);
    main.reset();
    start();
    EXPECT_EQ(recentEntries(), QStringList({c, b, e}));
    EXPECT_FALSE(recentEntries().contains(a));
}

TEST(RecentFilesList, CleaningTakesAbsoluteUniquePathsUpToFour) {
    const QString cwd = QDir::currentPath();
    // The top folder of the current drive: "/" here, "Z:/" or the like on Windows.
    const QString top = QFileInfo(QStringLiteral("/")).absoluteFilePath();
    EXPECT_EQ(RecentFiles::withFirst({"/x/a.dat", "/x/b.dat", "/x/c.dat", "/x/d.dat"},
                                     QStringLiteral("/x/./c.dat")),
              QStringList({top + "x/c.dat", top + "x/a.dat", top + "x/b.dat", top + "x/d.dat"}));
    EXPECT_EQ(RecentFiles::cleaned({"", "r.dat", cwd + "/r.dat", "/y/z/../q.dat"}),
              QStringList({cwd + "/r.dat", top + "y/q.dat"}));
#ifdef Q_OS_WIN
    // Native separators become "/", and names differing only in case are one file.
    EXPECT_EQ(RecentFiles::cleaned({"C:\\Radio\\A.dat", "c:/radio/a.DAT", "C:\\b.dat"}),
              QStringList({"C:/Radio/A.dat", "C:/b.dat"}));
#endif
}

TEST_F(ShellDesktop, FileMenuHasTheStandardShortcutsAndNoShortcutIsUsedTwice) {
    start();
    EXPECT_EQ(main->menuAction("mnuFileSave")->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(main->menuAction("mnuFileSaveAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(main->menuAction("mnuFileExit")->shortcut(), QKeySequence("Ctrl+Q"));
    QHash<QKeySequence, QString> seen;
    for (QAction* menu : main->menuBar()->actions()) {
        for (QAction* a : menu->menu()->actions()) {
            if (a->shortcut().isEmpty()) continue;
            EXPECT_FALSE(seen.contains(a->shortcut())) << a->objectName().toStdString() << " and "
                                                       << seen.value(a->shortcut()).toStdString();
            seen.insert(a->shortcut(), a->objectName());
        }
    }

    // The keys reach the commands: Ctrl+S on an untitled document asks for a name.
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(files.saveCalls, 1);
    QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(files.saveCalls, 2);
    QTest::keyClick(main.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(main->isVisible());
}
