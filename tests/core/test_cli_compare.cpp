// zelt-cli compare against the virtual radio: the differences between a data file and what the
// radio holds, in diff's words, and the exit status of each outcome.
#include "app/doccommands.h"
#include "test_cli_radio_fixture.h"

#include <QDir>
#include <QTemporaryDir>

#include "samplecodeplug.h"

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;
using sim::FrameKind;

namespace {

// Every test here shares the virtual radio from CliRadioTest, so compare() only has to add the
// command line and each test states just the data file it checks.
class CliCompare : public CliRadioTest {
  protected:
    // Builds "compare --port <radio's device> --in <in>" and appends extra after it, so any option
    // a test adds comes last.
    CliResult compare(const QString& in, QStringList extra = {}) {
        return RunCli(QStringList{"compare", "--port", radio.devicePath(), "--in", in} + extra);
    }
};

}  // namespace

TEST_F(CliCompare, ARadioHoldingTheFileHasNoDifferences) {
    RadioImage memory;
    const QString doc = sampleDoc(&memory);
    radio.setMemory(memory);
    // The file's bytes are kept so the last check can show that compare leaves the data file
    // exactly as it was.
    const QByteArray fileBefore = DocumentBytes(doc);

    const CliResult r = compare(doc);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "No differences.\n");
    // Only a read went over the wire: no confirmation, nothing written, a backup kept.
    EXPECT_FALSE(r.err.contains("Do you wish continue?")) << r.err.toStdString();
    // The read count is checked exactly, so a compare that skips or repeats reads of the radio
    // fails here.
    EXPECT_EQ(radio.frameLog().count(FrameKind::Read), 1024);
    EXPECT_EQ(radio.frameLog().count(FrameKind::Write), 0);
    EXPECT_EQ(backups().size(), 1);
    EXPECT_EQ(DocumentBytes(doc), fileBefore);
}

// The three edits make the file differ from the radio in three places. The output lists them in
// the tool's own order, not in the order of the edits: the HF channel first, the option last.
TEST_F(CliCompare, PrintsEachDifferenceWithTheFilesValueFirst) {
    RadioImage memory;
    const QString doc = sampleDoc(&memory, [](Codeplug& cp) {
        cp.RadioSet.Opt.BeepTone = 1;
        // Eight digits shown as MHz with five decimals: "28765430" is printed as 28.76543.
        cp.ChInfo(1, 1, 1).RxFre = QStringLiteral("28765430");
        // Valid = 0 takes weather channel 3 out of the file, so its line reads "144.75000 Narrow
        // -> none".
        cp.RadioSet.TVCh[3].Valid = 0;
    });
    radio.setMemory(memory);
    // The radio's whole memory is kept so the last check proves that finding differences writes
    // nothing.
    const sim::Memory before = radio.memory();

    const CliResult r = compare(doc);
    // Exit 1 means the two differ, as with diff, and is not a failure.
    ASSERT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(r.out,
              "HF group 1 channel 1: frequency 28.01011 -> 28.76543\n"
              "Weather channel 3: 144.75000 Narrow -> none\n"
              "Option Features: Beep Tone OFF -> ON\n");
    EXPECT_EQ(radio.memory(), before);
}

TEST_F(CliCompare, ExitStatusTellsFileAndRadioFailuresApart) {
    RadioImage memory;
    const QString doc = sampleDoc(&memory);
    const QString missingPort = tmp.filePath("no-such-device");
    struct Case {
        const char* what;
        QStringList args;
        int exitCode;
        const char* err;
        std::function<void()> prepare;
    };
    // The silent radio case stays last: its faults are set on the shared radio and never cleared,
    // so any case after it would also meet a silent radio.
    const QList<Case> cases = {
        {"no data file",
         {"compare", "--port", radio.devicePath(), "--in", path("none.dat")},
         2,
         "file error.",
         {}},
        {"no --in", {"compare", "--port", radio.devicePath()}, 2, "compare needs --in", {}},
        {"trace file in no folder",
         {"compare", "--port", radio.devicePath(), "--in", doc, "--trace", path("no/t.log")},
         2,
         "cannot open the trace file",
         {}},
        {"no such port",
         {"compare", "--port", missingPort, "--in", doc},
         3,
         "Cannot Open Communication Port.",
         {}},
        {"silent radio",
         {"compare", "--port", radio.devicePath(), "--in", doc, "--retries", "0"},
         3,
         "Check Connection. Retry or Cancel? [Cancel]",
         [&] {
             sim::Faults silent;
             silent.silent = true;
             radio.setFaults(silent);
         }},
    };
    for (const Case& c : cases) {
        // Cases without a prepare step carry an empty function and are run as they are.
        if (c.prepare) c.prepare();
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << c.what << ": " << r.err.toStdString();
        // No failure prints to standard output, so a script reading the differences sees nothing.
        EXPECT_TRUE(r.out.isEmpty()) << c.what << ": " << r.out.toStdString();
        // Exit 3 marks a radio failure, and those messages also end with the read's own failure
        // line.
        if (c.exitCode == 3) {
            EXPECT_TRUE(r.err.endsWith("Read failed.\n")) << c.what;
        }
    }
    // None of the failing runs leaves a backup behind.
    EXPECT_TRUE(backups().isEmpty());
}
