// Files are never harmed: full disks, channel file names, saves racing each other, large INI
// files.
#include "app/doccommands.h"
#include "app/settings.h"
#include "cli/cli.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "files/inifile.h"
#include "files/versions.h"
#include "files_fixture.h"
#include "full_disk.h"
#include "test_cli_support.h"

#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace zelt;
using namespace zelt::filestest;
using zelt::test::DiskFault;
using zelt::test::FullDisk;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CliRun {
    int status;
    QString err;
};

// zelt-cli's entry point, in this process (so that the write fault hook reaches it).
CliRun RunCliHere(QStringList args) {
    args.prepend(QStringLiteral("zelt-cli"));
    args << QStringLiteral("--install-root") << test::InstallRootDir();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = cli::Run(args, test::InstallRootDir() + QStringLiteral("/V100"));
    testing::internal::GetCapturedStdout();
    return {status, QString::fromStdString(testing::internal::GetCapturedStderr())};
}

class FullDiskTest : public ::testing::TestWithParam<DiskFault> {};

// A save over an existing pair on a full disk: "file error.", both old files byte for byte,
// the document still modified and untitled as before; a new pair leaves no empty files.
TEST_P(FullDiskTest, DataFilePairKeepsTheOldFilesAndTheEdit) {
    FullDisk disk(GetParam());
    ZELT_REQUIRE_DISK(disk);
    FilesApp f;
    AppState& app = f.app;
    FillSample(app.doc.cp);
    app.doc.DocFileName = disk.path(QStringLiteral("radio.dat"));
    ASSERT_TRUE(WriteDocFiles(app));
    const QByteArray oldMain = readFile(app.doc.DocFileName);
    const QByteArray oldChans = readFile(disk.path(QStringLiteral("radio.fre")));
    app.doc.DocUntitled = -1;
    app.doc.cp.RadioSet.Opt.MonLevel = 9;
    f.prompter.clear();

    disk.fill(4096);  // room for the lock file only
    EXPECT_FALSE(WriteDocFiles(app));
    ASSERT_EQ(f.prompter.texts().size(), 1);
    EXPECT_EQ(f.prompter.texts()[0].section(QLatin1Char('\n'), 0, 0), "file error.");
    EXPECT_TRUE(f.prompter.texts()[0].endsWith(QStringLiteral(": No space left on device")))
        << f.prompter.texts()[0].toStdString();
    EXPECT_EQ(readFile(app.doc.DocFileName), oldMain);
    EXPECT_EQ(readFile(disk.path(QStringLiteral("radio.fre"))), oldChans);
    EXPECT_TRUE(IsDocModified(app.doc.cp));
    EXPECT_EQ(app.doc.DocUntitled, -1);

    app.doc.DocFileName = disk.path(QStringLiteral("new.dat"));
    EXPECT_FALSE(WriteDocFiles(app));
    EXPECT_FALSE(QFile::exists(app.doc.DocFileName));
    EXPECT_FALSE(QFile::exists(disk.path(QStringLiteral("new.fre"))));
    // Nothing left behind: no temporary files, no lock files.
    QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("filler"));
    EXPECT_EQ(left, (QStringList{"radio.dat", "radio.fre"}));
}

// The tool's image and data file outputs: exit 1 with "file error.", the old files unchanged.
TEST_P(FullDiskTest, ToolOutputsFailWithExitOneAndKeepTheOldFiles) {
    FullDisk disk(GetParam());
    ZELT_REQUIRE_DISK(disk);
    const QString image = disk.path(QStringLiteral("img.bin"));
    const QString doc = disk.path(QStringLiteral("out.dat"));
    ASSERT_TRUE(QFile::copy(test::InstallRootDir() + "/V100/Init/1_TAVO.dat", doc));
    ASSERT_TRUE(QFile::copy(test::InstallRootDir() + "/V100/Init/1_TAVO.fre",
                            disk.path(QStringLiteral("out.fre"))));
    ASSERT_EQ(RunCliHere({"pack", "--in", doc, "--out", image}).status, 0);
    const QByteArray oldImage = readFile(image);
    const QByteArray oldDoc = readFile(doc) + readFile(disk.path(QStringLiteral("out.fre")));
    ASSERT_EQ(oldImage.size(), kImageSize);

    disk.fill(4096);
    const CliRun pack = RunCliHere({"pack", "--in", doc, "--out", image});
    EXPECT_EQ(pack.status, 1);
    EXPECT_TRUE(pack.err.contains(QStringLiteral("file error."))) << pack.err.toStdString();
    EXPECT_EQ(readFile(image), oldImage);
    const CliRun unpack = RunCliHere({"unpack", "--in", image, "--out", doc});
    EXPECT_EQ(unpack.status, 1);
    EXPECT_TRUE(unpack.err.contains(QStringLiteral("file error."))) << unpack.err.toStdString();
    EXPECT_EQ(readFile(doc) + readFile(disk.path(QStringLiteral("out.fre"))), oldDoc);
}

// Start-up, the port dialog and the geometry store leave their files whole on a full disk.
TEST_P(FullDiskTest, SettingsFileAndGeometryStoreStayWhole) {
    FullDisk disk(GetParam());
    ZELT_REQUIRE_DISK(disk);
    AppState app;
    app.programDir = disk.path(QStringLiteral("V100"));
    const QString iniPath = disk.path(QStringLiteral("language/mysetup.ini"));
    const QByteArray ini =
        "[language]\nIsFirstRun=1\ncomPort=7\nHandshaking=0\nStopBit=1\n"
        "CurrentLanguage=2\n";
    WriteBytes(iniPath, ini);
    test::UseEmptyUserStore(disk.path());
    ASSERT_TRUE(SaveWindowGeometry(WindowGeometry{1, 2, 3000, 4000}));
    const QString store =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ZELT", "ZELT").fileName();
    const QByteArray oldStore = readFile(store);

    disk.fill();
    LoadSettings(app);
    EXPECT_EQ(app.ComPort, 7);
    EXPECT_EQ(readFile(iniPath), ini);
    EXPECT_FALSE(WriteSetting(app.settingsLocation(), QStringLiteral("comPort"), 9));
    EXPECT_EQ(readFile(iniPath), ini);
#ifdef Q_OS_WIN
    // The geometry store is the registry, which no full data disk reaches.
    EXPECT_TRUE(SaveWindowGeometry(WindowGeometry{5, 6, 7000, 8000}));
    EXPECT_EQ(LoadWindowGeometry().width, 7000);
#else
    ASSERT_FALSE(oldStore.isEmpty());
    EXPECT_FALSE(SaveWindowGeometry(WindowGeometry{5, 6, 7000, 8000}));
    EXPECT_EQ(readFile(store), oldStore);
    EXPECT_EQ(LoadWindowGeometry().width, 3000);
#endif
}

INSTANTIATE_TEST_SUITE_P(Disk, FullDiskTest,
                         ::testing::Values(DiskFault::Tmpfs, DiskFault::Injected),
                         [](const auto& info) { return std::string(DiskFaultName(info.param)); });

// The channel file lies beside the main file and only its file name changes; names without a
// three-character extension have none.
TEST(ChannelFileNameTest, DerivedWithinTheFileName) {
    const struct {
        const char* main;
        const char* channel;  // "" = no channel file
    } cases[] = {
        {"/a/radio.dat", "/a/radio.fre"},
        {"x.DAT", "x.fre"},
        {"/d/.dat", "/d/.fre"},
        {"/d/sub.dat/ab.dat", "/d/sub.dat/ab.fre"},
        {"/d/sub/ab", ""},      // used to give /d/subfre
        {"/d/sub.dat/ab", ""},  // the folder's extension does not count
        {"/d/abc", ""},
        {"/d/a.b", ""},
        {"/d/radio.data", ""},
        {"/d/radio.", ""},
        {"/d/sub/", ""},
        {"", ""},
#ifdef Q_OS_WIN
        // Drive letters and the native separator.
        {"C:\\d\\radio.dat", "C:\\d\\radio.fre"},
        {"C:\\d\\sub.dat\\ab", ""},
        {"D:radio.DAT", "D:radio.fre"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        EXPECT_EQ(ChannelFileName(QString::fromUtf8(c.main)), QString::fromUtf8(c.channel));
    }
    EXPECT_EQ(WithDataExtension(QStringLiteral("/d/sub/ab")), QStringLiteral("/d/sub/ab.dat"));
    EXPECT_EQ(WithDataExtension(QStringLiteral("/d/radio.data")),
              QStringLiteral("/d/radio.data.dat"));
    EXPECT_EQ(WithDataExtension(QStringLiteral("/d/r.dat")), QStringLiteral("/d/r.dat"));
}

// The tool adds ".dat" to an output name without an extension, so nothing lands outside the
// chosen folder; a saved pair opens again through the link to it.
TEST(ChannelFileNameTest, ToolAndSaveKeepThePairInTheFolder) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    const QString image = dir.filePath(QStringLiteral("img.bin"));
    ASSERT_EQ(RunCliHere({"pack", "--in", test::InstallRootDir() + "/V100/Init/1_TAVO.dat", "--out",
                          image})
                  .status,
              0);
    const CliRun r = RunCliHere({"unpack", "--in", image, "--out", dir.filePath("sub/ab")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files), (QStringList{"ab.dat", "ab.fre"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"img.bin"});

    // No channel file name at all: refused before anything is written.
    FilesApp f;
    FillSample(f.app.doc.cp);
    f.app.doc.DocFileName = f.path(QStringLiteral("noext"));
    EXPECT_FALSE(WriteDocFiles(f.app));
    EXPECT_EQ(
        f.prompter.texts(),
        QStringList{QStringLiteral("file error.\n%1: This name cannot be used for a data file.")
                        .arg(QDir::toNativeSeparators(f.app.doc.DocFileName))});
    EXPECT_FALSE(QFile::exists(f.app.doc.DocFileName));
}

// A symbolic link to a main file elsewhere: the pair is kept beside the real file, and a save
// through the link opens again from the real file.
TEST(ChannelFileNameTest, ALinkedMainFileKeepsThePairBesideTheRealFile) {
    FilesApp f;
    FillSample(f.app.doc.cp);
    QDir(f.dir.path()).mkpath(QStringLiteral("real"));
    const QString link = f.path(QStringLiteral("link.dat"));
    f.app.doc.DocFileName = f.path(QStringLiteral("real/radio.dat"));
    ASSERT_TRUE(WriteDocFiles(f.app));
    if (!test::MakeSymbolicLink(f.app.doc.DocFileName, link))
        GTEST_SKIP() << "no symbolic links can be made here";
    EXPECT_EQ(ChannelFileName(link), QFileInfo(f.path(QStringLiteral("real"))).canonicalFilePath() +
                                         QStringLiteral("/radio.fre"));
    f.app.doc.cp.RadioSet.Opt.MonLevel = 11;
    f.app.doc.DocFileName = link;
    ASSERT_TRUE(WriteDocFiles(f.app));
    EXPECT_FALSE(QFile::exists(f.path(QStringLiteral("link.fre"))));
    FilesApp other;
    other.app.doc.DocFileName = f.path(QStringLiteral("real/radio.dat"));
    ASSERT_TRUE(ReadDocFiles(other.app));
    EXPECT_EQ(other.app.doc.cp.RadioSet.Opt.MonLevel, 11);
}

// Two programs saving the same data file at once, and a third opening it: every pair on disk
// and every pair read is the main file and the channel file of one save. The two documents
// have the same channel counts, so a mixed pair would open silently with the wrong channels.
TEST(PairLockTest, ConcurrentSavesNeverLeaveAMixedPair) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("radio.dat"));
    Codeplug docs[2];
    FillSample(docs[0], {0});
    FillSample(docs[1], {7});
    docs[0].RadioSet.Opt.MonLevel = 11;
    docs[1].RadioSet.Opt.MonLevel = 77;
    const auto matches = [&](const Codeplug& cp) {
        const Codeplug& want = docs[cp.RadioSet.Opt.MonLevel == 77 ? 1 : 0];
        return ChannelBytes(cp.RadioSet, cp.ChInfo) == ChannelBytes(want.RadioSet, want.ChInfo);
    };
    {
        FilesApp f;
        f.app.doc.cp = docs[0];
        f.app.doc.DocFileName = path;
        ASSERT_TRUE(WriteDocFiles(f.app));
    }
    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0}, reads{0};
    std::atomic<int> saves[2] = {0, 0};
    auto saver = [&](int which) {
        FilesApp f;
        f.app.doc.cp = docs[which];
        f.app.doc.DocFileName = path;
        for (int i = 0; i < 25; ++i) {
            if (WriteDocFiles(f.app)) ++saves[which];
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    std::thread reader([&] {
        while (!stop) {
            FilesApp f;
            f.app.doc.DocFileName = path;
            if (ReadDocFiles(f.app)) {
                ++reads;
                if (!matches(f.app.doc.cp)) ++mixed;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::thread a(saver, 0), b(saver, 1);
    a.join();
    b.join();
    stop = true;
    reader.join();
    EXPECT_GT(saves[0], 0);
    EXPECT_GT(saves[1], 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(mixed, 0);
    FilesApp last;
    last.app.doc.DocFileName = path;
    ASSERT_TRUE(ReadDocFiles(last.app));
    EXPECT_TRUE(matches(last.app.doc.cp));
}

// A save waits for the lock held by another save and fails cleanly when it does not get it;
// a lock left behind by a killed program is taken over once it is stale.
TEST(PairLockTest, HeldLockFailsTheSaveAndStaleLockDoesNot) {
    FilesApp f;
    FillSample(f.app.doc.cp);
    f.app.doc.DocFileName = f.path(QStringLiteral("radio.dat"));
    ASSERT_TRUE(WriteDocFiles(f.app));
    const QByteArray old = readFile(f.app.doc.DocFileName);
    f.app.doc.cp.RadioSet.Opt.MonLevel = 3;
    f.prompter.clear();

    struct WaitGuard {
        WaitGuard() { SetPairLockWait(std::chrono::milliseconds(200)); }
        ~WaitGuard() { SetPairLockWait(std::chrono::milliseconds(5000)); }
    } shortWait;
    {
        QLockFile held(f.app.doc.DocFileName + QStringLiteral(".lock"));
        ASSERT_TRUE(held.tryLock());
        EXPECT_FALSE(WriteDocFiles(f.app));
        EXPECT_EQ(
            f.prompter.texts(),
            QStringList{QStringLiteral("file error.\n%1: Another program is saving this file.")
                            .arg(QDir::toNativeSeparators(f.app.doc.DocFileName))});
        EXPECT_EQ(readFile(f.app.doc.DocFileName), old);
        EXPECT_TRUE(IsDocModified(f.app.doc.cp));
    }
    // A lock file nobody holds, last touched a minute ago.
    const QString stale = f.app.doc.DocFileName + QStringLiteral(".lock");
    WriteBytes(stale, "12345\nzelt\nsomehost\n");
    QFile lockFile(stale);
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_TRUE(WriteDocFiles(f.app));
    EXPECT_FALSE(QFile::exists(stale));
}

// A Version.ini with counts at their cap is read whole; one larger than the bound is not read at
// all (the built-in single version pair stands).
TEST(LargeIniFiles, VersionTableAtItsCapAndBeyondTheBound) {
    test::ScratchInstall inst;
    QByteArray text =
        "[Version]\nCurrentVersion=V100\nSoftVersionCount=1000\n"
        "FirmVersionCount=1000\n[Soft]\nVersion0=V100\n";
    text += "[Firm]\n";
    for (int j = 0; j < 1000; ++j)
        text += QStringLiteral("Firm%1=V1%2V2%3\n")
                    .arg(j)
                    .arg(j % 100, 2, 10, QChar('0'))
                    .arg(j % 100, 2, 10, QChar('0'))
                    .toLatin1();
    inst.writeFile(QStringLiteral("Version.ini"), text);
    const VersionTable t = ReadVersionTable(inst.root());
    ASSERT_EQ(t.FirmPairCount(), 1000);
    EXPECT_EQ(t.VersionPairs[2 * 999], QStringLiteral("V199"));
    EXPECT_EQ(t.VersionPairs[2 * 999 + 1], QStringLiteral("V299"));
    EXPECT_EQ(t.SoftVersions.size(), 1000);

    inst.writeFile(QStringLiteral("Version.ini"), text + "; " + QByteArray(64 * 1024, 'x') + "\n");
    EXPECT_EQ(ReadVersionTable(inst.root()).FirmPairCount(), 1);
}

// A mysetup.ini over 1 MiB is read whole and rewritten whole; one too large to read is left
// alone, never rewritten from a part.
TEST(LargeIniFiles, SettingsFileReadWholeOrLeftAlone) {
    test::ScratchInstall inst;
    AppState app;
    app.programDir = inst.programDir();
    const QString path = inst.root() + QStringLiteral("/language/mysetup.ini");
    const QByteArray comment = "; " + QByteArray(3 << 19, 'c') + "\n";  // 1.5 MiB
    inst.writeFile(QStringLiteral("language/mysetup.ini"),
                   comment +
                       "[language]\nIsFirstRun=0\ncomPort=6\nHandshaking=0\nStopBit=1\n"
                       "CurrentLanguage=2\n");
    LoadSettings(app);
    EXPECT_EQ(app.ComPort, 6);
    EXPECT_EQ(readFile(path), comment +
                                  "[language]\nIsFirstRun=0\ncomPort=6\nHandshaking=0\n"
                                  "StopBit=1\nCurrentLanguage=1\n");

    // Larger than any settings file can be (sparse, so it costs no space).
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::ReadWrite));
    ASSERT_TRUE(big.resize(IniFile::kMaxBytes + 1));
    big.close();
    LoadSettings(app);
    EXPECT_EQ(app.ComPort, 1);  // nothing read: the start-up value
    EXPECT_EQ(QFileInfo(path).size(), IniFile::kMaxBytes + 1);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(comment.size()), comment);
    EXPECT_FALSE(WriteSetting(app.settingsLocation(), QStringLiteral("comPort"), 2));
    EXPECT_EQ(QFileInfo(path).size(), IniFile::kMaxBytes + 1);
}

// A settings file whose text would not change is not written again (a start of the program
// would otherwise rewrite it and flush it to disk every time); a change is written with the
// file's own line ends, whatever the platform writes for a new file.
TEST(IniFileSave, WritesOnlyAChangedTextWithTheFilesLineEnds) {
    test::ScratchInstall inst;
    const QString path = inst.root() + QStringLiteral("/language/mysetup.ini");
    struct Case {
        const char* value;
        QByteArray read, meanwhile, after;  // meanwhile: written by someone else
    };
    const Case cases[] = {
        {"1", "[language]\ncomPort=1\n", "[language]\ncomPort=5\n", "[language]\ncomPort=5\n"},
        {"3", "[language]\ncomPort=1\n", "[language]\ncomPort=5\n", "[language]\ncomPort=3\n"},
        {"1", "[language]\r\ncomPort=1\r\n", "[language]\r\ncomPort=5\r\n",
         "[language]\r\ncomPort=5\r\n"},
        {"3", "[language]\r\ncomPort=1\r\n", "[language]\r\ncomPort=5\r\n",
         "[language]\r\ncomPort=3\r\n"},
    };
    for (const Case& c : cases) {
        inst.writeFile(QStringLiteral("language/mysetup.ini"), c.read);
        IniFile ini(path);
        inst.writeFile(QStringLiteral("language/mysetup.ini"), c.meanwhile);
        ini.setValue(QStringLiteral("language"), QStringLiteral("comPort"),
                     QString::fromLatin1(c.value));
        EXPECT_TRUE(ini.save());
        EXPECT_EQ(readFile(path), c.after) << c.value << c.read.toStdString();
    }
}

}  // namespace
