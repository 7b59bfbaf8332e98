// zelt-cli export-csv, import-csv and diff, run as the built program: what they write and
// their exit status.
#include "app/doccommands.h"
#include "test_cli_support.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

// This fixture runs the built program against files only, with no radio; each test gets its own
// scratch folder.
class CliCsv : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    QString path(const char* name) const { return tmp.filePath(QLatin1String(name)); }

    // Saves the sample codeplug under the given name and returns the main file's path. EXPECT is
    // used here because gtest's ASSERT can only stand in a function that returns void.
    QString saveSample(const char* name) {
        ScriptedPrompter prompter;
        AppState app;
        StartUp(app, prompter);
        FillSample(app.doc.cp);
        app.doc.DocFileName = path(name);
        EXPECT_TRUE(WriteDocFiles(app));
        return app.doc.DocFileName;
    }
};

// The round trip (export all channels, import them into a copy, then diff) must end where it
// started.
TEST_F(CliCsv, ExportThenImportGivesTheSameDocumentAndDiffAgrees) {
    const QString doc = saveSample("a.dat");
    const CliResult ex = RunCli({"export-csv", "--in", doc, "--out", path("all.csv")});
    ASSERT_EQ(ex.exitCode, 0) << ex.err.toStdString();
    EXPECT_EQ(ex.out, "24 channels exported\n");  // none, one or two per group

    const CliResult im =
        RunCli({"import-csv", "--in", doc, "--csv", path("all.csv"), "--out", path("b.dat")});
    ASSERT_EQ(im.exitCode, 0) << im.err.toStdString();
    EXPECT_EQ(im.out, "24 channels imported, 0 skipped\n");
    // The imported document is byte-for-byte the original, so the export and import lose nothing
    // between them.
    EXPECT_EQ(DocumentBytes(path("b.dat")), DocumentBytes(doc));

    const CliResult same = RunCli({"diff", doc, path("b.dat")});
    // Identical documents make diff exit 0 and print nothing.
    EXPECT_EQ(same.exitCode, 0) << same.out.toStdString();
    EXPECT_TRUE(same.out.isEmpty());

    // One group exported alone: Location is the channel number.
    ASSERT_EQ(
        RunCli({"export-csv", "--in", doc, "--out", path("g.csv"), "--mode", "cb", "--group", "2"})
            .exitCode,
        0);
    // rows[0] is the header line, so rows[1] and rows[2] are the group's first two channels.
    // Frequencies are written with six decimals, as in 28.020100.
    const QList<QByteArray> rows = ReadBytes(path("g.csv")).split('\n');
    ASSERT_GE(rows.size(), 3);
    EXPECT_TRUE(rows[1].startsWith("1,,28.020100,")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith("2,,28.020200,")) << rows[2].toStdString();
}

TEST_F(CliCsv, ImportReportsSkippedRowsAndWritesOnlyWhenSomethingImports) {
    const QString doc = saveSample("a.dat");
    WriteBytes(path("mixed.csv"),
               "Location,Frequency,Tone,rToneFreq\n3,28.5,Tone,69.3\n4,28.6,Tone,88.5\n");
    CliResult r = RunCli({"import-csv", "--in", doc, "--csv", path("mixed.csv"), "--out",
                          path("new.dat"), "--mode", "hf", "--group", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "1 channel imported, 1 skipped\n");
    EXPECT_TRUE(r.err.contains("line 2: CTCSS tone 69.3 Hz")) << r.err.toStdString();
    const CliResult d = RunCli({"diff", doc, path("new.dat")});
    EXPECT_EQ(d.exitCode, 1);
    // Only the imported row shows up as a difference; the refused row left channel 3 untouched.
    EXPECT_EQ(d.out, "HF group 3 channel 4: added 28.60000\n");

    // Nothing importable, or a file that cannot be read: exit 1 and no output.
    WriteBytes(path("bad.csv"), "Location,Frequency\n1,146.52\n");
    r = RunCli({"import-csv", "--in", doc, "--csv", path("bad.csv"), "--out", path("none.dat"),
                "--mode", "hf", "--group", "3"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "0 channels imported, 1 skipped\n");
    // The opening quote before 28.5 is never closed, so the whole file is refused with a reason.
    WriteBytes(path("broken.csv"), "Location,Frequency\n1,\"28.5\n");
    r = RunCli({"import-csv", "--in", doc, "--csv", path("broken.csv"), "--out", path("none.dat"),
                "--mode", "hf", "--group", "3"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("quote not closed")) << r.err.toStdString();
    r = RunCli({"import-csv", "--in", doc, "--csv", path("missing.csv"), "--out", path("none.dat"),
                "--mode", "hf", "--group", "3"});
    EXPECT_EQ(r.exitCode, 1);
    // None of the three failed imports wrote the output pair, neither its main file nor its
    // channel file.
    EXPECT_FALSE(QFileInfo::exists(path("none.dat")));
    EXPECT_FALSE(QFileInfo::exists(path("none.fre")));
}

TEST_F(CliCsv, UsageErrorsExitWithTwo) {
    const QString doc = saveSample("a.dat");
    WriteBytes(path("plain.csv"), "Location,Frequency\n1,28.5\n");
    // Each case is a usage error: a mode the tool does not take, a group without a mode, a group
    // it refuses, a plain channel list missing one of its two options, and diff with one file or a
    // file that does not exist.
    const QList<QStringList> cases = {
        {"export-csv", "--in", doc, "--out", path("x.csv"), "--mode", "uhf"},
        {"export-csv", "--in", doc, "--out", path("x.csv"), "--group", "2"},
        {"export-csv", "--in", doc, "--out", path("x.csv"), "--mode", "cb", "--group", "13"},
        // A file without Band and Group columns needs both options.
        {"import-csv", "--in", doc, "--csv", path("plain.csv"), "--out", path("x.dat")},
        {"import-csv", "--in", doc, "--csv", path("plain.csv"), "--out", path("x.dat"), "--mode",
         "cb"},
        {"diff", doc},
        {"diff", doc, path("nothing.dat")},
    };
    for (const QStringList& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    }
    // A usage error is caught before any output file is made.
    EXPECT_FALSE(QFileInfo::exists(path("x.csv")));
    EXPECT_FALSE(QFileInfo::exists(path("x.dat")));
}

}  // namespace
