/*
 * Tests the document's pair of data files: a 1250-byte main file encoded from the radio settings
 * record, and a channel file of 42-byte records holding only the counted channels. Golden-byte
 * tests pin the field offsets of EncodeRadioSet and EncodeChannel and check that decoding then
 * encoding gives the same bytes. Document tests save with WriteDocFiles and open with ReadDocFiles
 * through the FilesApp fixture, checking captions, prompts and that every failure leaves the files
 * and the codeplug as they were. SameAsFileBuf tests list which edits count as changes, and a
 * seeded random test feeds mangled files to Open and to the initial-file load.
 */
#include "app/doccommands.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "files_fixture.h"
#include "model/defaults.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <random>

using namespace zelt;
using namespace zelt::filestest;

namespace {

// The channel file name follows the main file's: the last three characters become "fre".
TEST(DataFileLayout, ChannelFileName) {
    // Case is not kept: "x.DAT" gives "x.fre".
    EXPECT_EQ(ChannelFileName(QStringLiteral("/a/radio.dat")), QStringLiteral("/a/radio.fre"));
    EXPECT_EQ(ChannelFileName(QStringLiteral("x.DAT")), QStringLiteral("x.fre"));
}

TEST(DataFileLayout, MainFileGoldenBytes) {
    Codeplug cp;
    FillSample(cp);
    RadioSetRec& rs = cp.RadioSet;
    // -2 must come out as the bytes fe ff at offset 724, checked below.
    rs.Opt.BattProtMin = -2;  // two's complement
    rs.OptSpare1 = 0x1234;
    rs.Ident.Sign.set(QByteArray("TAVOUL\0", 7));
    rs.Ident.IdCode = 248;
    rs.Ident.BandIdx = 1;
    rs.Ident.Sign2 = "ABCDEF";
    rs.Ident.BandIdx2 = 1;
    rs.TVCh[1].Fre = 155.0;
    // The file keeps these tables' Integers as they are: values no editor would store tell
    // every (mode, group) slot apart.
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            // Values such as 222 for mode 1 group 12 are unique per slot, so the offsets below
            // prove the table order.
            rs.Opt.GroupValid[m][g] = Int(200 + 10 * m + g);
            rs.Opt.GroupWorkCh[m][g] = Int(300 + 10 * m + g);
        }
    }
    const QByteArray b = EncodeRadioSet(rs);
    // 1250 bytes is the whole main file; DecodeRadioSet refuses 1249, checked at the end.
    ASSERT_EQ(b.size(), 1250);

    EXPECT_EQ(b.mid(0, 4), QByteArray("V100"));
    EXPECT_EQ(le16(b, 4), 1);
    EXPECT_EQ(le16(b, 6), 3);
    EXPECT_EQ(le16(b, 8), 4);
    // CurCh: mode varies fastest.
    EXPECT_EQ(le16(b, 10), 1);   // (0,1)
    EXPECT_EQ(le16(b, 12), 13);  // (1,1)
    EXPECT_EQ(le16(b, 14), 2);   // (0,2)
    EXPECT_EQ(le16(b, 56), 24);  // (1,12)
    // ChCount uses the same order from 58, matching the (group + mode) % 3 counts. Its 24 entries
    // end at 104, so the weather records start at 106.
    EXPECT_EQ(le16(b, 58), 1);   // ChCount(0,1) = (1+0)%3
    EXPECT_EQ(le16(b, 60), 2);   // ChCount(1,1)
    EXPECT_EQ(le16(b, 104), 1);  // ChCount(1,12) = 13%3
    // Weather channel 1: Valid 1, Fre 155.0 (0x4063600000000000), Flag0 0, Wide 1.
    EXPECT_EQ(b.mid(106, 14), QByteArray::fromHex("0100 0000000000606340 0000 0100"));
    // Weather channel 32 starts at 106 + 14 * 31 = 540. The 32 records end at 554, where the
    // identity block begins.
    const int tv32 = 106 + 14 * 31;
    EXPECT_EQ(le16(b, tv32), 0);
    EXPECT_DOUBLE_EQ(leDouble(b, tv32 + 2), 152.0);
    EXPECT_EQ(le16(b, tv32 + 12), 0);
    EXPECT_EQ(le16(b, 106 + 14 * 2 + 10), 1);  // Flag0 of channel 3
    // Identity block.
    EXPECT_EQ(b.mid(554, 7), QByteArray("TAVOUL\0", 7));
    EXPECT_EQ(le16(b, 561), 248);
    EXPECT_EQ(le16(b, 563), 1);
    EXPECT_EQ(b.mid(565, 8), QByteArray("20240305"));
    EXPECT_EQ(b.mid(573, 5), QByteArray("V1.00"));
    EXPECT_EQ(b.mid(578, 6), QByteArray("ABCDEF"));
    EXPECT_EQ(le16(b, 584), 1);
    EXPECT_EQ(le16(b, 586), 67);
    // Options.
    EXPECT_EQ(le16(b, 588), 2);
    // GroupValid runs from 590 in the same mode-fastest order: (1,12) is at 590 + 2 * 23 = 636.
    EXPECT_EQ(le16(b, 590), 201);  // GroupValid(0,1)
    EXPECT_EQ(le16(b, 592), 211);  // GroupValid(1,1)
    EXPECT_EQ(le16(b, 636), 222);  // GroupValid(1,12)
    EXPECT_EQ(le16(b, 638), 5);
    EXPECT_EQ(le16(b, 640), 6);
    // GroupWorkCh starts at 642 and ends with (1,12) at 642 + 46 = 688.
    EXPECT_EQ(le16(b, 642), 301);  // GroupWorkCh(0,1)
    EXPECT_EQ(le16(b, 688), 322);  // GroupWorkCh(1,12)
    EXPECT_EQ(le16(b, 690), 7);    // CurWeatherCh
    EXPECT_EQ(b.mid(724, 2), QByteArray::fromHex("feff"));
    EXPECT_EQ(le16(b, 728), 160);  // SwrMax
    EXPECT_EQ(le16(b, 730), 1);    // ShowPowerLevel
    // Roger-beep tones: tone n at 732 + 60 (n - 1).
    EXPECT_EQ(le16(b, 732), 21);                     // tone 1 step 1 FreCode
    EXPECT_EQ(le16(b, 734), 15);                     // tone 1 step 1 TimeCode
    EXPECT_EQ(le16(b, 732 + 60 * 7 + 4 * 13), 174);  // tone 8 step 14 FreCode
    EXPECT_EQ(le16(b, 732 + 60 * 7 + 4 * 13 + 2), 126);
    EXPECT_EQ(le16(b, 732 + 60 * 7 + 56), 8);   // RepeatCount
    EXPECT_EQ(le16(b, 732 + 60 * 7 + 58), 58);  // IntervalCode
    EXPECT_EQ(le16(b, 1212), 3);                // VoxLevel
    // OptSpare1 0x1234 is stored little-endian as 34 12.
    EXPECT_EQ(b.mid(1234, 2), QByteArray::fromHex("3412"));
    EXPECT_EQ(le16(b, 1248), 1);  // FinStep

    RadioSetRec back;
    ASSERT_TRUE(DecodeRadioSet(b, back));
    // The round trip must reproduce every byte, the spare and out-of-range values included.
    EXPECT_EQ(EncodeRadioSet(back), b);
    EXPECT_FALSE(DecodeRadioSet(b.left(1249), back));
}

TEST(DataFileLayout, ChannelRecordGoldenBytes) {
    ChannelRec ch;
    ch.ChNo = 40;
    ch.ChValid = 1;
    ch.RxFre = "2712500";
    ch.TxFre = "28015000";
    ch.RxCtcIdx = 37;
    ch.TxCtcIdx = 2;
    ch.RxDcsIdx = 103;
    ch.TxDcsIdx = 4;
    ch.PublicOn = 1;
    ch.BusyOn = 1;
    ch.HiCutOn = 0;
    ch.RepShift = 2;
    ch.RxCdtType = 1;
    ch.TxCdtType = 2;
    ch.RbTone = 8;
    // The 42 bytes are ChNo and ChValid, then RxFre and TxFre as 8-character texts ("2712500"
    // padded with a space), then eleven 16-bit fields.
    const QByteArray b = EncodeChannel(ch);
    EXPECT_EQ(b, QByteArray::fromHex("2800 0100") + QByteArray("2712500 28015000") +
                     QByteArray::fromHex("2500 0200 6700 0400 0100 0100 0000 0200 0100 0200 0800"));
    // The second argument is the offset of the record, here 3, past leading junk.
    EXPECT_EQ(EncodeChannel(DecodeChannel(QByteArray(3, 'x') + b, 3)), b);
}

class DataFileDoc : public ::testing::Test {
  protected:
    FilesApp f;
    AppState& app = f.app;

    // The file buffers match the sample after CopyToFileBuf, so each test starts from an
    // unmodified document named radio.dat in the fixture's folder.
    void SetUp() override {
        FillSample(app.doc.cp);
        app.doc.cp.CopyToFileBuf();
        app.doc.DocFileName = f.path(QStringLiteral("radio.dat"));
    }
};

TEST_F(DataFileDoc, SaveWritesExactlyTheCountedRecordsAndOpensBack) {
    Codeplug& cp = app.doc.cp;
    cp.RadioSet.Opt.SwrMax = 123;  // an edit
    // SwrMax now differs from the buffers copied in SetUp. The document is modified before the
    // save and must not be after it.
    ASSERT_TRUE(IsDocModified(cp));
    ASSERT_TRUE(WriteDocFiles(app));
    EXPECT_TRUE(f.prompter.shown.isEmpty());
    EXPECT_FALSE(IsDocModified(cp));
    EXPECT_EQ(app.doc.DocUntitled, 0);
    EXPECT_EQ(f.shell.captions.value(0),
              QStringLiteral("TAVOUL[28.0000 - 29.6950 MHz][File Name:radio.dat]"));

    const QByteArray main = ReadBytes(app.doc.DocFileName);
    // The main file is the encoding of FileRadioSet, which holds the edited SwrMax of 123.
    EXPECT_EQ(main, EncodeRadioSet(cp.FileRadioSet));
    EXPECT_EQ(le16(main, 728), 123);
    const QByteArray chans = ReadBytes(f.path(QStringLiteral("radio.fre")));
    // Only counted records are written. Counts of (group + mode) % 3 give 12 per mode over 12
    // groups, so 24 records.
    EXPECT_EQ(chans.size(), 24 * kChannelRecSize);  // (g + m) % 3 summed over 24 groups
    EXPECT_EQ(chans.left(42), EncodeChannel(cp.ChInfo(0, 1, 1)));
    // Mode 1 group 12 has (12 + 1) % 3 = 1 record, and it is the file's last.
    EXPECT_EQ(chans.right(42), EncodeChannel(cp.ChInfo(1, 1, 12)));

    // Records after the counted ones are ignored.
    QFile fre(f.path(QStringLiteral("radio.fre")));
    ASSERT_TRUE(fre.open(QIODevice::Append));
    // Junk that is not a whole number of records follows the counted ones; it must neither be read
    // nor cause a refusal.
    fre.write(QByteArray(5 * 42 + 7, '\x7f'));
    fre.close();

    // A fresh FilesApp shares no state with the one that saved, so everything checked below comes
    // from the files.
    FilesApp other;
    other.app.doc.DocFileName = app.doc.DocFileName;
    ASSERT_TRUE(ReadDocFiles(other.app));
    EXPECT_TRUE(other.prompter.shown.isEmpty());
    const Codeplug& got = other.app.doc.cp;
    EXPECT_FALSE(IsDocModified(got));
    EXPECT_EQ(EncodeRadioSet(got.RadioSet), EncodeRadioSet(cp.RadioSet));
    EXPECT_EQ(ChannelBytes(got.RadioSet, got.ChInfo), ChannelBytes(cp.RadioSet, cp.ChInfo));
    EXPECT_EQ(got.CurDataVer, kDataVersion);
    EXPECT_EQ(got.BandRangeText, kHfRangeText);
    EXPECT_EQ(other.app.doc.DocUntitled, 0);
    EXPECT_EQ(other.shell.captions.value(0),
              QStringLiteral("TAVOUL[28.0000 - 29.6950 MHz][File Name:radio.dat]"));
}

TEST_F(DataFileDoc, SavingOverALongerFileLeavesOnlyTheNewBytes) {
    // Both old files are longer than the new data, so a save that did not truncate would leave
    // stale bytes behind.
    WriteBytes(app.doc.DocFileName, QByteArray(4000, 'z'));
    WriteBytes(f.path(QStringLiteral("radio.fre")), QByteArray(90000, 'z'));
    ASSERT_TRUE(WriteDocFiles(app));
    EXPECT_EQ(QFileInfo(app.doc.DocFileName).size(), 1250);
    EXPECT_EQ(QFileInfo(f.path(QStringLiteral("radio.fre"))).size(), 24 * 42);
}

// A save that cannot complete shows "file error.", keeps both old files byte for byte and
// leaves the document modified, so the edit is not lost on exit.
TEST_F(DataFileDoc, FailedSaveKeepsOldFilesAndTheEdit) {
    ASSERT_TRUE(WriteDocFiles(app));
    const QByteArray oldMain = ReadBytes(app.doc.DocFileName);
    f.shell.captions.clear();
    // A sentinel DocUntitled and an empty caption list show that the failed save touches neither.
    app.doc.DocUntitled = -1;
    app.doc.cp.RadioSet.Opt.MonLevel = 9;

    // The channel file's name is taken by a folder: it cannot be replaced.
    ASSERT_TRUE(QFile::remove(f.path(QStringLiteral("radio.fre"))));
    // A folder at the channel file's path makes that file impossible to write.
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("radio.fre")));
    EXPECT_FALSE(WriteDocFiles(app));
    ASSERT_EQ(f.prompter.texts().size(), 1);
    // The first line as it always was; the second names the file and the system's reason.
    EXPECT_EQ(f.prompter.texts()[0].section(QLatin1Char('\n'), 0, 0), "file error.");
    EXPECT_TRUE(f.prompter.texts()[0]
                    .section(QLatin1Char('\n'), 1)
                    .startsWith(QDir::toNativeSeparators(f.path(QStringLiteral("radio.fre"))) +
                                QStringLiteral(": ")))
        << f.prompter.texts()[0].toStdString();
    // The main file keeps its old bytes although only the channel file was blocked.
    EXPECT_EQ(ReadBytes(app.doc.DocFileName), oldMain);
    EXPECT_TRUE(IsDocModified(app.doc.cp));
    EXPECT_EQ(app.doc.DocUntitled, -1);
    EXPECT_TRUE(f.shell.captions.isEmpty());

    // A main file in a folder that does not exist.
    f.prompter.clear();
    app.doc.DocFileName = f.path(QStringLiteral("missing/radio.dat"));
    EXPECT_FALSE(WriteDocFiles(app));
    EXPECT_EQ(f.prompter.texts(),
              QStringList{QStringLiteral("file error.\n%1: The folder no longer exists.")
                              .arg(QDir::toNativeSeparators(app.doc.DocFileName))});
    EXPECT_TRUE(IsDocModified(app.doc.cp));

    // A main file whose channel file would be itself.
    f.prompter.clear();
    // A name ending in "fre" would make the channel file the main file itself, so it is refused
    // before anything is written.
    app.doc.DocFileName = f.path(QStringLiteral("radio2.fre"));
    EXPECT_FALSE(WriteDocFiles(app));
    EXPECT_EQ(
        f.prompter.texts(),
        QStringList{QStringLiteral("file error.\n%1: This name cannot be used for a data file.")
                        .arg(QDir::toNativeSeparators(app.doc.DocFileName))});
    EXPECT_FALSE(QFile::exists(app.doc.DocFileName));
}

// Every refusal of Open: the exact message, and nothing of the codeplug or its buffers changed.
TEST_F(DataFileDoc, RefusedFilesLeaveTheCodeplugAlone) {
    Codeplug saved;
    FillSample(saved, {5});
    saved.CopyToFileBuf();
    const QByteArray goodMain = EncodeRadioSet(saved.FileRadioSet);
    const QByteArray goodChans = ChannelBytes(saved.FileRadioSet, saved.FileChInfo);
    // Entry 5 of ChCount is at 58 + 2 * 5, which in the mode-fastest order is mode 1 group 3.
    auto withCount = [&](int value) {
        QByteArray b = goodMain;
        bytes::putLE16(reinterpret_cast<unsigned char*>(b.data()) + 58 + 2 * 5, Int(value));
        return b;
    };
    const QString unknown = QStringLiteral("Unknown version Of DataFile!");
    const QString noSoft =
        QStringLiteral("Fail to start the software. This version does not exist.");
    // "file error." names the file and the reason on a second line.
    const auto fileError = [](const QString& file, const QString& reason) {
        return QStringLiteral("file error.\n%1: %2").arg(QDir::toNativeSeparators(file), reason);
    };
    const QString mainFile = app.doc.DocFileName;
    const QString chFile = f.path(QStringLiteral("radio.fre"));
    // The system's own words for a missing file ("No such file or directory" on Linux).
    QFile absent(f.path(QStringLiteral("absent.dat")));
    ASSERT_FALSE(absent.open(QIODevice::ReadOnly));
    const QString missing = absent.errorString();
    const QString damaged =
        fileError(mainFile, QStringLiteral("The file is damaged or incomplete."));
    struct Case {
        const char* name;
        QByteArray main;  // empty: no main file
        QByteArray chans;
        bool writeChans;
        QString message;
    };
    const QByteArray v101 = QByteArray("V101") + goodMain.mid(4);
    // Counts of 41 and up, and negative counts, are damage even when the channel file is long
    // enough. A V101 version is asked about with Yes/No instead of an OK message.
    const Case cases[] = {
        {"no main file", {}, goodChans, true, fileError(mainFile, missing)},
        {"short version text", QByteArray("V10"), goodChans, true, unknown},
        {"not a version", QByteArray("X100") + goodMain.mid(4), goodChans, true, unknown},
        {"1249 bytes", goodMain.left(1249), goodChans, true, noSoft},
        {"1251 bytes", goodMain + '\0', goodChans, true, noSoft},
        {"count 41", withCount(41), goodChans + QByteArray(42 * 41, '\0'), true, damaged},
        {"count -1", withCount(-1), goodChans, true, damaged},
        {"huge count", withCount(32767), goodChans, true, damaged},
        {"no channel file", goodMain, {}, false, fileError(chFile, missing)},
        {"channel file one byte short", goodMain, goodChans.chopped(1), true, damaged},
        {"incompatible version, No", v101, goodChans, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied each round so that no file from an earlier case is read.
        QDir(f.dir.path()).removeRecursively();
        QDir().mkpath(f.dir.path());
        if (!c.main.isEmpty()) WriteBytes(app.doc.DocFileName, c.main);
        if (c.writeChans) WriteBytes(f.path(QStringLiteral("radio.fre")), c.chans);
        const QByteArray before = Snapshot(app.doc.cp);
        f.prompter.clear();
        // The queued No answers the Yes/No question of the version case; the other cases show only
        // an OK message.
        f.prompter.answers = {MsgAnswer::No};
        f.shell.captions.clear();
        app.doc.DocUntitled = -1;

        EXPECT_FALSE(ReadDocFiles(app));
        ASSERT_EQ(f.prompter.shown.size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(f.prompter.shown[0].text, c.message);
            EXPECT_EQ(f.prompter.shown[0].buttons, MsgButtons::Ok);
        } else {
            EXPECT_EQ(f.prompter.shown[0].buttons, MsgButtons::YesNo);
            // After No, nothing may be launched.
            EXPECT_TRUE(f.launcher.started.isEmpty());
        }
        // Snapshot covers the codeplug and its buffers, so any partial read of a refused file
        // would show here.
        EXPECT_EQ(Snapshot(app.doc.cp), before);
        EXPECT_EQ(app.doc.DocUntitled, -1);
        EXPECT_TRUE(f.shell.captions.isEmpty());
    }
}

TEST(DataFileCaption, UsesTheLanguageAndOnlyTheFileName) {
    FilesApp f;
    // Language index 2 gives the Chinese file-name label, and only "a.dat" is kept from a Windows
    // path, whatever the platform.
    f.app.LangIndex = 2;
    f.app.doc.DocFileName = QStringLiteral("C:\\data\\a.dat");
    f.app.doc.cp.SetBandRange(0);
    EXPECT_EQ(DocCaption(f.app.doc, f.app.LangIndex, QStringLiteral("ZELT")),
              QStringLiteral("ZELT[24.7150 - 30.1050 MHz][文件名:a.dat]"));
}

class SameAsFileBufTest : public ::testing::Test {
  protected:
    Codeplug cp;
    void SetUp() override {
        FillSample(cp);
        cp.CopyToFileBuf();
        // Every case is measured against a codeplug that starts equal to its buffers.
        ASSERT_TRUE(SameAsFileBuf(cp));
    }
};

TEST_F(SameAsFileBufTest, FieldsThatCountAndFieldsThatDoNot) {
    using Edit = std::function<void(RadioSetRec&, ChannelTable&)>;
    struct Case {
        const char* name;
        Edit edit;
        bool same;
    };
    // Current positions, DataVer, TxFre, slots above a count, unused weather frequencies and slot
    // order are not changes. A ChNo moved to a number not in the group is a change.
    const Case cases[] = {
        {"ShowPowerLevel", [](RadioSetRec& r, ChannelTable&) { r.Opt.ShowPowerLevel ^= 1; }, false},
        {"WorkMode", [](RadioSetRec& r, ChannelTable&) { r.WorkMode ^= 1; }, false},
        {"CurGroup, CurCh",
         [](RadioSetRec& r, ChannelTable&) { r.CurGroup[1] = 9, r.CurCh[0][3] = 9; }, true},
        {"DataVer", [](RadioSetRec& r, ChannelTable&) { r.DataVer = "V999"; }, true},
        {"TxFre", [](RadioSetRec&, ChannelTable& t) { t(0, 1, 1).TxFre = "1"; }, true},
        {"slot beyond the count", [](RadioSetRec&, ChannelTable& t) { t(0, 3, 1).RxFre = "1"; },
         true},
        {"unused weather channel", [](RadioSetRec& r, ChannelTable&) { r.TVCh[2].Fre = 1; }, true},
        {"slot order", [](RadioSetRec&, ChannelTable& t) { std::swap(t(1, 1, 1), t(1, 2, 1)); },
         true},
        {"RxFre", [](RadioSetRec&, ChannelTable& t) { t(1, 2, 1).RxFre = "2801999"; }, false},
        {"RbTone", [](RadioSetRec&, ChannelTable& t) { t(0, 1, 2).RbTone = 0; }, false},
        {"ChNo not in the group", [](RadioSetRec&, ChannelTable& t) { t(1, 2, 1).ChNo = 33; },
         false},
        {"ChCount", [](RadioSetRec& r, ChannelTable&) { r.ChCount[0][3] = 1; }, false},
        {"Ident.DateCode", [](RadioSetRec& r, ChannelTable&) { r.Ident.DateCode = "20250101"; },
         false},
        {"GroupWorkCh", [](RadioSetRec& r, ChannelTable&) { r.Opt.GroupWorkCh[1][12] = 0; }, false},
        {"SwrMax", [](RadioSetRec& r, ChannelTable&) { r.Opt.SwrMax = 12; }, false},
        {"valid weather Fre", [](RadioSetRec& r, ChannelTable&) { r.TVCh[1].Fre = 160; }, false},
        {"weather Valid", [](RadioSetRec& r, ChannelTable&) { r.TVCh[2].Valid = 1; }, false},
        {"tone step", [](RadioSetRec& r, ChannelTable&) { r.RBTone[8].Step[14].TimeCode = 0; },
         false},
        {"tone interval", [](RadioSetRec& r, ChannelTable&) { r.RBTone[3].IntervalCode = 0; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Codeplug edited = cp;
        c.edit(edited.RadioSet, edited.ChInfo);
        EXPECT_EQ(SameAsFileBuf(edited), c.same);
    }
    // Every option kept outside the option record is saved, so every one counts.
    const std::pair<const char*, Int RadioSetRec::*> options[] = {
        {"VoxLevel", &RadioSetRec::VoxLevel},   {"VoxTime", &RadioSetRec::VoxTime},
        {"RxComp", &RadioSetRec::RxComp},       {"TxGate", &RadioSetRec::TxGate},
        {"MicType", &RadioSetRec::MicType},     {"RxNr", &RadioSetRec::RxNr},
        {"TxNr", &RadioSetRec::TxNr},           {"EchoEnable", &RadioSetRec::EchoEnable},
        {"EchoVol", &RadioSetRec::EchoVol},     {"EchoTime", &RadioSetRec::EchoTime},
        {"FinMode", &RadioSetRec::FinMode},     {"OptSpare1", &RadioSetRec::OptSpare1},
        {"OptSpare2", &RadioSetRec::OptSpare2}, {"WxAlert", &RadioSetRec::WxAlert},
        {"DimLevel", &RadioSetRec::DimLevel},   {"TxNpc", &RadioSetRec::TxNpc},
        {"BeepLevel", &RadioSetRec::BeepLevel}, {"ScanMode", &RadioSetRec::ScanMode},
        {"FinStep", &RadioSetRec::FinStep},
    };
    for (const auto& [name, field] : options) {
        SCOPED_TRACE(name);
        Codeplug edited = cp;
        // Each field is raised by one, and every one must count as a change.
        edited.RadioSet.*field += 1;
        EXPECT_FALSE(SameAsFileBuf(edited));
    }
}

TEST_F(SameAsFileBufTest, NotANumberWeatherFrequencyEqualsItself) {
    cp.RadioSet.TVCh[1].Valid = 1;
    // NaN never equals itself in plain comparison. SameAsFileBuf must still call it unchanged, or
    // this document could never be unmodified.
    cp.RadioSet.TVCh[1].Fre = std::nan("");
    cp.CopyToFileBuf();
    EXPECT_TRUE(SameAsFileBuf(cp));
}

// Mangled files of every kind: Open and the initial-file load never crash or read outside
// their data, and a refused file changes nothing.
TEST(DataFileRobustness, MangledFilesAreRefusedCleanly) {
    Codeplug good;
    FillSample(good);
    good.CopyToFileBuf();
    const QByteArray goodMain = EncodeRadioSet(good.FileRadioSet);
    const QByteArray goodChans = ChannelBytes(good.FileRadioSet, good.FileChInfo);

    // A fixed seed makes the 200 rounds repeat the same way on every run.
    std::mt19937 rng(20240305);
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    FilesApp f;
    // The working codeplug differs from the files, so a refusal that kept data from the files
    // would show.
    FillSample(f.app.doc.cp, {3});
    f.app.doc.cp.CopyToFileBuf();
    const QString mainPath = f.path(QStringLiteral("m.dat"));
    const QString chPath = f.path(QStringLiteral("m.fre"));
    for (int round = 0; round < 200; ++round) {
        QByteArray main = goodMain;
        QByteArray chans = goodChans;
        switch (pick(5)) {
            case 0:  // truncated
                // pick(1251) gives 0 to 1250 bytes, so the whole file can also come through.
                main.truncate(pick(1251));
                break;
            case 1:  // random bytes after a valid version
                for (int i = 4; i < main.size(); ++i) main[i] = char(pick(256));
                break;
            case 2:  // a few counts out of range
                for (int k = pick(4) + 1; k > 0; --k) {
                    // A value is either 0 or negative down to -32767, or from 41 to 32767.
                    const Int v = Int(pick(2) ? -pick(32768) : 41 + pick(32727));
                    bytes::putLE16(
                        reinterpret_cast<unsigned char*>(main.data()) + 58 + 2 * pick(24), v);
                }
                break;
            case 3:  // channel file cut or random
                chans = pick(2) ? chans.left(pick(chans.size() + 1)) : QByteArray(pick(3000), 'x');
                // Either way, every byte of the channel file is then random.
                for (char& c : chans) c = char(pick(256));
                break;
            default:  // random everything
                main = QByteArray(pick(1300), '\0');
                for (char& c : main) c = char(pick(256));
                // Half the random files start with "V100", so they get past the version check and
                // reach the size and count checks.
                if (pick(2)) main.replace(0, 4, "V100");
                break;
        }
        WriteBytes(mainPath, main);
        WriteBytes(chPath, chans);

        const QByteArray before = Snapshot(f.app.doc.cp);
        f.app.doc.DocFileName = mainPath;
        // Only a refused Open is checked; an accepted one may replace the codeplug.
        if (!ReadDocFiles(f.app)) {
            ASSERT_EQ(Snapshot(f.app.doc.cp), before) << "round " << round;
        }
        // A refused initial file leaves the working data; only the identity block and DataVer
        // are refreshed on the way into the buffers.
        RadioSetRec working = f.app.doc.cp.RadioSet;
        const QByteArray workingChans = ChannelBytes(working, f.app.doc.cp.ChInfo);
        if (!LoadInitFile(f.app.doc, mainPath, f.app.LangIndex)) {
            working.Ident = f.app.doc.cp.RadioSet.Ident;
            working.DataVer = f.app.doc.cp.RadioSet.DataVer;
            ASSERT_EQ(EncodeRadioSet(f.app.doc.cp.RadioSet), EncodeRadioSet(working)) << round;
            ASSERT_EQ(ChannelBytes(working, f.app.doc.cp.ChInfo), workingChans) << round;
            ASSERT_TRUE(SameAsFileBuf(f.app.doc.cp));
        }
        // Whatever was read or refused, every count must stay within kSlots, so indexing by count
        // stays inside the channel table.
        for (int m = 0; m < kModes; ++m)
            for (int g = 1; g <= kGroups; ++g) ASSERT_LE(f.app.doc.cp.count(m, g), kSlots);
    }
}

}  // namespace
