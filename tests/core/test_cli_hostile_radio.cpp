// zelt-cli's radio commands against the virtual radio when the trouble is not the radio's: a
// read whose files cannot be written, a backups folder holding FIFOs and files from the future,
// two reads at once, a full disk, and a radio whose texts would steer the terminal.
#include "files/backups.h"
#include "full_disk.h"
#include "test_cli_radio_fixture.h"

#include <QDateTime>
#include <QProcess>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zelt;
using namespace zelt::test;

namespace {

class CliHostileRadio : public CliRadioTest {
  protected:
    CliResult read(const QString& out, QStringList extra = {}) {
        return RunCli(QStringList{"read", "--port", radio.devicePath(), "--out", out} + extra,
                      30000);
    }
};

TEST_F(CliHostileRadio, ReadChecksItsFilesBeforeAskingTheRadio) {
    struct Case {
        QStringList files;
        const char* named;
    };
    const Case cases[] = {
        {{"--out", path("missing/r.dat")}, "--out"},
        {{"--out", path("r.dat"), "--image", path("missing/r.bin")}, "--image"},
    };
    for (const Case& c : cases) {
        radio.clearLog();
        const CliResult r =
            RunCli(QStringList{"read", "--port", radio.devicePath()} + c.files, 20000);
        const std::string shown = c.files.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 1) << shown << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write %1").arg(c.named)))
            << shown << "\n"
            << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("Read Data Completed.")) << shown;
        EXPECT_TRUE(radio.frameLog().isEmpty()) << shown;
    }
    EXPECT_FALSE(QFile::exists(path("r.dat")));
}

TEST_F(CliHostileRadio, TheRadiosTextsReachTheTerminalEscaped) {
    sim::Identity identity;
    identity.model = "\x1b[2J\x1b";
    radio.setIdentity(identity);
    const CliResult r = RunCli({"probe", "--port", radio.devicePath()}, 20000);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("\\x1B[2J\\x1B")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QChar(0x1B)));
    EXPECT_FALSE(r.out.contains(QChar(0x1B)));
}

#ifdef Q_OS_UNIX
// A FIFO named like a backup, and one as a backup's checksum, are named and skipped: the read
// neither hangs nor loses its files.
TEST_F(CliHostileRadio, AFifoInTheBackupsFolderIsSkippedAndTheReadEnds) {
    ASSERT_TRUE(QDir().mkpath(backupDir()));
    const QString fifoBackup = backupDir() + "/20260101-000000-TAVOUL.bin";
    const QString fifoSum = backupDir() + "/20260101-000001-TAVOUL.bin.sha256";
    WriteBytes(backupDir() + "/20260101-000001-TAVOUL.bin", QByteArray(kImageSize, 0));
    for (const QString& p : {fifoBackup, fifoSum})
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    const CliResult r = read(path("r.dat"));
    ASSERT_FALSE(r.crashed) << "the read blocked on a FIFO";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("r.dat")));
    for (const QString& p : {fifoBackup, fifoSum})
        EXPECT_TRUE(r.err.contains(p + " is not a plain file; it was skipped, not opened."))
            << r.err.toStdString();
}
#endif

// Fifty backups touched to 2099 do not push out the three reads that follow: the cap goes by
// each backup's own time stamp, and the tool names what it removed.
TEST_F(CliHostileRadio, BackupsTouchedToTheFutureNeverPushOutNewOnes) {
    ASSERT_TRUE(QDir().mkpath(backupDir()));
    BackupStore store(backupDir());
    RadioImage old{};
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
    const QDateTime future(QDate(2099, 1, 1), QTime(0, 0));
    for (int i = 0; i < BackupStore::kKeep; ++i) {
        QString p;
        ASSERT_TRUE(store.save(old, "TAVOUL", start.addDays(i), &p));
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(future, QFileDevice::FileModificationTime));
    }
    QString said;
    for (int i = 0; i < 3; ++i) {
        const CliResult r = read(path("r%1.dat").arg(i));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        said += r.err;
    }
    const QList<BackupEntry> all = store.list();
    ASSERT_EQ(all.size(), BackupStore::kKeep);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(all.at(i).when, QDateTime::currentDateTime().addSecs(-600)) << i;
        const QString gone = backupDir() + "/" + BackupStore::FileName("TAVOUL", start.addDays(i));
        EXPECT_FALSE(QFile::exists(gone));
        EXPECT_TRUE(said.contains("Old backup removed (the newest 50 are kept): " + gone))
            << said.toStdString();
    }
}

// Two reads at once from two radios keep two backups, each with the checksum of its own bytes.
TEST_F(CliHostileRadio, TwoReadsAtOnceKeepTwoIntactBackups) {
    sim::VirtualRadio second;
    QString error;
    ASSERT_TRUE(second.start(&error)) << error.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), CliDataHome());
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        QProcess a, b;
        for (QProcess* p : {&a, &b}) p->setProcessEnvironment(env);
        a.start(ZELT_CLI_PATH, {"read", "--port", radio.devicePath(), "--out", path("a.dat")});
        b.start(ZELT_CLI_PATH, {"read", "--port", second.devicePath(), "--out", path("b.dat")});
        ASSERT_TRUE(a.waitForFinished(30000) && b.waitForFinished(30000));
        ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
        ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    }
    const QList<BackupEntry> all = BackupStore(backupDir()).list();
    ASSERT_EQ(all.size(), 2 * kRounds);
    for (const BackupEntry& e : all)
        EXPECT_EQ(e.check, BackupCheck::Intact) << e.path.toStdString();
}

// On a full disk a read leaves neither file of a new pair, and a trace that cannot be written
// is told and fails the command.
TEST_F(CliHostileRadio, AFullDiskLeavesNoHalfPairAndNoSilentTrace) {
    FullDisk disk(DiskFault::Tmpfs);
    ZELT_REQUIRE_DISK(disk);
    // The lock and the (empty) channel file of the blank radio's codeplug fit, the main file
    // does not.
    disk.fill(4096);
    const CliResult r = read(disk.path("new.dat"));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});

    QFile::remove(disk.path("filler"));
    disk.fill(0);
    const CliResult traced = read(path("t.dat"), {"--trace", disk.path("trace.txt")});
    EXPECT_EQ(traced.exitCode, 1) << traced.err.toStdString();
    EXPECT_TRUE(
        traced.err.contains("the trace file was not written whole: No space left on device"))
        << traced.err.toStdString();
}

}  // namespace
