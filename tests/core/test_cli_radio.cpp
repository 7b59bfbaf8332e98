// zelt-cli read and write against the virtual radio, through a real pseudo-terminal and the
// program's serial port: what arrives in the radio, what comes back, and how failures end.
#include "app/doccommands.h"
#include "test_cli_radio_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "samplecodeplug.h"

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;
using sim::FrameKind;

namespace {

// Adds to the radio fixture shorthands for the read and write commands on the virtual radio's
// device, a reference document for a given memory, and a count of logged frames by kind.
class CliRadio : public CliRadioTest {
  protected:
    // Takes a bare name inside the scratch folder; extra arguments such as --retries go after the
    // fixed ones, and RunCli's own default timeout applies.
    CliResult read(const char* out, QStringList extra = {}) {
        return RunCli(QStringList{"read", "--port", radio.devicePath(), "--out", path(out)} +
                      extra);
    }
    // Unlike read, takes a full path, so a document from anywhere can be sent.
    CliResult write(const QString& in, QStringList extra = {}) {
        return RunCli(QStringList{"write", "--in", in, "--port", radio.devicePath()} + extra);
    }

    // The document a read of `memory` must give: the start-up codeplug with the image unpacked.
    QByteArray expectedDocument(const RadioImage& memory) {
        // Built in this process, without the port: the same start-up, then the image unpacked over
        // the codeplug and the EU/UK flag taken from the image's byte. Comparing with it checks
        // what came over the line, not the unpacking itself.
        ScriptedPrompter prompter;
        AppState app;
        StartUp(app, prompter);
        UnpackImage(app.doc.cp, memory);
        app.doc.cp.EuUkPlansEnabled = EuUkPlansByte(memory);
        app.doc.DocFileName = path("expected.dat");
        // A failed write fails the test here, but the bytes are still returned, so the comparison
        // that follows also reports.
        EXPECT_TRUE(WriteDocFiles(app));
        return DocumentBytes(app.doc.DocFileName);
    }

    int count(FrameKind kind) const { return int(radio.frameLog().count(kind)); }
};

}  // namespace

// Seeds the radio with the sample codeplug's packed image, so the read has real channel data to
// bring back.
TEST_F(CliRadio, ReadGivesTheDocumentOfTheRadiosMemory) {
    RadioImage memory;
    sampleDoc(&memory);
    memory[0x3F30] = 0x01;  // EU/UK plans offered
    radio.setMemory(memory);

    const CliResult r = read("read.dat");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Read Data Completed."));
    EXPECT_EQ(DocumentBytes(path("read.dat")), expectedDocument(memory));
    EXPECT_EQ(radio.frameLog().first(), FrameKind::Handshake);
    // 1024 read frames of 16 bytes cover the whole 16384-byte image, between one handshake and one
    // End.
    EXPECT_EQ(count(FrameKind::Read), 1024);
    EXPECT_EQ(radio.frameLog().last(), FrameKind::End);
}

TEST_F(CliRadio, WriteLeavesThePackedImageAndNothingBeyondIt) {
    const RadioImage before = RandomImage(11);
    radio.setMemory(before);
    RadioImage packed;
    const QString doc = sampleDoc(&packed);

    const CliResult r = write(doc);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Write Data Completed."));
    const RadioImage after = radio.memory();
    // 0x3F40 is 16192 bytes, or 1012 frames of 16 bytes, which matches the write count below.
    // Everything from 0x3F40 on must keep the random bytes from seed 11.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x3F40, packed.begin()));
    EXPECT_TRUE(std::equal(after.begin() + 0x3F40, after.end(), before.begin() + 0x3F40));
    EXPECT_EQ(count(FrameKind::Write), 1012);
}

TEST_F(CliRadio, ReadThenWriteChangesOnlyTheBytesNeverReadBack) {
    RadioImage original;
    sampleDoc(&original);
    radio.setMemory(original);
    ASSERT_EQ(read("read.dat").exitCode, 0);
    const CliResult w = write(path("read.dat"));
    ASSERT_EQ(w.exitCode, 0) << w.err.toStdString();

    const RadioImage after = radio.memory();
    // Every byte must survive the round trip, except the three at 0x3F08 to 0x3F0A, which are
    // checked on their own below.
    for (int a = 0; a < kImageSize; ++a) {
        if (a >= 0x3F08 && a <= 0x3F0A) continue;
        ASSERT_EQ(after[a], original[a]) << "address 0x" << std::hex << a;
    }
    // Battery and SWR limits go out from the codeplug the program started with.
    EXPECT_EQ(after[0x3F08], 168);
    EXPECT_EQ(after[0x3F09], 97);
    EXPECT_EQ(after[0x3F0A], 160);
}

TEST_F(CliRadio, RefusedIdentityEndsTheExchangeAndWritesNothing) {
    struct Case {
        sim::Identity identity;
        QString message;
    };
    // The third identity field is the feature flags, as in the write-warning test. The firmware
    // message ends in the answer the tool gave, [No].
    const Case cases[] = {
        {{"OTHER", "V100", 3}, "Model type is wrong.\nThis program works with model TAVOUL."},
        {{"TAVOUL", "V101", 3},
         "incompatible version. It may cause unknown error.To start the corresponding software "
         "version, or not?\nFirmware version is V1.01\nprogramming software is V1.00 [No]"},
    };
    const QString doc = sampleDoc();
    const RadioImage before = RandomImage(5);
    for (const Case& c : cases) {
        radio.setIdentity(c.identity);
        radio.setMemory(before);
        radio.clearLog();
        const CliResult r = read("refused.dat");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("refused.dat")));
        // A refused identity ends the exchange with End right after the identity frame, before any
        // block is read.
        EXPECT_EQ(radio.frameLog(),
                  (QList<FrameKind>{FrameKind::Handshake, FrameKind::Identity, FrameKind::End}));

        radio.clearLog();
        // The same refusal stops a write: no write frame goes out, and the random memory from seed
        // 5 stays as it was.
        EXPECT_EQ(write(doc).exitCode, 1);
        EXPECT_EQ(count(FrameKind::Write), 0);
        EXPECT_EQ(radio.memory(), before);
    }
}

TEST_F(CliRadio, SilentRadioIsAskedAgainAsOftenAsRetriesAllow) {
    sim::Faults silent;
    silent.silent = true;
    radio.setFaults(silent);
    // --retries 1 allows two rounds: the first prompt is answered Retry and the second Cancel.
    const CliResult r = read("none.dat", {"--retries", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Check Connection. Retry or Cancel? [Retry]"))
        << r.err.toStdString();
    // The last answer is followed by the verdict.
    EXPECT_TRUE(r.err.endsWith("Check Connection. Retry or Cancel? [Cancel]\nRead failed.\n"))
        << r.err.toStdString();
    // Neither stream may claim completion, and no file may be left.
    EXPECT_FALSE(r.out.contains("Completed") || r.err.contains("Completed"));
    EXPECT_FALSE(QFileInfo::exists(path("none.dat")));
    // Each round: "PROGRAM" and one silent repeat.
    EXPECT_EQ(count(FrameKind::Handshake), 4);
}

TEST_F(CliRadio, LostOrDamagedBlocksRestartWhenRetriesAllow) {
    RadioImage memory;
    sampleDoc(&memory);
    radio.setMemory(memory);
    const QByteArray expected = expectedDocument(memory);

    // The first fault corrupts the sum of the block at 0x2000; the second drops the reply to the
    // 500th frame.
    sim::Faults badSum;
    badSum.badChecksumAt = 0x2000;
    sim::Faults lost;
    lost.dropReplyToFrame = 500;
    for (const sim::Faults& f : {badSum, lost}) {
        radio.setFaults(f);
        // With no --retries, the first fault is answered Cancel and leaves no document.
        const CliResult cancelled = read("cancelled.dat");
        EXPECT_EQ(cancelled.exitCode, 1);
        EXPECT_TRUE(cancelled.err.contains("Check Connection. Retry or Cancel? [Cancel]"));
        EXPECT_FALSE(QFileInfo::exists(path("cancelled.dat")));

        // The faults are set again, so the second read starts from the same settings as the first.
        radio.setFaults(f);
        const CliResult restarted = read("restarted.dat", {"--retries", "1"});
        ASSERT_EQ(restarted.exitCode, 0) << restarted.err.toStdString();
        // With one retry allowed, the prompt is answered OK and the restarted read gives the exact
        // document.
        EXPECT_TRUE(restarted.err.contains("Check Connection. Retry or Cancel? [OK]"));
        EXPECT_EQ(DocumentBytes(path("restarted.dat")), expected);
    }
}

// A write the radio stops answering: once blocks have gone out the tool says that the radio
// may hold part of the new data, just before its verdict; before the first block it does not.
TEST_F(CliRadio, AnInterruptedWriteSaysSoBeforeItsVerdict) {
    const QString interrupted = QStringLiteral(
        "The write was interrupted. The radio may now hold part of the new data: write again "
        "before you use it.\n");
    RadioImage packed;
    const QString doc = sampleDoc(&packed);
    // An image file of the same packed codeplug, for the write-image case.
    WriteBytes(path("radio.bin"), ImageBytes(packed));
    struct Case {
        const char* name;
        QStringList args;
        bool silent;  // no answer at all, else no answer to the 500th frame (a write block)
        bool saysInterrupted;
    };
    const QStringList port{"--port", radio.devicePath()};
    const Case cases[] = {
        {"write", QStringList{"write", "--in", doc} + port, false, true},
        {"write-image", QStringList{"write-image", "--in", path("radio.bin")} + port, false, true},
        {"write, no handshake", QStringList{"write", "--in", doc} + port, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Faults f;
        f.silent = c.silent;
        // The silent case never gets past the handshake, so it never reaches frame 500.
        if (!c.silent) f.dropReplyToFrame = 500;
        radio.setFaults(f);
        radio.clearLog();
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1);
        // The warning belongs exactly to the cases where write blocks went out. The silent case
        // sends none, so it must stay quiet.
        EXPECT_EQ(count(FrameKind::Write) > 0, c.saysInterrupted);
        // endsWith pins the warning as the line just before the verdict.
        if (c.saysInterrupted)
            EXPECT_TRUE(r.err.endsWith(interrupted + "Write failed.\n")) << r.err.toStdString();
        else
            EXPECT_FALSE(r.err.contains(interrupted)) << r.err.toStdString();
    }
}

TEST_F(CliRadio, WriteWarnsAboutMissingFeaturesAndSurvivesAnUnansweredEnd) {
    const QString doc = sampleDoc();
    struct Case {
        std::uint8_t flags;
        bool ignoreEnd;
        QString warning;
    };
    // As the cases show, a missing 0x02 bit gives the CTCSS/DCS warning, a missing 0x01 bit gives
    // the TV warning, and 0x03 gives none. The first case also leaves End unanswered, yet the
    // write still succeeds.
    const Case cases[] = {
        {0x03, true, ""},
        {0x01, false, "CTCSS/DCS Function is invalid,\nSome features will not work."},
        {0x00, false,
         "CTCSS/DCS Function is invalid,\nTV Function is invalid,\nSome features will not "
         "work."},
    };
    for (const Case& c : cases) {
        sim::Faults f;
        f.ignoreEnd = c.ignoreEnd;
        radio.setFaults(f);
        radio.setIdentity({"TAVOUL", "V100", c.flags});
        const CliResult r = write(doc);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("Write Data Completed."));
        // The closing warning line appears exactly in the cases that expect a warning.
        EXPECT_EQ(r.err.contains("Some features will not work."), !c.warning.isEmpty());
        EXPECT_TRUE(r.err.contains(c.warning));
        EXPECT_EQ(count(sim::FrameKind::Write), 1012);
        // Clearing after each case makes the next case's count of 1012 cover only its own write.
        radio.clearLog();
    }
}

TEST_F(CliRadio, GarbageOnTheLineNeverBreaksARead) {
    RadioImage memory;
    sampleDoc(&memory);
    radio.setMemory(memory);
    const QByteArray expected = expectedDocument(memory);
    // Damage now and then during the blocks, and every reply at the start (handshake and
    // identity stages).
    struct Case {
        double rate;
        int budget;
        std::uint32_t seed;
    };
    for (const Case& c : {Case{0.003, 2, 1}, Case{0.003, 2, 2}, Case{1.0, 3, 3}}) {
        const std::uint32_t seed = c.seed;
        sim::Faults f;
        f.garbageRate = c.rate;
        f.garbageBudget = c.budget;
        f.garbageSeed = seed;
        radio.setFaults(f);
        // Three retries give the read room to recover from the damaged replies.
        const CliResult r = read("noisy.dat", {"--retries", "3"});
        // A crash or hang is reported with its seed, so the failing noise pattern can be replayed.
        ASSERT_FALSE(r.crashed) << "seed " << seed;
        // A damaged identity may pass for another model or firmware: that is a refusal, not a
        // crash. Anything the tool does save is exactly the radio's memory.
        ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "seed " << seed;
        if (r.exitCode == 0) {
            EXPECT_EQ(DocumentBytes(path("noisy.dat")), expected) << "seed " << seed;
        } else {
            EXPECT_FALSE(QFileInfo::exists(path("noisy.dat"))) << "seed " << seed;
        }
        // Both files named noisy are removed, so the next case's existence check starts clean.
        QFile::remove(path("noisy.dat"));
        QFile::remove(path("noisy.fre"));
    }
}

// The sim subcommand serves an image file as a radio on its own pseudo-terminal, and prints the
// device path as its first line of stdout.
TEST(CliSim, ServesItsImageUntilTerminated) {
    QTemporaryDir tmp;
    RadioImage image = RandomImage(3);
    // The byte the EU/UK flag is read from, set here to 0xFF.
    image[0x3F30] = 0xFF;
    WriteBytes(tmp.filePath("radio.bin"), ImageBytes(image));

    QProcess sim;
    sim.start(ZELT_CLI_PATH, {"sim", "--image", tmp.filePath("radio.bin"), "--model", "TAVOUL",
                              "--flags", "0x03", "--install-root", InstallRootDir()});
    ASSERT_TRUE(sim.waitForStarted());
    ASSERT_TRUE(sim.waitForReadyRead(10000));
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();

    const CliResult r = RunCli({"read", "--port", device, "--out", tmp.filePath("read.dat")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Unpacking the same image directly gives the reference the served read must match byte for
    // byte.
    ASSERT_EQ(
        RunCli({"unpack", "--in", tmp.filePath("radio.bin"), "--out", tmp.filePath("direct.dat")})
            .exitCode,
        0);
    EXPECT_EQ(DocumentBytes(tmp.filePath("read.dat")), DocumentBytes(tmp.filePath("direct.dat")));

    // terminate sends SIGTERM on Unix. The sim must take it as a normal end and exit with status
    // 0.
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
}
