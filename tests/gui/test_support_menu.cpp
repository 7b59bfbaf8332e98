// Help > Save Support Bundle... and Help > Show Log Folder in the main window.
#include "app/support_texts.h"
#include "base/log.h"
#include "test_shell_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

using namespace zelt;
using namespace zelt::test;

namespace {

// Stands in for the file manager: it records each path it is asked to open and answers with ok, so
// a test can make the opening fail.
class RecordingOpener : public FolderOpener {
  public:
    QStringList opened;
    bool ok = true;
    bool openFolder(const QString& path) override {
        opened << path;
        return ok;
    }
};

// SetUp installs the recording opener before start() builds the main window, and out gives each
// test its own empty folder to receive the bundle.
class SupportMenu : public ShellFixture {
  protected:
    RecordingOpener opener;
    QTemporaryDir out;

    void SetUp() override {
        ShellFixture::SetUp();
        folderOpener = &opener;
        start();
    }
    QAction* entry(const char* name) const {
        return main->findChild<QAction*>(QLatin1String(name));
    }
    // Lists a zip archive's entries with unzip -Z1, one name per line, dropping empty lines; if
    // unzip cannot run, the output is empty and so is the list.
    QStringList zipNames(const QString& zip) const {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
};

}  // namespace

TEST_F(SupportMenu, HelpMenuHoldsBothEntriesBeforeAbout) {
    QMenu* help = main->findChild<QMenu*>(QStringLiteral("mnuHelp"));
    ASSERT_TRUE(help);
    QStringList names;
    // Separators are recorded as "-", so the expected list shows exactly where the separator falls
    // before About.
    for (QAction* a : help->actions()) names << (a->isSeparator() ? "-" : a->objectName());
    EXPECT_EQ(names,
              (QStringList{"mnuHelpSupportBundle", "mnuHelpLogFolder", "-", "mnuHelpAbout"}));
    EXPECT_EQ(entry("mnuHelpSupportBundle")->text(), "Save &Support Bundle...");
    EXPECT_EQ(entry("mnuHelpLogFolder")->text(), "Show &Log Folder");
}

TEST_F(SupportMenu, TheDialogListsWhatGoesInAndTheTickedDocumentIsAdded) {
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    const QString zip = out.filePath(QStringLiteral("bundle.zip"));
    // The save dialog's answer is queued, so the bundle is written into the test's own folder and
    // saveCalls counts one.
    files.saveAnswers = {zip};
    QStringList shownItems;
    bool backupOffered = true;
    whenModal([&](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName(), "frmSupportBundle");
        for (QLabel* label : dialog->findChildren<QLabel*>()) shownItems << label->text();
        auto* document = dialog->findChild<QCheckBox*>(QStringLiteral("chkDocument"));
        auto* backup = dialog->findChild<QCheckBox*>(QStringLiteral("chkBackup"));
        ASSERT_TRUE(document && backup);
        backupOffered = backup->isEnabled();  // no backup made yet
        // The keyboard alone: Space ticks the box, Enter takes the default button, Save.
        document->setFocus(Qt::TabFocusReason);
        QTest::keyClick(document, Qt::Key_Space);
        EXPECT_TRUE(document->isChecked());
        QTest::keyClick(document, Qt::Key_Return);
    });
    entry("mnuHelpSupportBundle")->trigger();

    // Each fixed item of language 1 must appear as its own label, prefixed with a bullet and a
    // space.
    for (const QString& item : txt::support::FixedItems(1))
        EXPECT_TRUE(shownItems.contains(QStringLiteral("• ") + item)) << item.toStdString();
    EXPECT_FALSE(backupOffered);
    ASSERT_EQ(files.saveCalls, 1);
    ASSERT_TRUE(QFile::exists(zip));
    // The first message reports the saved path in native separators, in language 1.
    EXPECT_EQ(prompter.texts().value(0), txt::support::Saved(QDir::toNativeSeparators(zip), 1));
    const QStringList names = zipNames(zip);
    for (const char* name : {"README.txt", "about.txt", "settings.txt", "ports.txt"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // Ticking the document adds exactly two entries under document/ ending in .dat or .fre; with
    // no backup made, nothing lies under backup/.
    EXPECT_EQ(names.filter(QRegularExpression("^document/.+\\.(dat|fre)$")).size(), 2)
        << names.join(' ').toStdString();
    EXPECT_TRUE(names.filter(QRegularExpression("^backup/")).isEmpty());
}

TEST_F(SupportMenu, CancelInTheDialogWritesNothing) {
    // Escape closes the support dialog itself, so no save dialog is asked for and no message
    // follows.
    whenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    entry("mnuHelpSupportBundle")->trigger();
    EXPECT_EQ(files.saveCalls, 0);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(SupportMenu, ShowLogFolderHandsTheFolderToTheFileManager) {
    // The per-user data folder: the test's scratch data home (XDG_DATA_HOME), on Windows the
    // user's local application data (a fresh Wine prefix's under Wine).
    const QString folder = LogFolder();
#ifndef Q_OS_WIN
    EXPECT_EQ(folder, QDir(dataHome.path()).filePath(QStringLiteral("ZELT/log")));
#endif
    entry("mnuHelpLogFolder")->trigger();
    // The first trigger hands this one folder to the opener, the folder exists afterwards, and
    // success shows no message.
    EXPECT_EQ(opener.opened, QStringList{folder});
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(prompter.texts().isEmpty());

    // With the opener failing, the only message names the folder in native form and carries the
    // error icon.
    opener.ok = false;
    entry("mnuHelpLogFolder")->trigger();
    EXPECT_EQ(prompter.texts(),
              QStringList{txt::support::FolderNotShown(QDir::toNativeSeparators(folder), 1)});
    EXPECT_EQ(prompter.shown.value(0).icon, MsgIcon::Error);
}
