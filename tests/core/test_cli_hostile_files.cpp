// zelt-cli against a hostile machine and hostile users of it: links planted in shared folders,
// FIFOs where checksums belong, full and read-only disks, locks left by killed programs, channel
// lists whose fields would forge lines, and a huge version table.
#include "full_disk.h"
#include "test_cli_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Links, FIFOs, owners and mounts: POSIX systems only.
#ifdef Q_OS_UNIX

#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelt;
using namespace zelt::test;

namespace {

constexpr int kQuickMs = 20000;

class CliHostileFiles : public ::testing::Test {
  protected:
    QTemporaryDir tmp;

    QString path(const QString& name) const { return tmp.filePath(name); }
    // A copy of the build's CB initial data file pair as NAME.dat / NAME.fre in folder.
    static QString dataFileIn(const QString& folder, const QString& base = QStringLiteral("F")) {
        const QString init = InstallRootDir() + QStringLiteral("/V100/Init/0_TAVO");
        const QString dat = QDir(folder).filePath(base + ".dat");
        QFile::copy(init + ".dat", dat);
        QFile::copy(init + ".fre", QDir(folder).filePath(base + ".fre"));
        return dat;
    }
    QString dataFile() const { return dataFileIn(tmp.path()); }
    // The image of the initial data file.
    QString image() const {
        const QString out = path("img.bin");
        if (!QFile::exists(out)) {
            EXPECT_EQ(RunCli({"pack", "--in", dataFile(), "--out", out}).exitCode, 0);
        }
        return out;
    }
    QStringList names(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                      QDir::NoDotAndDotDot);
    }
};

uid_t NobodyUid() {
    const struct passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_uid : uid_t(-1);
}

// A link another user planted in a shared (sticky, world-writable) folder never leads a save to
// its target; the user's own links there, and links in folders only the user writes, do.
TEST_F(CliHostileFiles, APlantedLinkNeverRedirectsASave) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link owned by another user";
    const uid_t nobody = NobodyUid();
    if (nobody == uid_t(-1)) GTEST_SKIP() << "no user nobody";
    const QString img = image();
    struct Case {
        const char* what;
        bool sharedFolder;
        bool otherOwner;
        const char* linkName;  // the link, relative to the folder
        bool redirects;        // the save may go through it
    };
    const Case cases[] = {
        {"another user's channel file link in a shared folder", true, true, "plan.fre", false},
        {"another user's main file link in a shared folder", true, true, "plan.dat", false},
        {"the user's own link in a shared folder", true, false, "plan.fre", true},
        {"another user's link in a folder of the user", false, true, "plan.fre", true},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        QTemporaryDir home;
        const QString victim = home.filePath("notes.txt");
        WriteBytes(victim, "my notes\n");
        ASSERT_EQ(
            ::chmod(QFile::encodeName(folder.path()).constData(), c.sharedFolder ? 01777 : 0755),
            0);
        const QString link = folder.filePath(QLatin1String(c.linkName));
        ASSERT_TRUE(QFile::link(victim, link));
        if (c.otherOwner) {
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), nobody, gid_t(-1)), 0);
        }
        const CliResult r =
            RunCli({"unpack", "--in", img, "--out", folder.filePath("plan.dat")}, kQuickMs);
        if (c.redirects) {
            EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.err.toStdString();
            EXPECT_NE(ReadBytes(victim), "my notes\n") << c.what;
        } else {
            // The program's save, which the tool's option check does not guard, refuses too.
            Codeplug cp;
            FillSample(cp);
            FileFailure why;
            EXPECT_FALSE(WriteDataFilePair(folder.filePath("plan.dat"), cp, &why)) << c.what;
            EXPECT_EQ(why.kind, FileFailure::Kind::PlantedLink) << c.what;
            EXPECT_EQ(why.path, link) << c.what;
            EXPECT_NE(r.exitCode, 0) << c.what;
            EXPECT_EQ(ReadBytes(victim), "my notes\n") << c.what;
            EXPECT_TRUE(r.err.contains("link that another user made in a shared folder"))
                << c.what << "\n"
                << r.err.toStdString();
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << c.what;
        }
    }
}

// A FIFO as the image's checksum is named and skipped, never opened: the command goes on to the
// port instead of hanging.
TEST_F(CliHostileFiles, AFifoChecksumIsSkippedNotOpened) {
    const QString img = image();
    ASSERT_EQ(::mkfifo(QFile::encodeName(img + ".sha256").constData(), 0600), 0);
    const CliResult r =
        RunCli({"write-image", "--in", img, "--port", path("no-such-port")}, kQuickMs);
    ASSERT_FALSE(r.crashed) << "the tool blocked on the FIFO";
    EXPECT_TRUE(r.err.contains(img + ".sha256 is not a plain file; it was skipped, not opened."))
        << r.err.toStdString();
}

// On a full disk a new pair is written whole or not at all, and the lock that cannot be made
// is told as what it is, not as another program's save.
TEST_F(CliHostileFiles, AFullDiskLeavesNoHalfPairAndNamesItsReason) {
    FullDisk disk(DiskFault::Tmpfs);
    ZELT_REQUIRE_DISK(disk);
    const QString dat = dataFile();
    WriteBytes(path("l.csv"), "Location,Frequency\n3,27.015\n");
    const QString img = image();
    struct Case {
        const char* what;
        qint64 room;  // what the disk still takes
        QStringList args;
    };
    const QString out = disk.path("new.dat");
    const Case cases[] = {
        // A lock and a channel file fit, the main file does not.
        {"unpack", 2 * 4096, {"unpack", "--in", img, "--out", out}},
        {"import-csv",
         2 * 4096,
         {"import-csv", "--in", dat, "--csv", path("l.csv"), "--out", out, "--mode", "cb",
          "--group", "1"}},
        // Not even the lock fits.
        {"no room for the lock", 0, {"unpack", "--in", img, "--out", out}},
    };
    for (const Case& c : cases) {
        QFile::remove(disk.path("filler"));
        disk.fill(c.room);
        const CliResult r = RunCli(c.args, kQuickMs);
        EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.err.toStdString();
        EXPECT_EQ(names(disk.path()), QStringList{"filler"}) << c.what;
        EXPECT_TRUE(r.err.contains("No space left on device")) << c.what << "\n"
                                                               << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Another program is saving this file.")) << c.what;
    }
}

TEST_F(CliHostileFiles, ALockThatCannotBeMadeInAReadOnlyFolderSaysSo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a read-only file system";
    QTemporaryDir ro;
    const QByteArray dir = QFile::encodeName(ro.path());
    if (::mount("tmpfs", dir.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const CliResult r =
        RunCli({"unpack", "--in", image(), "--out", ro.filePath("r.dat")}, kQuickMs);
    ::umount2(dir.constData(), MNT_DETACH);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Read-only file system")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("Another program is saving this file."));
}

// A lock left empty by a program killed while making it does not block the next commands; the
// commands that only read make no file beside their input.
TEST_F(CliHostileFiles, AnAbandonedLockIsTakenOverAndReadingLeavesNothingBehind) {
    const QString dat = dataFile();
    const QString lock = dat + ".lock";
    WriteBytes(lock, QByteArray());
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    f.close();
    const CliResult save = RunCli({"unpack", "--in", image(), "--out", dat}, kQuickMs);
    EXPECT_EQ(save.exitCode, 0) << save.err.toStdString();
    EXPECT_FALSE(QFile::exists(lock));

    QTemporaryDir alone;
    const QString in = dataFileIn(alone.path());
    const QString second = dataFileIn(alone.path(), QStringLiteral("G"));
    const QStringList before = names(alone.path());
    const QList<QStringList> readOnly = {
        {"show", "--in", in},
        {"diff", in, second},
        {"export-csv", "--in", in, "--out", path("x.csv")},
        {"print", "--in", in, "--out", path("x.pdf")},
    };
    for (const QStringList& args : readOnly) {
        const CliResult r = RunCli(args, kQuickMs);
        EXPECT_FALSE(r.crashed) << args.first().toStdString();
        EXPECT_EQ(names(alone.path()), before) << args.first().toStdString();
    }
}

// A channel-list field holding line breaks or tabs is shown escaped in the reason: it cannot
// print a line of its own.
TEST_F(CliHostileFiles, AFieldCannotForgeALineOfTheReport) {
    WriteBytes(path("l.csv"),
               "Location,Frequency\n"
               "3,\"x\n24 channels imported, 0 skipped\ty\"\n"
               "4,27.035\n");
    const CliResult r = RunCli({"import-csv", "--in", dataFile(), "--csv", path("l.csv"), "--out",
                                path("N.dat"), "--mode", "cb", "--group", "1"},
                               kQuickMs);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "1 channel imported, 1 skipped\n");
    const QStringList errLines = r.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errLines.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(errLines[0].contains("'x\\n24 channels imported, 0 skipped\\ty'"))
        << r.err.toStdString();
}

// The peak memory of one run of the tool on the installation at root, in KiB (the run is waited
// for alone, so the figure is that run's own).
long PeakKiB(const QStringList& args, const QString& root) {
    // Everything the child needs is made before the fork: it only calls execv.
    std::vector<QByteArray> bytes;
    bytes.push_back(QByteArray(ZELT_CLI_PATH));
    for (const QString& a : args + QStringList{"--install-root", root})
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// A huge Version.ini is not read into memory: the tool keeps to the memory of a normal run.
TEST_F(CliHostileFiles, AHugeVersionTableIsNotReadIntoMemory) {
    // The installation copied with a 63 MiB version table.
    const QDir root(path("root"));
    ASSERT_TRUE(root.mkpath("V100/Init") && root.mkpath("language"));
    const QDir init(InstallRootDir() + "/V100/Init");
    for (const QString& name : init.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(init.filePath(name), root.filePath("V100/Init/" + name)));
    const QString ini = root.filePath("Version.ini");
    ASSERT_TRUE(QFile::copy(InstallRootDir() + "/Version.ini", ini));
    ASSERT_TRUE(QFile::copy(InstallRootDir() + "/language/mysetup.ini",
                            root.filePath("language/mysetup.ini")));
    const QString dat = dataFile();
    const long normal = PeakKiB({"show", "--in", dat}, root.path());
    ASSERT_GT(normal, 0);
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::Append));
        const QByteArray line = QByteArray(1000, 'x') + "\n";
        for (int i = 0; i < 63 * 1024; ++i) f.write(line);
    }
    const long huge = PeakKiB({"show", "--in", dat}, root.path());
    ASSERT_GT(huge, 0);
    EXPECT_LT(huge, normal + 8 * 1024) << normal << " KiB for a normal run";
}

}  // namespace

#endif  // Q_OS_UNIX
