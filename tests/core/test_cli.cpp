// zelt-cli's file commands and command line, run as the built program against temp folders.
#include "app/doccommands.h"
#include "model/defaults.h"
#include "test_cli_support.h"
#include "zelt_version.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

// Fixture for the tests that run the built command-line program; each test gets its own
// QTemporaryDir, which removes the folder and everything in it when the fixture is destroyed, so
// output files from one test never reach another.
class CliFiles : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    // Resolves a bare file name inside the temporary folder; the failure cases below rely on it to
    // check that no output appeared there.
    QString path(const char* name) const { return tmp.filePath(QLatin1String(name)); }

    // Saves a document made from the start-up codeplug plus `edit` as name.
    template <typename Edit>
    QString saveDoc(const char* name, Edit edit) {
        // The scripted prompter lets StartUp run without a dialog, and `edit` runs only after
        // StartUp, so its changes sit on top of whatever start-up loaded.
        ScriptedPrompter prompter;
        AppState app;
        StartUp(app, prompter);
        edit(app.doc.cp);
        // Setting DocFileName before WriteDocFiles chooses where the files go; the same path is
        // returned so callers can hand it to the program as --in.
        app.doc.DocFileName = path(name);
        // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that
        // returns a value; a failed write is recorded and the path is returned anyway.
        EXPECT_TRUE(WriteDocFiles(app));
        return app.doc.DocFileName;
    }
};

}  // namespace

// Round trip: pack a sample document, check bytes of the image, unpack it, compare with an unpack
// done in-process, then pack again and compare images.
TEST_F(CliFiles, PackWritesTheImageAndUnpackGivesTheDocumentBack) {
    const QString doc = saveDoc("sample.dat", [](Codeplug& cp) { FillSample(cp); });
    // --out comes before --in here, so a successful run also shows that the order of options does
    // not matter.
    const CliResult pack = RunCli({"pack", "--out", path("img.bin"), "--in", doc});
    ASSERT_EQ(pack.exitCode, 0) << pack.err.toStdString();
    const QByteArray img = ReadBytes(path("img.bin"));
    // ASSERT on the exact size first, so the fixed-address checks below are never made against a
    // short image.
    ASSERT_EQ(img.size(), kImageSize);

    // Golden bytes at known addresses. CB group 2, channel 1: 28.0201 MHz; CTCSS 33 / 0, DCS 44 /
    // 50; busy on, shift off, public off; roger tone 6; receive squelch off, transmit CTCSS.
    EXPECT_EQ(img.mid(0x0280, 4), QByteArray::fromHex("28020100"));
    EXPECT_EQ(img.mid(0x0285, 4), QByteArray::fromHex("21002c32"));
    EXPECT_EQ(img.mid(0x028B, 3), QByteArray::fromHex("010604"));
    EXPECT_EQ(img.mid(0x0290, 4), QByteArray::fromHex("28020200"));    // its channel 2
    EXPECT_EQ(quint8(img.at(0x3D45)), 0x03);                           // valid bits: 1 and 2
    EXPECT_EQ(img.mid(0x3C00, 5), QByteArray::fromHex("0050421402"));  // weather 1, 144.25, wide
    EXPECT_EQ(img.mid(0x3F01, 3), QByteArray::fromHex("110804"));      // MON, WX SQL, TOT
    EXPECT_EQ(img.mid(0x3F08, 3), QByteArray::fromHex("9665a0"));      // 150, 101, 160
    EXPECT_EQ(img.mid(0x3F40, 16), QByteArray(16, '\xFF'));            // never written
    EXPECT_EQ(img.mid(0x3D00, 2), QByteArray::fromHex("0103"));        // HF mode, 2 + 1

    // unpack gets the test build's install root; an install root that does not exist is a usage
    // error, as BadCommandLinesExitTwoWithTheUsage shows.
    const CliResult unpack = RunCli({"unpack", "--in", path("img.bin"), "--out", path("back.dat"),
                                     "--install-root", InstallRootDir()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err.toStdString();
    // The output must be a whole main document file of kMainFileSize bytes, not just any file.
    ASSERT_EQ(ReadBytes(path("back.dat")).size(), kMainFileSize);

    // The unpacked document is what unpacking the image into the start-up codeplug gives.
    ScriptedPrompter prompter;
    // The expected document follows the same steps in-process: start up, unpack the image over the
    // codeplug, take EuUkPlansEnabled from the image in a step of its own, and write it with the
    // same writer.
    AppState expected;
    StartUp(expected, prompter);
    const RadioImage image = ImageOf(img);
    UnpackImage(expected.doc.cp, image);
    expected.doc.cp.EuUkPlansEnabled = EuUkPlansByte(image);
    expected.doc.DocFileName = path("expected.dat");
    ASSERT_TRUE(WriteDocFiles(expected));
    EXPECT_EQ(DocumentBytes(path("back.dat")), DocumentBytes(path("expected.dat")));

    // Packing it again gives the same image, except the three bytes that are sent but never
    // read back: they hold the start-up codeplug's values now.
    ASSERT_EQ(RunCli({"pack", "--in", path("back.dat"), "--out", path("img2.bin")}).exitCode, 0);
    QByteArray img2 = ReadBytes(path("img2.bin"));
    // The repacked image holds the start-up values at these three bytes; after checking them the
    // test copies the original three back, so the final comparison covers every other byte.
    EXPECT_EQ(img2.mid(0x3F08, 3), QByteArray::fromHex("A861A0"));  // 168, 97, 160
    img2.replace(0x3F08, 3, img.mid(0x3F08, 3));
    EXPECT_EQ(img2, img);
}

// Each bad input is made from a good document or image with one thing wrong: a changed four-byte
// version tag, one byte short or long, or an image one byte off kImageSize. ok.bin has the right
// size and is used where only the output path is at fault.
TEST_F(CliFiles, FailuresExitWithTheMessageAndWriteNothing) {
    const QString good = saveDoc("good.dat", [](Codeplug&) {});
    QByteArray main = ReadBytes(good);
    WriteBytes(path("garbled.dat"), QByteArray("XY12") + main.mid(4));
    WriteBytes(path("v101.dat"), QByteArray("V101") + main.mid(4));
    WriteBytes(path("short.dat"), main.left(kMainFileSize - 1));
    WriteBytes(path("long.dat"), main + '\0');
    WriteBytes(path("short.bin"), QByteArray(kImageSize - 1, '\xFF'));
    WriteBytes(path("long.bin"), QByteArray(kImageSize + 1, '\xFF'));
    WriteBytes(path("ok.bin"), QByteArray(kImageSize, '\xFF'));
    // A plain file named afile means no folder can be made under it, which makes make-init fail.
    WriteBytes(path("afile"), "x");

    struct Case {
        QStringList args;
        QString message;
        QString out;  // must not exist afterwards
    };
    // noDir lies in a folder that is never created, so writing there fails even when the input is
    // good.
    const QString noDir = path("missing/out.dat");
    // Each case names the arguments, text that stderr must contain, and an output path that must
    // not exist afterwards; the write case has no output file, so its out is empty and no file
    // check is made.
    const Case cases[] = {
        {{"pack", "--in", path("none.dat"), "--out", path("o1.bin")}, "file error.", "o1.bin"},
        {{"pack", "--in", path("garbled.dat"), "--out", path("o2.bin")},
         "Unknown version Of DataFile!",
         "o2.bin"},
        {{"pack", "--in", path("v101.dat"), "--out", path("o3.bin")},
         "incompatible version. It may cause unknown error.To start the corresponding software "
         "version, or not?\nDataFile version is V1.01\nprogramming software is V1.00 [No]",
         "o3.bin"},
        {{"pack", "--in", path("short.dat"), "--out", path("o4.bin")},
         "Fail to start the software. This version does not exist.",
         "o4.bin"},
        {{"pack", "--in", path("long.dat"), "--out", path("o5.bin")},
         "Fail to start the software. This version does not exist.",
         "o5.bin"},
        {{"pack", "--in", good, "--out", noDir}, "file error.", noDir},
        {{"unpack", "--in", path("short.bin"), "--out", path("o6.dat")}, "file error.", "o6.dat"},
        {{"unpack", "--in", path("long.bin"), "--out", path("o7.dat")}, "file error.", "o7.dat"},
        {{"unpack", "--in", path("none.bin"), "--out", path("o8.dat")}, "file error.", "o8.dat"},
        {{"unpack", "--in", path("ok.bin"), "--out", noDir}, "file error.", noDir},
        {{"make-init", "--dir", path("afile/Init")}, "file error.", "afile/Init"},
        {{"write", "--in", path("garbled.dat"), "--port", "/dev/null"},
         "Unknown version Of DataFile!",
         ""},
        {{"read", "--port", path("no-such-port"), "--out", path("o9.dat")},
         "Cannot Open Communication Port.",
         "o9.dat"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        // A crash is reported on its own, before the exit code is checked.
        EXPECT_FALSE(r.crashed) << what;
        EXPECT_EQ(r.exitCode, 1) << what;
        // contains rather than equality: stderr may hold more than the message, and for read and
        // write it must also end with the verdict line checked next.
        EXPECT_TRUE(r.err.contains(c.message)) << what << "\n" << r.err.toStdString();
        // A failed read or write ends with its verdict.
        if (c.args[0] == "read") {
            EXPECT_TRUE(r.err.endsWith("\nRead failed.\n")) << what;
        }
        if (c.args[0] == "write") {
            EXPECT_TRUE(r.err.endsWith("\nWrite failed.\n")) << what;
        }
        if (!c.out.isEmpty()) {
            // Relative names are taken inside the temporary folder; noDir is already absolute
            // because path() built it from the folder's path.
            const QString out = QFileInfo(c.out).isAbsolute() ? c.out : tmp.filePath(c.out);
            EXPECT_FALSE(QFileInfo::exists(out)) << what;
            if (out.endsWith(".dat")) {
                // A .dat document has a channel file beside it, named by ChannelFileName; a failed
                // command must leave neither behind.
                EXPECT_FALSE(QFileInfo::exists(ChannelFileName(out))) << what;
            }
        }
    }
}

// Each command line is wrong in one way: no command, an unknown one, a missing or empty value, an
// option the command does not take, a repeated --in, bare positional arguments, values the options
// refuse, or an install root that does not exist. Every one must exit with 2 and print the usage
// on stderr.
TEST(CliUsage, BadCommandLinesExitTwoWithTheUsage) {
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"pack", "--in", "a.dat"},
        {"pack", "--in", "a.dat", "--out"},
        {"pack", "--in", "a.dat", "--out", "b.bin", "--port", "x"},
        {"pack", "--in", "a.dat", "--in", "b.dat", "--out", "c.bin"},
        {"pack", "a.dat", "b.bin"},
        {"show"},
        {"read", "--port", "/dev/null", "--out", "x.dat", "--retries", "many"},
        {"read", "--port", "/dev/null", "--out", "x.dat", "--retries", "-1"},
        {"sim", "--flags", "256"},
        {"sim", "--paced", "yes"},
        {"unpack", "--in", "a", "--out", "b", "--install-root", "/no/such/folder"},
    };
    for (const QStringList& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage: zelt-cli COMMAND [OPTIONS]"))
            << args.join(' ').toStdString();
    }
    // --help is the one case here that exits with 0, and it must list make-init.
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("make-init"));
}

TEST_F(CliFiles, MakeInitWritesTheBuiltInDefaultsForBothBands) {
    const CliResult r = RunCli({"make-init", "--dir", path("Init")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The trailing slash lets file names be appended with + below.
    const QString init = path("Init/");

    // The build ran the same command: its Init folder holds the same bytes.
    for (const char* name : {"0_TAVO_New.dat", "0_TAVO_New.fre", "0_TAVO.dat", "0_TAVO.fre",
                             "1_TAVO_New.dat", "1_TAVO_New.fre", "1_TAVO.dat", "1_TAVO.fre"}) {
        const QByteArray made = ReadBytes(init + name);
        EXPECT_FALSE(made.isEmpty()) << name;
        // Each of the eight files must match the file of the same name in the installed V100/Init
        // folder byte for byte.
        EXPECT_EQ(made, ReadBytes(InstallRootDir() + "/V100/Init/" + name)) << name;
    }
    // For band 0 the plain and _New main files are the same bytes.
    EXPECT_EQ(ReadBytes(init + "0_TAVO.dat"), ReadBytes(init + "0_TAVO_New.dat"));

    for (int band = 0; band <= 1; ++band) {
        const QByteArray main = ReadBytes(init + QString::number(band) + "_TAVO.dat");
        ASSERT_EQ(main.size(), kMainFileSize);
        EXPECT_EQ(main.left(4), QByteArray("V100"));
        // Fixed offsets in the main file: WorkMode at 4 and BandIdx2 at 584 each hold the band
        // number followed by a zero byte.
        EXPECT_EQ(main.mid(4, 2), QByteArray(1, char(band)) + '\0') << "WorkMode";
        EXPECT_EQ(main.mid(565, 8), QByteArray("20260101")) << "DateCode";
        EXPECT_EQ(main.mid(584, 2), QByteArray(1, char(band)) + '\0') << "BandIdx2";

        // Loading it gives the built-in codeplug of that band.
        ScriptedPrompter prompter;
        AppState loaded, builtIn;
        loaded.prompter = &prompter;
        // programDir points to a path inside the temporary folder that is never created, so
        // nothing can be found there while the init file loads.
        loaded.programDir = path("none");
        ASSERT_TRUE(
            LoadInitFile(loaded.doc, init + QString::number(band) + "_TAVO.dat", loaded.LangIndex));
        // builtIn is made by hand from band range, built-in defaults and WorkMode; both sides then
        // call CopyToFileBuf so their file-form radio settings can be encoded and compared.
        builtIn.doc.cp.SetBandRange(band);
        FillBuiltInDefaults(builtIn.doc.cp, "20260101");
        builtIn.doc.cp.RadioSet.WorkMode = Int(band);
        builtIn.doc.cp.CopyToFileBuf();
        loaded.doc.cp.CopyToFileBuf();
        // mid(4) leaves the first four bytes of each encoding out of the comparison.
        EXPECT_EQ(EncodeRadioSet(loaded.doc.cp.FileRadioSet).mid(4),
                  EncodeRadioSet(builtIn.doc.cp.FileRadioSet).mid(4));
        EXPECT_EQ(loaded.doc.cp.BandRangeText, band == 0 ? kCbRangeText : kHfRangeText);
        // After loading, every group of every mode holds exactly one channel.
        for (int m = 0; m < kModes; ++m)
            for (int g = 1; g <= kGroups; ++g) EXPECT_EQ(loaded.doc.cp.count(m, g), 1);
    }
}

TEST_F(CliFiles, ShowPrintsEveryPartInDisplayForm) {
    const QString doc = saveDoc("sample.dat", [](Codeplug& cp) {
        FillSample(cp);
        // A repeat count of 0 is what makes tone 8 print as "8: OFF" in the expected lines.
        cp.RadioSet.RBTone[8].RepeatCount = 0;  // a tone switched off
    });
    const CliResult r = RunCli({"show", "--in", doc});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList expected = {
        "Work mode: HF -- 28.0000 - 29.6950 MHz",
        "CB -- 24.7150 - 30.1050 MHz (current group 5)",
        "  Band 2 L-B: Group Valid ON, Work CHX 2, 2 channels",
        "    CH  1  28.02010   RXCDT Off        TXCDT CTC 67.0   REP OFF  Roger 6  Public OFF  "
        "BUSY ON  HI-CUT OFF",
        "    CH  2  28.02020   RXCDT CTC 74.4   TXCDT DCS D343N  REP +  Roger 4  Public OFF  "
        "BUSY OFF  HI-CUT OFF",
        "  Band 3 L-C: Group Valid OFF, Work CHX 0, 0 channels",
        "  Band 5 L-E: Group Valid OFF, Work CHX 2, 2 channels",
        "HF -- 28.0000 - 29.6950 MHz (current group 6)",
        "    CH  1  28.01012   RXCDT CTC 100.0  TXCDT DCS D413N  REP +  Roger 4  Public OFF  "
        "BUSY ON  HI-CUT OFF",
        "   1  144.25000  Wide",
        "   3  144.75000  Narrow",
        "  MON: 17",
        "  TOT: 120s",
        "  Battery Voltage Protect Min[V]: 10.1",
        "  SWR Max: 16.0",
        "  7: repeat 7, interval 570 ms: 1410/990 1420/1000 1430/1010 1440/1020 1450/1030 "
        "1460/1040 "
        "1470/1050 1480/1060 1490/1070 1500/1080 1510/1090 1520/1100 1530/1110 1540/1120",
        "  8: OFF",
    };
    // Lines are checked by membership only, so their order and any extra lines are not tested.
    const QStringList lines = r.out.split('\n');
    for (const QString& line : expected) EXPECT_TRUE(lines.contains(line)) << line.toStdString();

    // A failing show exits with 1, reports on stderr and prints nothing on stdout.
    const CliResult bad = RunCli({"show", "--in", path("none.dat")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("file error."));
    EXPECT_TRUE(bad.out.isEmpty());
}

TEST(CliInfo, HelpAndVersionGoToStdoutAndSucceed) {
    const CliResult version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("zelt-cli %1\n").arg(QLatin1String(kProgramVersion)));
    // The version constant must be exactly three dot-separated numbers.
    EXPECT_TRUE(QString::fromLatin1(kProgramVersion)
                    .contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))));
    // The short flag must print exactly what --version prints.
    EXPECT_EQ(RunCli({"-v"}).out, version.out);

    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Help goes to stdout only; stderr stays empty.
    EXPECT_TRUE(help.err.isEmpty());
    for (const char* text : {"usage: zelt-cli COMMAND", "--version", "pack", "--install-root"}) {
        EXPECT_TRUE(help.out.contains(QLatin1String(text))) << text;
    }
    // The virtual radio is there only where pseudo-terminals are.
#ifdef ZELT_HAVE_RADIOSIM
    EXPECT_TRUE(help.out.contains(QLatin1String("sim")));
#endif
}
