// zelt-cli against hostile and careless command lines: outputs that name an input, FIFOs,
// devices and folders where files are expected, names at the length limit or not in the
// system's encoding, text that would steer the terminal, repeated channel-list rows and
// channel lists far larger than the radio holds.
#include "app/edit_texts.h"
#include "cli/terminaltext.h"
#include "model/channelcsv.h"
#include "model/codeplug.h"
#include "test_cli_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>

#include <gtest/gtest.h>

// FIFOs, raw argument bytes through the shell: POSIX systems only.
#ifdef Q_OS_UNIX

#include <sys/stat.h>

using namespace zelt;
using namespace zelt::test;

namespace {

// Enough for any refusal; a tool that blocks on a FIFO is killed after it.
constexpr int kQuickMs = 5000;

// These tests run the built program against command lines that aim outputs at inputs, at special
// files and at odd names; each test gets its own scratch folder.
class CliHostile : public ::testing::Test {
  protected:
    QTemporaryDir tmp;

    QString path(const QString& name) const { return tmp.filePath(name); }
    // A copy of the build's CB initial data file pair as NAME.dat / NAME.fre.
    QString dataFile(const QString& base = QStringLiteral("F")) const {
        // The copies' results are not checked; a test that needs the pair fails later, when the
        // tool cannot open it.
        const QString init = InstallRootDir() + QStringLiteral("/V100/Init/0_TAVO");
        QFile::copy(init + ".dat", path(base + ".dat"));
        QFile::copy(init + ".fre", path(base + ".fre"));
        return path(base + ".dat");
    }
    QString fifo(const QString& name) const {
        // Mode 0600 FIFO; EXPECT rather than ASSERT because this helper returns a value.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        return path(name);
    }
    // Every file below the scratch folder with its bytes (FIFOs and folders by name only).
    QHash<QString, QByteArray> snapshot() const {
        QHash<QString, QByteArray> files;
        // System entries are included so FIFOs are seen too. Comparing two snapshots catches any
        // file that was made, removed or changed.
        QDirIterator it(tmp.path(), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            // Symlinks are also recorded by name only, so a link is never followed when its bytes
            // are read.
            files.insert(p, it.fileInfo().isFile() && !it.fileInfo().isSymLink() ? ReadBytes(p)
                                                                                 : QByteArray());
        }
        return files;
    }
    QStringList locks() const {
        QStringList out;
        // Any lock or temporary file below the scratch folder, hidden ones included, counts as
        // left behind.
        QDirIterator it(tmp.path(), {"*.lock*", "*~*"}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        return out;
    }
    // The tool with bytes for arguments, through the shell's printf (the test's own process
    // only passes text).
    CliResult runRawArgs(const QString& printfArgs) {
        QProcess p;
        p.setWorkingDirectory(tmp.path());
        // The tool's path goes in as $0, and exec replaces the shell with the tool, so the exit
        // code and kill() act on the tool itself. The printf inside printfArgs turns escapes into
        // raw argument bytes.
        p.start(QStringLiteral("bash"),
                {"-c", QStringLiteral("exec \"$0\" %1").arg(printfArgs), ZELT_CLI_PATH});
        CliResult r;
        // A run that outlives kQuickMs is killed and reported as crashed instead of hanging the
        // test.
        if (!p.waitForFinished(kQuickMs)) {
            p.kill();
            p.waitForFinished();
            r.crashed = true;
            return r;
        }
        // Only standard error is kept; these checks read the refusal message and the exit code.
        r.exitCode = p.exitCode();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
};

TEST_F(CliHostile, AnOutputNamingAnInputOrAnotherOutputIsRefusedAndNothingChanges) {
    const QString dat = dataFile();
    const QString fre = path("F.fre");
    ASSERT_EQ(RunCli({"pack", "--in", dat, "--out", path("img.bin")}).exitCode, 0);
    ASSERT_EQ(RunCli({"export-csv", "--in", dat, "--out", path("list.csv")}).exitCode, 0);
    // link.dat reaches F.dat under a different name, so a check by name alone would miss it.
    ASSERT_TRUE(QFile::link(dat, path("link.dat")));
    QDir(tmp.path()).mkdir("sub");

    struct Case {
        QStringList args;
        const char* names;  // the two options the message names
    };
    const QString noPort = path("no-such-port");
    // Each case makes an output reach another file of the same command: directly, through
    // "sub/..", through the link, or as the .fre partner of a .dat.
    const Case cases[] = {
        {{"pack", "--in", dat, "--out", dat}, "--out and --in"},
        {{"pack", "--in", dat, "--out", path("sub/../F.dat")}, "--out and --in"},
        {{"pack", "--in", dat, "--out", path("link.dat")}, "--out and --in"},
        {{"export-csv", "--in", dat, "--out", dat}, "--out and --in"},
        {{"export-csv", "--in", dat, "--out", fre}, "--out and the channel file of --in"},
        {{"unpack", "--in", path("img.bin"), "--out", path("img.bin")}, "--out and --in"},
        {{"import-csv", "--in", dat, "--csv", path("list.csv"), "--out", path("list.csv")},
         "--out and --csv"},
        {{"import-csv", "--in", dat, "--csv", path("list.csv"), "--out", path("link.dat")},
         "--out and --in"},
        {{"write", "--port", noPort, "--in", dat, "--trace", fre},
         "--trace and the channel file of --in"},
        {{"read", "--port", noPort, "--out", path("R.dat"), "--trace", path("R.dat")},
         "--trace and --out"},
        {{"read", "--port", noPort, "--out", path("R.dat"), "--image", path("R.fre")},
         "--image and the channel file of --out"},
    };
    // A single snapshot taken before all the cases means a write by any one of them shows up in
    // every later comparison.
    const QHash<QString, QByteArray> before = snapshot();
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args, kQuickMs);
        const std::string shown = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.names) + " name the same file"))
            << shown << "\n"
            << r.err.toStdString();
        EXPECT_EQ(snapshot(), before) << shown;
    }
}

TEST_F(CliHostile, SpecialFilesAreRefusedAtOnceAndLeaveNoLock) {
    const QString dat = dataFile();
    // G.dat itself is a plain file, but its channel file is a FIFO, so the refusal must come from
    // checking the pair's partner too.
    dataFile("G");
    QFile::remove(path("G.fre"));
    fifo("G.fre");  // the channel file of G.dat
    QDir(tmp.path()).mkdir("folder.dat");
    // An installation whose Version.ini is a FIFO.
    QDir(tmp.path()).mkpath("root/V100");
    fifo("root/Version.ini");

    struct Case {
        QStringList args;
        const char* kind;
    };
    const QString noPort = path("no-such-port");
    const Case cases[] = {
        {{"show", "--in", fifo("fifo.dat")}, "a FIFO"},
        {{"show", "--in", path("G.dat")}, "a FIFO"},
        {{"show", "--in", path("folder.dat")}, "a folder"},
        {{"show", "--in", "/dev/null"}, "a device"},
        {{"diff", dat, path("G.dat")}, "a FIFO"},
        {{"import-csv", "--in", dat, "--csv", fifo("fifo.csv"), "--out", path("N.dat")}, "a FIFO"},
        {{"unpack", "--in", fifo("fifo.bin"), "--out", path("N.dat")}, "a FIFO"},
        {{"export-csv", "--in", dat, "--out", path("folder.dat")}, "a folder"},
        {{"write-image", "--port", noPort, "--in", fifo("w.bin")}, "a FIFO"},
        {{"probe", "--port", noPort, "--trace", fifo("trace.log")}, "a FIFO"},
        {{"show", "--in", dat, "--install-root", path("root")}, "a FIFO"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args, kQuickMs);
        const std::string shown = c.args.join(' ').toStdString();
        // ASSERT, so a run that blocked on a FIFO stops the test and the other cases do not each
        // wait out the timeout.
        ASSERT_FALSE(r.crashed) << shown << " did not finish";
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.kind))) << shown << "\n" << r.err.toStdString();
        // A refusal must come before any lock is taken, or it must remove the lock it took.
        EXPECT_EQ(locks(), QStringList()) << shown;
    }
    EXPECT_FALSE(QFile::exists(path("N.dat")));
}

TEST_F(CliHostile, ALongNameSavesAndOpensAndEachLongNameHasItsOwnLock) {
    const QString dat = dataFile();
    ASSERT_EQ(RunCli({"pack", "--in", dat, "--out", path("img.bin")}).exitCode, 0);
    // 254 bytes with ".dat": the pair's lock cannot be NAME.dat.lock (259 bytes).
    const QString longName = QString(250, QLatin1Char('a')) + QStringLiteral(".dat");
    const CliResult saved = RunCli({"unpack", "--in", path("img.bin"), "--out", path(longName)});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    // The unpacked main file has the full expected size, so the long name did not cut the save
    // short.
    EXPECT_EQ(ReadBytes(path(longName)).size(), kMainFileSize);
    const CliResult shown = RunCli({"show", "--in", path(longName)});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(locks(), QStringList());

    // Names that differ only at their end get different locks, each short enough.
    const QString other = QString(249, QLatin1Char('a')) + QStringLiteral("b.dat");
    // Two long names that differ only in their last characters still get different locks.
    EXPECT_NE(PairLockPath(path(longName)), PairLockPath(path(other)));
    for (const QString& name : {longName, other})
        EXPECT_LE(QFile::encodeName(QFileInfo(PairLockPath(path(name))).fileName()).size(), 255);
    // A short name keeps the plain lock name, NAME.dat.lock.
    EXPECT_EQ(PairLockPath(path("F.dat")), path("F.dat.lock"));
}

TEST_F(CliHostile, ANameNotInTheSystemsEncodingIsRefusedNotMappedToAnother) {
    const QString dat = dataFile();
    ASSERT_EQ(RunCli({"pack", "--in", dat, "--out", path("img.bin")}).exitCode, 0);
    const QHash<QString, QByteArray> before = snapshot();
    // Two different names that both decode to "a\uFFFD.dat".
    for (const char* bytes : {"a\\377.dat", "a\\376.dat"}) {
        const CliResult r =
            runRawArgs(QStringLiteral("unpack --in img.bin --out \"$(printf '%1')\"").arg(bytes));
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("not text in the system's encoding")) << r.err.toStdString();
    }
    // Neither refused name wrote anything.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CliHostile, TextFromFilesReachesTheTerminalEscaped) {
    // A data file whose name holds an escape sequence, and a channel list whose Duplex field
    // does: both are printed back.
    const QString name = QStringLiteral("x\x1b]2;owned\x07.dat");
    QFile::copy(dataFile(), path(name));
    // The channel file gets the same odd base name, so the pair opens and show has something to
    // print.
    QFile::copy(path("F.fre"), path(QStringLiteral("x\x1b]2;owned\x07.fre")));
    const CliResult shown = RunCli({"show", "--in", path(name)});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    // ESC is printed as \x1B and BEL as \x07, so the name is still readable but inert.
    EXPECT_TRUE(shown.out.contains("x\\x1B]2;owned\\x07.dat")) << shown.out.left(200).toStdString();

    WriteBytes(path("l.csv"), "Location,Frequency,Duplex\n1,27.015,\x1b[2J\n");
    const CliResult imported = RunCli({"import-csv", "--in", path("F.dat"), "--csv", path("l.csv"),
                                       "--out", path("N.dat"), "--mode", "cb", "--group", "1"});
    EXPECT_TRUE(imported.err.contains("Duplex '\\x1B[2J'")) << imported.err.toStdString();
    // No raw ESC reaches either stream of either command.
    for (const CliResult& r : {shown, imported}) {
        EXPECT_FALSE(r.out.contains(QChar(0x1B)));
        EXPECT_FALSE(r.err.contains(QChar(0x1B)));
    }
}

TEST(TerminalText, ControlCharactersAreShownEscaped) {
    const std::pair<QString, QString> cases[] = {
        {"\x1b[31mred", "\\x1B[31mred"},
        {"bell\x07 cr\r del\x7f", "bell\\x07 cr\\x0D del\\x7F"},
        {QString(QChar(0x9B)) + "2J", "\\x9B2J"},  // the C1 control sequence introducer
        {"tab\tand\nline", "tab\tand\nline"},
        {"信道 27.015", "信道 27.015"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(cli::EscapeControls(in), out) << in.toStdString();
}

TEST_F(CliHostile, RepeatedChannelRowsAreReportedAndCountedOnce) {
    const QString dat = dataFile();
    WriteBytes(path("l.csv"),
               "Location,Frequency\n"
               "3,27.015\n"
               "4,27.035\n"
               "3,27.025\n");
    const CliResult r = RunCli({"import-csv", "--in", dat, "--csv", path("l.csv"), "--out",
                                path("N.dat"), "--mode", "cb", "--group", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("line 4: channel 3 again, the later row is used"))
        << r.err.toStdString();
    // Three rows but two channels: the repeat replaces channel 3 and is not counted twice.
    EXPECT_EQ(r.out.trimmed(), "2 channels imported, 0 skipped");

    Codeplug cp;
    const CsvTable table = ParseChannelsCsv(ReadBytes(path("l.csv")));
    // The same import is called directly on an empty codeplug, so the report's fields can be
    // checked one by one.
    const CsvImportReport report = ImportChannelsCsv(cp, table, {0, 1});
    EXPECT_EQ(report.imported, 2);
    ASSERT_EQ(report.repeated.size(), 1);
    EXPECT_EQ(std::pair(report.repeated[0].line, report.repeated[0].chNo), std::pair(4, 3));
    // The slot is looked up by channel number because the row's Location need not be its storage
    // slot.
    const int slot = cp.FindChByNo(0, 1, 3);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(cp.ChInfo(0, slot, 1).RxFre.raw(), "27025000");  // the later row

    // The note exists in both languages.
    EXPECT_EQ(txt::edit::RepeatedRow(4, 3, 1), "line 4: channel 3 again, the later row is used");
    // The last argument picks the language. The second text differs from the first but still names
    // the line.
    EXPECT_TRUE(txt::edit::RepeatedRow(4, 3, 2).contains("4"));
    EXPECT_NE(txt::edit::RepeatedRow(4, 3, 2), txt::edit::RepeatedRow(4, 3, 1));
}

TEST_F(CliHostile, AChannelListFarLargerThanTheRadioHoldsIsRefused) {
    QByteArray manyRows = "Location,Frequency\n";
    // 20000 rows is twice the 10000-row limit, and each row on its own would import.
    for (int i = 0; i < 20000; ++i) manyRows += "1,27.015\n";
    // A single 5 MiB field is refused as well, even though it sits in a single row.
    QByteArray oneHugeField =
        "Location,Frequency\n1,\"" + QByteArray(5 * 1024 * 1024, 'x') + "\"\n";
    for (const QByteArray& bytes : {manyRows, oneHugeField}) {
        const CsvTable table = ParseChannelsCsv(bytes);
        // The parser returns an error and no rows at all, rather than a partial table.
        EXPECT_FALSE(table.error.isEmpty());
        EXPECT_TRUE(table.rows.isEmpty());
    }

    const QString dat = dataFile();
    WriteBytes(path("big.csv"), manyRows);
    const CliResult r = RunCli({"import-csv", "--in", dat, "--csv", path("big.csv"), "--out",
                                path("N.dat"), "--mode", "cb", "--group", "1"});
    // Exit 1 and no output pair: the limit is checked before anything is saved.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("more than 10000 rows")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("N.dat")));
}

}  // namespace

#endif  // Q_OS_UNIX
