// The radio-safety commands of the main window against the virtual radio: a backup after every
// successful read, Restore Radio from Backup, Verify after Write, the port dialog's Test button
// and a serial trace given on the command line.
#include "app/port_texts.h"
#include "app/safety_texts.h"
#include "app/ui/frmcomset.h"
#include "app/ui/frmprogress.h"
#include "app/ui/frmrestore.h"
#include "app/ui/radiosafety.h"
#include "files/backups.h"
#include "link/tracingport.h"
#include "model/image.h"
#include "radiosim/virtualradio.h"
#include "test_shell_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using namespace zelt;
using namespace zelt::test;

namespace {

const QString kReadConfirm = QStringLiteral("Read data from radio.\r\nDo you wish continue?");
const QString kWriteConfirm = QStringLiteral("Write data to radio.\r\nDo you wish continue?");

// Answers the restore dialog with a fixed index and remembers what it was offered.
class ScriptedBackupChooser : public BackupChooser {
  public:
    int answer = 0;
    QList<QList<BackupEntry>> offered;
    int choose(const QList<BackupEntry>& backups, int, QWidget*) override {
        offered << backups;
        return answer;
    }
};

// An image no codeplug packs to: every byte its address's low bits.
RadioImage patternImage(std::uint8_t salt) {
    RadioImage image{};
    for (int i = 0; i < kImageSize; ++i) image[i] = std::uint8_t(i * 7 + salt);
    return image;
}

const QDateTime kBackupTime(QDate(2026, 12, 13), QTime(14, 25, 1));

bool sameWritten(const RadioImage& a, const sim::Memory& b) {
    return std::equal(a.begin(), a.begin() + kImageWriteEnd + 1, b.begin());
}

}  // namespace

class ShellRadioSafety : public ShellFixture {
  protected:
    sim::VirtualRadio radio;
    ScriptedBackupChooser chooser;

    void SetUp() override {
        ShellFixture::SetUp();
        QString error;
        ASSERT_TRUE(radio.start(&error)) << error.toStdString();
        backupChooser = &chooser;
    }
    void startShell() {
        start();
        app.PortPath = radio.devicePath();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        radio.stop();
    }
    QList<BackupEntry> backups() const { return BackupStore(BackupStore::DefaultFolder()).list(); }
    // The image of the start-up codeplug with another MON level: one the radio's lists hold.
    RadioImage packedImage(int monLevel) {
        Codeplug cp = app.doc.cp;
        cp.RadioSet.Opt.MonLevel = Int(monLevel);
        RadioImage image{};
        ClearImage(image);
        PackImage(cp, image);
        return image;
    }
    // Write to Radio from the menu; returns once the write (and any verify pass) has ended.
    bool writeFromMenu(const char* control = "mnuWriteToRadio") {
        main->menuAction(QLatin1String(control))->trigger();
        return waitUntil([&] { return prompter.shown.size() >= 2 && !main->engine().busy(); },
                         60000);
    }
};

TEST_F(ShellRadioSafety, AReadKeepsABackupAndAFailedReadKeepsNone) {
    startShell();
    ASSERT_TRUE(BackupStore::DefaultFolder().startsWith(dataHome.path()));
    const RadioImage inRadio = patternImage(3);
    radio.setMemory(inRadio);
    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    ASSERT_EQ(WithoutRetries(prompter.texts()),
              QStringList({kReadConfirm, "Read Data Completed."}));
    QList<BackupEntry> kept = backups();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].model, QStringLiteral("TAVOUL"));
    RadioImage saved{};
    ASSERT_TRUE(ReadImageFromFile(kept[0].path, saved));
    EXPECT_EQ(saved, main->engine().image());
    EXPECT_TRUE(sameWritten(saved, inRadio));

    // The radio stops answering and the user gives up: no second backup.
    prompter.clear();
    sim::Faults silent;
    silent.silent = true;
    radio.setFaults(silent);
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::Cancel, MsgAnswer::Cancel};
    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    EXPECT_FALSE(prompter.texts().contains("Read Data Completed."));
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(ShellRadioSafety, ABackupThatCannotBeSavedIsReportedAndTheReadStands) {
    startShell();
    // A file where the backup folder should be: nothing can be saved in it.
    const QString folder = BackupStore::DefaultFolder();
    QDir().mkpath(QFileInfo(folder).path());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Codeplug inRadio = app.doc.cp;
    inRadio.RadioSet.Opt.MonLevel = 3;
    RadioImage image{};
    ClearImage(image);
    PackImage(inRadio, image);
    radio.setMemory(image);
    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    const QStringList texts = WithoutRetries(prompter.texts());
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[1], QStringLiteral("Read Data Completed."));
    EXPECT_TRUE(texts[2].startsWith(
        QStringLiteral("The backup of the radio's memory could not be saved: ")));
    EXPECT_EQ(prompter.shown.last().icon, MsgIcon::Warning);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.MonLevel, 3);  // the read replaced the document all the same
}

TEST_F(ShellRadioSafety, RestoreWritesTheChosenBackupsBytesAndLeavesTheRestAlone) {
    startShell();
    BackupStore store(BackupStore::DefaultFolder());
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600);
    const RadioImage older = packedImage(11), newer = packedImage(29);
    QString olderPath;
    ASSERT_TRUE(store.save(older, "TAVOUL", t0, &olderPath));
    ASSERT_TRUE(store.save(newer, "TAVOUL", t0.addSecs(60)));
    QFile(olderPath).setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime);
    // The radio's bytes beyond the written range are its own; a restore never touches them.
    RadioImage inRadio = patternImage(77);
    radio.setMemory(inRadio);
    const Codeplug before = app.doc.cp;

    chooser.answer = 1;  // the list is newest first: the older backup
    ASSERT_TRUE(writeFromMenu("mnuRestoreBackup"));
    ASSERT_EQ(chooser.offered.size(), 1);
    ASSERT_EQ(chooser.offered[0].size(), 2);
    EXPECT_EQ(chooser.offered[0][0].when, t0.addSecs(60));
    EXPECT_EQ(chooser.offered[0][1].check, BackupCheck::Intact);
    // The confirmation names the backup.
    const QString name = BackupStore::FileName("TAVOUL", t0);
    EXPECT_EQ(WithoutRetries(prompter.texts()),
              QStringList({"Write the backup " + name + " (" + t0.toString("yyyy-MM-dd HH:mm:ss") +
                               ", TAVOUL, intact) to the radio.\r\nDo you wish continue?",
                           "Write Data Completed."}));
    const sim::Memory written = radio.memory();
    EXPECT_TRUE(sameWritten(older, written));
    EXPECT_TRUE(std::equal(inRadio.begin() + kImageWriteEnd + 1, inRadio.end(),
                           written.begin() + kImageWriteEnd + 1));
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.MonLevel, before.RadioSet.Opt.MonLevel);

    // Cancelling the list writes nothing and asks nothing.
    prompter.clear();
    chooser.answer = -1;
    main->menuAction("mnuRestoreBackup")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(main->engine().busy());
}

// A backup whose bytes no longer match its checksum, or whose values the radio's lists cannot
// hold, is refused with the reason and nothing reaches the radio; the list shows it damaged.
TEST_F(ShellRadioSafety, RestoreRefusesATamperedBackupOrValuesTheListsCannotHold) {
    startShell();
    const RadioImage inRadio = patternImage(77);
    radio.setMemory(inRadio);
    struct Case {
        const char* what;
        RadioImage image;
        bool tamper;
        BackupCheck listed;
        QString first;
    };
    const Case cases[] = {
        {"tampered", packedImage(5), true, BackupCheck::Damaged,
         " is damaged: its checksum does not match its contents. It is not written to "
         "the radio."},
        {"values", patternImage(3), false, BackupCheck::Intact,
         " is not written to the radio: it holds values the radio's lists cannot hold:"},
    };
    for (const Case& c : cases) {
        prompter.clear();
        chooser.offered.clear();
        QString path;
        ASSERT_TRUE(
            BackupStore(BackupStore::DefaultFolder()).save(c.image, "TAVOUL", kBackupTime, &path));
        if (c.tamper) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(0x3F01);  // MON 5 -> 6: a value the list holds, so only the checksum tells
            f.write(QByteArray(1, '\x06'));
        }
        chooser.answer = 0;
        main->menuAction("mnuRestoreBackup")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(chooser.offered.size(), 1) << c.what;
        EXPECT_EQ(chooser.offered[0][0].check, c.listed) << c.what;
        FrmRestore dialog(chooser.offered[0], 1);
        EXPECT_EQ(dialog.list()->topLevelItem(0)->text(4),
                  txt::safety::BackupCheckText(c.listed, 1));
        ASSERT_EQ(prompter.shown.size(), 1) << c.what;
        const QStringList lines = prompter.texts()[0].split('\n');
        // A backup of the same second as the one before gets its own (numbered) name.
        EXPECT_EQ(lines[0], QFileInfo(path).fileName() + c.first) << c.what;
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Error);
        EXPECT_FALSE(main->engine().busy());
        EXPECT_TRUE(radio.frameLog().isEmpty()) << c.what;
        EXPECT_EQ(radio.memory(), inRadio);
    }
}

// Backups made before checksums were kept are listed "not checked" and restore as before.
TEST_F(ShellRadioSafety, AnOldBackupWithoutChecksumIsNotCheckedAndRestores) {
    startShell();
    const QString folder = BackupStore::DefaultFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const RadioImage old = packedImage(7);
    const QString name = BackupStore::FileName("TAVOUL", kBackupTime);
    ASSERT_TRUE(WriteImageFile(QDir(folder).filePath(name), old));
    chooser.answer = 0;
    ASSERT_TRUE(writeFromMenu("mnuRestoreBackup"));
    ASSERT_EQ(chooser.offered.size(), 1);
    EXPECT_EQ(chooser.offered[0][0].check, BackupCheck::NotChecked);
    const QStringList texts = WithoutRetries(prompter.texts());
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(name + " (" + kBackupTime.toString("yyyy-MM-dd HH:mm:ss") +
                                  ", TAVOUL, not checked)"))
        << texts[0].toStdString();
    EXPECT_EQ(texts[1], QStringLiteral("Write Data Completed."));
    EXPECT_TRUE(sameWritten(old, radio.memory()));
}

// A backup of another model than the open file's: the confirmation names both models first.
TEST_F(ShellRadioSafety, RestoringABackupOfAnotherModelNamesBothModels) {
    startShell();
    ASSERT_EQ(CutAtNul(app.doc.cp.ModelSign), "TAVOUL");
    ASSERT_TRUE(
        BackupStore(BackupStore::DefaultFolder()).save(packedImage(7), "TAVOEU", kBackupTime));
    chooser.answer = 0;
    ASSERT_TRUE(writeFromMenu("mnuRestoreBackup"));
    const QStringList texts = WithoutRetries(prompter.texts());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(
        texts[0].startsWith("This backup was read from a radio of model TAVOEU; the radio "
                            "to be written must be of model TAVOUL.\r\nWrite the backup "))
        << texts[0].toStdString();
}

TEST_F(ShellRadioSafety, RestoreWithNoBackupsSaysSo) {
    startShell();
    main->menuAction("mnuRestoreBackup")->trigger();
    EXPECT_TRUE(chooser.offered.isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList({txt::safety::NoBackups(1)}));
    EXPECT_FALSE(main->engine().busy());
}

TEST_F(ShellRadioSafety, VerifyAfterWriteIsOffByDefaultAndItsCheckMarkIsKept) {
    startShell();
    QAction* verify = main->menuAction("mnuVerifyAfterWrite");
    ASSERT_TRUE(verify->isCheckable());
    EXPECT_FALSE(verify->isChecked());
    verify->trigger();
    EXPECT_TRUE(main->safety().verifyAfterWrite());
    main.reset();
    start();
    EXPECT_TRUE(main->menuAction("mnuVerifyAfterWrite")->isChecked());
    EXPECT_TRUE(main->safety().verifyAfterWrite());
    main->menuAction("mnuVerifyAfterWrite")->trigger();
    main.reset();
    start();
    EXPECT_FALSE(main->menuAction("mnuVerifyAfterWrite")->isChecked());
}

TEST_F(ShellRadioSafety, AVerifiedWriteSaysVerifiedAndAFaultyRadioNamesTheAddress) {
    startShell();
    main->menuAction("mnuVerifyAfterWrite")->trigger();
    ASSERT_TRUE(writeFromMenu());
    EXPECT_EQ(WithoutRetries(prompter.texts()),
              QStringList({kWriteConfirm, QStringLiteral("Write Data Completed.\nVerified.")}));
    EXPECT_EQ(main->progressWindow()->windowTitle(), QStringLiteral("Verify data in radio"));

    // The radio acknowledges one block but stores it inverted: the verdict names its address,
    // and no completion message claims otherwise. The next plain read has its own title again.
    struct Case {
        bool alter;
        QString expected;
    };
    for (const Case& c : {Case{true, "Verify failed at 0x1A30: 16 bytes differ."},
                          Case{false, "Verify failed at 0x1A30:"}}) {
        prompter.clear();
        sim::Faults faults;
        (c.alter ? faults.alterWriteAt : faults.dropWriteAt) = 0x1A30;
        radio.setMemory(patternImage(5));
        radio.setFaults(faults);
        ASSERT_TRUE(writeFromMenu());
        const QStringList texts = WithoutRetries(prompter.texts());
        ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
        EXPECT_TRUE(texts[1].startsWith(c.expected)) << texts[1].toStdString();
        EXPECT_EQ(prompter.shown.last().icon, MsgIcon::Error);
    }
    radio.setFaults({});
    prompter.clear();
    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    EXPECT_EQ(main->progressWindow()->windowTitle(), QStringLiteral("Read data from radio"));
}

TEST_F(ShellRadioSafety, TheTestButtonReportsWhatAnswersOnThePort) {
    startShell();
    FrmComSet dialog(app, ports, main.get());
    EXPECT_EQ(dialog.testButton()->text(), QStringLiteral("&Test"));
    struct Case {
        bool silent;
        QString line;
        MsgIcon icon;
    };
    for (const Case& c :
         {Case{false, "Radio TAVOUL, firmware V100, features 0x03", MsgIcon::Information},
          Case{true, "No reply: check the cable, the radio's power and the port.",
               MsgIcon::Warning}}) {
        prompter.clear();
        sim::Faults faults;
        faults.silent = c.silent;
        radio.setFaults(faults);
        dialog.testButton()->click();
        EXPECT_FALSE(dialog.testButton()->isEnabled());
        ASSERT_TRUE(waitUntil([&] { return !prompter.shown.isEmpty(); }, 10000));
        // The port tested (the --port device), then what answered on it.
        EXPECT_EQ(
            prompter.texts(),
            QStringList({txt::ports::PortTested(radio.devicePath().mid(5), radio.devicePath(), 1) +
                         "\n" + c.line}));
        EXPECT_EQ(prompter.shown[0].icon, c.icon);
        EXPECT_TRUE(dialog.testButton()->isEnabled());
    }
}

TEST_F(ShellRadioSafety, ATraceGivenAtStartRecordsTheMainWindowsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    TraceLog log(path);
    ASSERT_TRUE(log.ok());
    traceLog = &log;
    startShell();
    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    ASSERT_EQ(WithoutRetries(prompter.texts()),
              QStringList({kReadConfirm, "Read Data Completed."}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GT(lines.size(), 1000);
    EXPECT_TRUE(lines[0].endsWith(" > 50 52 4F 47 52 41 4D")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" < ")) << lines[1].toStdString();

    StartOptions options;
    QString error;
    ASSERT_TRUE(ParseStartOptions({"zelt", "--trace", path}, &options, &error));
    EXPECT_EQ(options.tracePath, path);
}

// Every menu's access keys are distinct in both languages, the new entries included.
TEST_F(ShellRadioSafety, MenuAccessKeysDoNotClash) {
    startShell();
    for (int lang : {1, 2}) {
        app.LangIndex = lang;
        main->Change_Language();
        for (QAction* top : main->menuBar()->actions()) {
            QMenu* menu = top->menu();
            if (!menu) continue;
            QStringList keys;
            for (QAction* a : menu->actions()) {
                const QString text = a->text();
                const int amp = text.indexOf('&');
                if (a->isSeparator() || amp < 0 || amp + 1 >= text.size()) continue;
                const QString key = text.mid(amp + 1, 1).toUpper();
                // Redo's "&Redo" / "重做(&R)" is a fixed text that shares R with the Edit menu's
                // "&Roger Beep"; Qt steps between the two on repeated presses.
                const bool redo = text.startsWith(QStringLiteral("&Redo")) ||
                                  text.startsWith(QStringLiteral("重做"));
                if (redo) continue;
                // "&Copy" / "复制(&C)" shares C with the program's own "&Channel Information" /
                // "信道信息(&C)" in the same way (the keyboard test checks that pair exactly).
                if (a->objectName() == QLatin1String("mnuChannelInfo")) continue;
                EXPECT_FALSE(keys.contains(key))
                    << lang << " " << top->text().toStdString() << ": " << text.toStdString();
                keys << key;
            }
        }
    }
    EXPECT_EQ(main->menuAction("mnuRestoreBackup")->text(),
              QStringLiteral("从备份恢复对讲机(&S)..."));
    EXPECT_EQ(main->menuAction("mnuVerifyAfterWrite")->text(), QStringLiteral("写入后校验(&V)"));
}

namespace {

QList<BackupEntry> twoBackups() {
    QList<BackupEntry> list;
    for (const QString& name : {QStringLiteral("20261213-142501-TAVOUL.bin"),
                                QStringLiteral("20261130-090705-TAVOUL.bin")}) {
        BackupEntry e;
        EXPECT_TRUE(BackupStore::ParseFileName(name, &e));
        e.path = QStringLiteral("/backups/") + name;
        e.size = kImageSize;
        e.check = list.isEmpty() ? BackupCheck::Intact : BackupCheck::NotChecked;
        list << e;
    }
    return list;
}

}  // namespace

TEST(FrmRestoreDialog, ListsDateTimeAndModelInBothLanguages) {
    for (int lang : {1, 2}) {
        FrmRestore dialog(twoBackups(), lang);
        QTreeWidget* list = dialog.list();
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->headerItem()->text(0), txt::safety::BackupDate(lang));
        EXPECT_EQ(list->headerItem()->text(2), txt::safety::BackupModel(lang));
        EXPECT_EQ(dialog.windowTitle(), txt::safety::RestoreTitle(lang));
        const QTreeWidgetItem* first = list->topLevelItem(0);
        EXPECT_EQ(QStringList({first->text(0), first->text(1), first->text(2)}),
                  QStringList({"2026-12-13", "14:25:01", "TAVOUL"}));
        EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("09:07:05"));
        EXPECT_EQ(list->headerItem()->text(3), txt::safety::BackupSize(lang));
        EXPECT_EQ(list->headerItem()->text(4), txt::safety::BackupState(lang));
        EXPECT_EQ(first->text(3), QStringLiteral("16384"));
        EXPECT_EQ(QStringList({first->text(4), list->topLevelItem(1)->text(4)}),
                  QStringList({txt::safety::BackupCheckText(BackupCheck::Intact, lang),
                               txt::safety::BackupCheckText(BackupCheck::NotChecked, lang)}));
        // The newest is chosen unless the user picks another.
        EXPECT_EQ(dialog.chosenIndex(), 0);
        list->setCurrentItem(list->topLevelItem(1));
        EXPECT_EQ(dialog.chosenIndex(), 1);
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        EXPECT_TRUE(dialog.layout());
    }
    FrmRestore empty({}, 1);
    EXPECT_EQ(empty.chosenIndex(), -1);
    EXPECT_FALSE(empty.okButton()->isEnabled());
}

// Pictures of the restore dialog and the port dialog for the documentation. Saved only when
// ZELT_SCREENSHOT_DIR names a folder.
TEST(FrmRestoreDialog, ScreenshotInBothLanguages) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELT_SCREENSHOT_DIR not set";
    FakePortLister ports;
    ports.set({1, 3});
    for (int lang : {1, 2}) {
        const QString suffix = lang == 1 ? QStringLiteral("_en.png") : QStringLiteral("_zh.png");
        // The picture shows the three verdicts: a damaged backup besides the two.
        QList<BackupEntry> shown = twoBackups();
        BackupEntry damaged = shown.last();
        damaged.when = damaged.when.addDays(-6);
        damaged.check = BackupCheck::Damaged;
        shown << damaged;
        FrmRestore restore(shown, lang);
        restore.show();
        AppState app;
        app.LangIndex = lang;
        FrmComSet comSet(app, ports);
        comSet.show();
        QApplication::processEvents();
        EXPECT_TRUE(restore.grab().save(QDir(dir).filePath("restore" + suffix)));
        EXPECT_TRUE(comSet.grab().save(QDir(dir).filePath("comset" + suffix)));
    }
}
