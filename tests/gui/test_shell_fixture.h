// The main window started as the program starts it, inside a scratch installation, with a
// scripted prompter, scripted file dialogs, a fake port list and a private per-user store.
#pragma once

#include "app/appstate.h"
#include "app/ui/filechooser.h"
#include "app/ui/frmmain.h"
#include "app/ui/shellstart.h"
#include "app/ui/supportcommands.h"
#include "link/engine.h"
#include "link/serialport.h"
#include "test_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

namespace zelt::test {

// The channel window opens right after the main window's first paint: waits for it, as a
// user would, before the test goes on.
inline void WaitForStartWindows(FrmMain& main) {
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.openWindow(DocKind::ChannelInfo) != nullptr; }));
}

// Answers the open and save dialogs from queues; an empty queue cancels.
class ScriptedFileChooser : public FileChooser {
  public:
    std::deque<QString> openAnswers, saveAnswers;
    QStringList proposed;  // names proposed by the save dialog
    QStringList titles;    // the save dialogs' titles
    int openCalls = 0, saveCalls = 0;

    QString openFile(QWidget*, const QString&) override {
        ++openCalls;
        if (openAnswers.empty()) return QString();
        const QString p = openAnswers.front();
        openAnswers.pop_front();
        return p;
    }
    QString saveFile(QWidget*, const QString& name, const QString&, const QString& title) override {
        ++saveCalls;
        proposed << name;
        titles << title;
        if (saveAnswers.empty()) return QString();
        const QString p = saveAnswers.front();
        saveAnswers.pop_front();
        return p;
    }
};

class FakePortLister : public PortLister {
  public:
    QList<SerialPortEntry> list;
    QList<SerialPortEntry> ports() const override { return list; }
    void set(std::initializer_list<int> numbers) {
        list.clear();
        for (int n : numbers) {
            SerialPortEntry e;
            e.number = n;
            e.portName = e.text = QStringLiteral("COM%1").arg(n);
            list.append(e);
        }
    }
};

// The rows of a grid shown selected (1-based), in order.
inline QList<int> SelectedRows(const QAbstractItemView* grid) {
    QList<int> rows;
    for (const QModelIndex& r : grid->selectionModel()->selectedRows()) rows << r.row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A menu's entries by name, "-" for a separator.
inline QStringList EntryNames(const QMenu* menu) {
    QStringList names;
    for (QAction* a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

// The File menu's entries, in order; a Qt without printer support (the Windows build) has the
// PDF export alone among the print entries.
inline QStringList FileMenuEntryNames() {
    return QStringList({"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "-",
                        "mnuFileExportChannels", "mnuFileImportChannels", "-",
#ifdef ZELT_HAVE_PRINTSUPPORT
                        "mnuFilePrint", "mnuFilePrintPreview",
#endif
                        "mnuFileExportPdf", "-", "mnuFileExit"});
}

inline void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// Runs f on the next modal dialog that comes up (polls the event loop).
inline void whenModal(std::function<void(QWidget*)> f) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, f] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            f(w);
        }
    });
    timer->start();
}

// The boxes shown, without the "Check Connection" retries the real 300 ms reply timer may ask
// for on a busy machine (the scripted prompter answers them Retry, so the operation goes on).
// Tests that use it check the bytes moved on their own.
inline QStringList WithoutRetries(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts)
        if (t != QLatin1String("Check Connection. Retry or Cancel?")) out << t;
    return out;
}

// Runs the event loop until cond holds or the timeout passes. Unlike QTest::qWaitFor it never
// sleeps, so a radio exchange of a thousand frames runs at full speed meanwhile.
inline bool waitUntil(const std::function<bool()>& cond, int timeoutMs) {
    if (cond()) return true;
    QEventLoop loop;
    QTimer check, deadline;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (cond()) loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(5);
    deadline.setSingleShot(true);
    deadline.start(timeoutMs);
    loop.exec();
    return cond();
}

struct ShellOptions {
    bool withInit = true;
    bool withPictures = true;
    bool allLanguages = false;
    QString file;  // the data file named on the command line
    QByteArray settings =
        "[language]\nIsFirstRun=0\ncomPort=1\nHandshaking=0\nStopBit=1\nCurrentLanguage=1\n";
};

class ShellFixture : public ::testing::Test {
  protected:
    ScratchInstall install;
    QTemporaryDir userStore;
    QTemporaryDir dataHome;  // the per-user data folder: backups of reads go here
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    FakePortLister ports;
    AppState app;
    std::unique_ptr<FrmMain> main;
    // Passed to the main window when set.
    BackupChooser* backupChooser = nullptr;
    TraceLog* traceLog = nullptr;
    LinkPort* linkPort = nullptr;          // instead of a serial port
    FolderOpener* folderOpener = nullptr;  // instead of the desktop's file manager

    void SetUp() override {
        zelt::test::UseEmptyUserStore(userStore.path());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        app.prompter = &prompter;
        ports.set({1, 3});
    }
    void TearDown() override {
        main.reset();
        QApplication::processEvents();
    }

    void start(const ShellOptions& o = {}) {
        const QString built = QStringLiteral(ZELT_ROOT_DIR);
        QFile::copy(built + QStringLiteral("/Version.ini"), install.root() + "/Version.ini");
        install.writeFile(QStringLiteral("language/mysetup.ini"), o.settings);
        if (o.withInit)
            copyTree(built + QStringLiteral("/V100/Init"), install.programDir() + "/Init");
        if (o.withPictures)
            copyTree(built + QStringLiteral("/V100/PIC"), install.programDir() + "/PIC");
        StartOptions options;
        options.allLanguages = o.allLanguages;
        options.file = o.file;
        FrmMainServices services;
        services.fileChooser = &files;
        services.portLister = &ports;
        services.backupChooser = backupChooser;
        services.traceLog = traceLog;
        services.linkPort = linkPort;
        services.folderOpener = folderOpener;
        main = StartUp(app, install.programDir(), options, services);
        WaitForStartWindows(*main);
    }

    QString settingsText() const {
        QFile f(install.root() + QStringLiteral("/language/mysetup.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QStringList openTitles() const {
        QStringList t;
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList()) t << s->widget()->objectName();
        return t;
    }
    int openCount() const { return int(main->mdiArea()->subWindowList().size()); }
    QString path(const QString& name) const { return install.dir.filePath(name); }
    // Triggers a radio command (it returns at once) and runs the main loop until the engine
    // has ended the transfer, as a user waits under the progress window.
    void runRadioCommand(QAction* command) {
        command->trigger();
        EXPECT_TRUE(waitUntil([&] { return !main->engine().busy(); }, 120000));
    }
};

}  // namespace zelt::test
