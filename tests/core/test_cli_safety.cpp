// zelt-cli's radio-safety features against the virtual radio: backups after a read, writing an
// image back, verify after write, probe diagnoses and the serial trace.
#include "app/doccommands.h"
#include "files/backups.h"
#include "test_cli_radio_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "samplecodeplug.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

using namespace zelt;
using namespace zelt::test;
using sim::FrameKind;

namespace {

class CliSafety : public CliRadioTest {
  protected:
    CliResult run(const QString& command, QStringList extra) {
        return RunCli(QStringList{command, "--port", radio.devicePath()} + extra);
    }
    // An image file holding `image`.
    QString imageFile(const RadioImage& image, const char* name = "image.bin") {
        WriteBytes(path(name), ImageBytes(image));
        return path(name);
    }
    int count(FrameKind kind) const { return int(radio.frameLog().count(kind)); }
    // The image of a codeplug the program could have written.
    static RadioImage PackedSample() {
        Codeplug cp;
        FillSample(cp);
        RadioImage image;
        ClearImage(image);
        PackImage(cp, image);
        return image;
    }
};

}  // namespace

TEST_F(CliSafety, ReadKeepsABackupAndTheImageWhereAsked) {
    const RadioImage memory = RandomImage(7);
    radio.setMemory(memory);
    const CliResult r = run("read", {"--out", path("r.dat"), "--image", path("r.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    EXPECT_EQ(ReadBytes(path("r.bin")), ImageBytes(memory));
    const QStringList kept = backups();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}-TAVOUL\\.bin$").match(kept.first()).hasMatch())
        << kept.first().toStdString();
    EXPECT_EQ(ReadBytes(QDir(backupDir()).filePath(kept.first())), ImageBytes(memory));
}

TEST_F(CliSafety, ABackupThatCannotBeKeptIsReportedAndTheReadStands) {
    WriteBytes(dataHome.filePath("ZELT"), "a file where the data folder should be");
    const CliResult r = run("read", {"--out", path("r.dat")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("The backup of the radio's memory could not be saved:"))
        << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("r.dat")));
}

TEST_F(CliSafety, FailedReadKeepsNothing) {
    sim::Faults lost;
    lost.dropReplyToFrame = 300;  // a block reply goes missing; no retries: cancelled
    radio.setFaults(lost);
    const CliResult r = run("read", {"--out", path("r.dat"), "--image", path("r.bin")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("r.bin")));
    EXPECT_FALSE(QFileInfo::exists(path("r.dat")));
}

TEST_F(CliSafety, WriteImageSendsTheImagesOwnBytesAndLeavesTheRestAlone) {
    const RadioImage before = RandomImage(1);
    const RadioImage backup = RandomImage(2);
    radio.setMemory(before);
    const CliResult r = run("write-image", {"--in", imageFile(backup), "--force"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Write Data Completed."));

    const RadioImage after = radio.memory();
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x3F40, backup.begin()));
    EXPECT_TRUE(std::equal(after.begin() + 0x3F40, after.end(), before.begin() + 0x3F40));
    EXPECT_EQ(count(FrameKind::Write), 1012);
}

TEST_F(CliSafety, WriteImageRefusesAFileOfAnyOtherSizeBeforeTouchingThePort) {
    const QByteArray full = ImageBytes(RandomImage(3));
    for (const QByteArray& bytes : {full.left(16383), full + QByteArray(1, '\0'), QByteArray()}) {
        WriteBytes(path("bad.bin"), bytes);
        const CliResult r = run("write-image", {"--in", path("bad.bin")});
        EXPECT_EQ(r.exitCode, 1) << bytes.size();
        EXPECT_TRUE(r.err.contains("An image file must hold exactly 16384 bytes."));
    }
    const CliResult missing = run("write-image", {"--in", path("missing.bin")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(radio.frameLog().isEmpty());
}

// An image whose values the radio's lists cannot hold, or a backup whose checksum fails, never
// reaches the radio unless --force says so; forced, the tool names each check it overrode. An
// image with no checksum file is said to be not checked.
TEST_F(CliSafety, WriteImageRefusesAnImageTheRadiosListsCannotHoldUnlessForced) {
    const RadioImage noise = RandomImage(16);
    const QString file = imageFile(noise, "noise.bin");
    const QString notChecked = "noise.bin has no checksum file (noise.bin.sha256): not checked.";
    const CliResult refused = run("write-image", {"--in", file});
    EXPECT_EQ(refused.exitCode, 1);
    const QStringList lines = refused.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 5) << refused.err.toStdString();
    EXPECT_EQ(lines[0], notChecked);
    EXPECT_EQ(lines[1],
              "noise.bin is not written to the radio: it holds values the radio's "
              "lists cannot hold:");
    EXPECT_TRUE(lines[2].contains("(allowed: ")) << lines[2].toStdString();
    EXPECT_TRUE(refused.err.contains("Give --force to write it anyway."));
    EXPECT_TRUE(radio.frameLog().isEmpty());

    const CliResult forced = run("write-image", {"--in", file, "--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_TRUE(forced.out.contains("Write Data Completed."));
    const QStringList forcedLines = forced.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(forcedLines.size(), 3) << forced.err.toStdString();
    EXPECT_EQ(forcedLines[0], notChecked);
    EXPECT_EQ(forcedLines[1],
              "--force: noise.bin is written although it holds values the radio's lists "
              "cannot hold:");
    EXPECT_EQ(forcedLines[2], lines[2]);
    const RadioImage after = radio.memory();
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x3F40, noise.begin()));

    // A backup read from the radio: taken as it is (its checksum speaks for it), and refused
    // once a byte of it changed; forced, the override of the checksum is named.
    radio.setMemory(PackedSample());
    ASSERT_EQ(run("read", {"--out", path("r.dat")}).exitCode, 0);
    ASSERT_EQ(backups().size(), 1);
    const QString backup = QDir(backupDir()).filePath(backups().first());
    const QString name = QFileInfo(backup).fileName();
    radio.clearLog();
    const CliResult sound = run("write-image", {"--in", backup, "--force"});
    EXPECT_EQ(sound.exitCode, 0);
    EXPECT_FALSE(sound.err.contains("not checked")) << sound.err.toStdString();
    EXPECT_FALSE(sound.err.contains("--force")) << sound.err.toStdString();
    QByteArray bytes = ReadBytes(backup);
    bytes[0x3F01] = bytes[0x3F01] == 1 ? 2 : 1;  // still a MON level the list holds
    WriteBytes(backup, bytes);
    radio.clearLog();
    const CliResult tampered = run("write-image", {"--in", backup});
    EXPECT_EQ(tampered.exitCode, 1);
    EXPECT_TRUE(
        tampered.err.contains(name + " is damaged: its checksum does not match its contents."))
        << tampered.err.toStdString();
    EXPECT_TRUE(radio.frameLog().isEmpty());
    const CliResult tamperedForced = run("write-image", {"--in", backup, "--force"});
    EXPECT_EQ(tamperedForced.exitCode, 0);
    EXPECT_TRUE(tamperedForced.err.startsWith(
        "--force: " + name + " is written although its checksum does not match its contents.\n"))
        << tamperedForced.err.toStdString();
}

// Backups of the folder earlier versions used (.../ZELT/ZELT/backups) are moved to
// .../ZELT/backups with the next backup, and the newest 50 are kept, the new one among them.
TEST_F(CliSafety, BackupsOfTheDoubledFolderAreMovedAndFiftyKept) {
    const QString oldDir = dataHome.filePath(QStringLiteral("ZELT/ZELT/backups"));
    ASSERT_TRUE(QDir().mkpath(oldDir));
    const QDateTime first(QDate(2030, 1, 1), QTime(8, 0));  // dated after today
    for (int i = 0; i < 52; ++i)
        WriteBytes(QDir(oldDir).filePath(BackupStore::FileName("TAVOUL", first.addSecs(i))),
                   ImageBytes(RandomImage(std::uint32_t(i))));
    WriteBytes(QDir(oldDir).filePath("notes.txt"), "mine");
    ASSERT_EQ(run("read", {"--out", path("r.dat")}).exitCode, 0);

    const QStringList kept = backups();
    EXPECT_EQ(kept.size(), BackupStore::kKeep);
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_EQ(kept.filter(QRegularExpression("^" + today)).size(), 1)
        << kept.join(' ').toStdString();
    // What is not a backup stays where it was; the backups are all gone from there.
    EXPECT_EQ(QDir(oldDir).entryList(QDir::Files), QStringList({"notes.txt"}));
}

TEST_F(CliSafety, VerifyPassesOnAGoodRadio) {
    const CliResult w = run("write", {"--in", sampleDoc(), "--verify"});
    ASSERT_EQ(w.exitCode, 0) << w.err.toStdString();
    EXPECT_EQ(w.out, "Write Data Completed.\nVerified.\n");
    EXPECT_EQ(count(FrameKind::Write), 1012);
    EXPECT_EQ(count(FrameKind::Read), 1024);
    // The verify pass is no read of the user's: it keeps no backup.
    EXPECT_TRUE(backups().isEmpty());

    const CliResult wi =
        run("write-image", {"--in", imageFile(RandomImage(4)), "--verify", "--force"});
    ASSERT_EQ(wi.exitCode, 0) << wi.err.toStdString();
    EXPECT_EQ(wi.out, "Write Data Completed.\nVerified.\n");
}

TEST_F(CliSafety, VerifyNamesTheFirstDifferingAddressAndTheCount) {
    const RadioImage image = RandomImage(5);
    RadioImage before = image;
    before[0x2004] ^= 0x01;  // a dropped block leaves what was there: one byte differs
    before[0x2009] ^= 0x10;
    before[0x200F] ^= 0x80;
    struct Case {
        sim::Faults faults;
        const char* message;
    };
    sim::Faults altered;
    altered.alterWriteAt = 0x1A30;
    sim::Faults dropped;
    dropped.dropWriteAt = 0x2000;
    for (const Case& c : {Case{altered, "Verify failed at 0x1A30: 16 bytes differ."},
                          Case{dropped, "Verify failed at 0x2004: 3 bytes differ."}}) {
        radio.setMemory(before);
        radio.setFaults(c.faults);
        const CliResult r = run("write-image", {"--in", imageFile(image), "--verify", "--force"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("Completed")) << r.out.toStdString();
    }
}

// A read-back that stops (a block with a bad sum, "Check Connection" answered Cancel once the
// retries are spent) has not checked the radio: the write's result stands on stdout, the
// warning goes to stderr, and the exit status is neither success nor a failed verify.
TEST_F(CliSafety, ACancelledReadBackSaysTheRadioWasNotChecked) {
    sim::Faults faults;
    faults.badChecksumAt = 0x2000;
    radio.setFaults(faults);
    const CliResult r = run("write", {"--in", sampleDoc(), "--verify"});
    EXPECT_EQ(r.exitCode, 4) << r.err.toStdString();
    EXPECT_EQ(r.out, "Write Data Completed.\n");
    EXPECT_TRUE(r.err.endsWith("The radio was not checked: the read-back was cancelled.\n"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("Verify failed")) << r.err.toStdString();
    EXPECT_EQ(count(FrameKind::Write), 1012);
}

TEST_F(CliSafety, ProbeTellsWhatIsOnThePort) {
    struct Case {
        sim::Identity identity;
        bool silent;
        bool garbage;
        int exitCode;
        const char* line;
    };
    const Case cases[] = {
        {{"TAVOUL", "V100", 0x02}, false, false, 0, "Radio TAVOUL, firmware V100, features 0x02"},
        {{}, true, false, 1, "No reply: check the cable, the radio's power and the port."},
        {{}, false, true, 1, "Garbage on the line: wrong port or a device that is not the radio."},
        {{"OTHER", "V100", 0x03},
         false,
         false,
         1,
         "Another model: OTHER.\nThis program works with model TAVOUL."},
        {{"TAVOUL", "V101", 0x03}, false, false, 1, "Incompatible firmware: V101."},
    };
    for (const Case& c : cases) {
        sim::Faults f;
        f.silent = c.silent;
        f.garbageReplies = c.garbage;
        radio.setFaults(f);
        radio.setIdentity(c.identity);
        radio.clearLog();
        const CliResult r = run("probe", {});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.line;
        EXPECT_EQ((c.exitCode == 0 ? r.out : r.err).trimmed(), c.line);
        // Whatever answered the handshake is told "END"; nothing is read or written.
        EXPECT_EQ(count(FrameKind::End), c.silent || c.garbage ? 0 : 1) << c.line;
        EXPECT_EQ(count(FrameKind::Read) + count(FrameKind::Write), 0);
    }
}

TEST_F(CliSafety, TraceRecordsEveryFrameAndTimeout) {
    // Drops the times; keeps direction and bytes.
    auto traceLines = [&](const char* name) {
        QStringList lines = QString::fromLatin1(ReadBytes(path(name))).split('\n');
        lines.removeAll(QString());
        for (QString& l : lines) {
            EXPECT_TRUE(QRegularExpression("^\\d+ [<>!] ").match(l).hasMatch()) << l.toStdString();
            l = l.section(' ', 1);
        }
        return lines;
    };
    radio.setIdentity({"TAVOUL", "V100", 0x03});
    ASSERT_EQ(run("probe", {"--trace", path("good.txt")}).exitCode, 0);
    EXPECT_EQ(
        traceLines("good.txt"),
        (QStringList{"> 50 52 4F 47 52 41 4D", "< 5A 56 06", "> 02",
                     "< 49 54 41 56 4F 55 4C 20 00 56 31 30 30 03 00 00", "> 45 4E 44", "< 06"}));

    sim::Faults silent;
    silent.silent = true;
    radio.setFaults(silent);
    ASSERT_EQ(run("probe", {"--trace", path("silent.txt")}).exitCode, 1);
    EXPECT_EQ(traceLines("silent.txt"), (QStringList{"> 50 52 4F 47 52 41 4D", "! timeout",
                                                     "> 50 52 4F 47 52 41 4D", "! timeout"}));

    // A traced read is the whole exchange: 3 + 1024 frames out and as many replies back.
    radio.setFaults({});
    ASSERT_EQ(run("read", {"--out", path("r.dat"), "--trace", path("read.txt")}).exitCode, 0);
    const QStringList read = traceLines("read.txt");
    EXPECT_EQ(read.filter(QRegularExpression("^>")).size(), 1027);
    EXPECT_EQ(read.filter(QRegularExpression("^<")).size(), 1027);
    EXPECT_EQ(read.at(read.size() - 4), "> 52 3F F0 10");
}

TEST(CliProbe, APortThatCannotBeOpenedSaysSo) {
    const CliResult r = RunCli({"probe", "--port", "/dev/no-such-port"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.section('\n', 0, 0), "Cannot Open Communication Port.");
    EXPECT_TRUE(r.err.contains("/dev/no-such-port is not there: was the cable unplugged?"))
        << r.err.toStdString();
}

TEST_F(CliSafety, UnwritableTraceFileStopsBeforeThePort) {
    const CliResult r = run("probe", {"--trace", path("no/such/folder/t.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("cannot open the trace file")) << r.err.toStdString();
    EXPECT_TRUE(radio.frameLog().isEmpty());
}

TEST_F(CliSafety, PercentageLineOnlyWhenStderrIsATerminal) {
    // A pseudo-terminal as the tool's stderr.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome.path());
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(terminal);
    p.start(ZELT_CLI_PATH,
            {"write", "--port", radio.devicePath(), "--in", sampleDoc(), "--verify"});
    QByteArray seen;
    char buf[4096];
    // Drained while the tool runs, so a full terminal never holds it up.
    for (int waits = 0; !p.waitForFinished(20); ++waits) {
        ASSERT_LT(waits, 3000) << "the tool did not finish";
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) seen.append(buf, int(n));
        ASSERT_NE(p.state(), QProcess::NotRunning);
    }
    for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) seen.append(buf, int(n));
    ::close(master);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(seen.contains("\rWrite data to radio: 100%")) << seen.right(200).toStdString();
    EXPECT_TRUE(seen.contains("\rVerify data in radio: 100%"));

    const CliResult piped = run("write", {"--in", sampleDoc(), "--verify"});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_FALSE(piped.err.contains('%')) << piped.err.toStdString();
}
