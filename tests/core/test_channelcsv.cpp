// Channel lists as CSV: golden export rows, a file written by another program, the placement
// rules, and export -> import giving the codeplug back.
#include "files/datafile.h"
#include "model/channelcsv.h"
#include "model/chlist.h"
#include "model/codeplug.h"
#include "test_cli_support.h"

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

// One channel in CB group 1 with the given squelch and shift; the four stored values are
// 88.5 / 100.0 Hz and codes 023 / 025 unless a case needs them equal.
struct ExportCase {
    const char* name;
    int txType, rxType, txCtc, rxCtc, txDcs, rxDcs, shift;
    const char* row;
};

const ExportCase kExportCases[] = {
    {"off", 0, 0, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,,88.5,100.0,023,NN,025,Tone->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,0"},
    {"tone", 1, 0, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,Tone,88.5,100.0,023,NN,025,Tone->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,0"},
    {"tsql", 1, 1, 11, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,TSQL,100.0,100.0,023,NN,025,Tone->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,"
     "0"},
    {"dtcs", 2, 2, 7, 11, 1, 1, 0,
     "1,,27.125000,,0.000000,DTCS,88.5,100.0,025,NN,025,Tone->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,0"},
    {"tone_tone", 1, 1, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,Cross,88.5,100.0,023,NN,025,Tone->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,"
     "0"},
    {"tone_dtcs", 1, 2, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,Cross,88.5,100.0,023,NN,025,Tone->DTCS,FM,5.00,,,,,,,,CB,1,1,0,0,0,"
     "0"},
    {"dtcs_tone", 2, 1, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,Cross,88.5,100.0,023,NN,025,DTCS->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,"
     "0"},
    {"dtcs_dtcs", 2, 2, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,Cross,88.5,100.0,023,NN,025,DTCS->DTCS,FM,5.00,,,,,,,,CB,1,1,0,0,0,"
     "0"},
    {"dtcs_off", 2, 0, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,Cross,88.5,100.0,023,NN,025,DTCS->,FM,5.00,,,,,,,,CB,1,1,0,0,0,0"},
    {"off_tone", 0, 1, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,Cross,88.5,100.0,023,NN,025,->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,0"},
    {"off_dtcs", 0, 2, 7, 11, 0, 1, 0,
     "1,,27.125000,,0.000000,Cross,88.5,100.0,023,NN,025,->DTCS,FM,5.00,,,,,,,,CB,1,1,0,0,0,0"},
    {"plus", 0, 0, 7, 11, 0, 1, 1,
     "1,,27.125000,+,0.000000,,88.5,100.0,023,NN,025,Tone->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,0"},
    {"minus", 0, 0, 7, 11, 0, 1, 2,
     "1,,27.125000,-,0.000000,,88.5,100.0,023,NN,025,Tone->Tone,FM,5.00,,,,,,,,CB,1,1,0,0,0,0"},
};

class CsvExportRow : public ::testing::TestWithParam<ExportCase> {};

TEST_P(CsvExportRow, IsGoldenAndReadsBackToTheSameChannel) {
    const ExportCase& k = GetParam();
    Codeplug cp;
    cp.RadioSet.ChCount[0][1] = 1;
    ChannelRec& c = cp.ChInfo(0, 1, 1);
    c.ChNo = 1;
    c.ChValid = 1;
    c.RxFre = "2712500 ";
    c.TxFre = "2712500 ";
    c.TxCdtType = Int(k.txType);
    c.RxCdtType = Int(k.rxType);
    c.TxCtcIdx = Int(k.txCtc);
    c.RxCtcIdx = Int(k.rxCtc);
    c.TxDcsIdx = Int(k.txDcs);
    c.RxDcsIdx = Int(k.rxDcs);
    c.RepShift = Int(k.shift);

    const CsvExport csv = ExportChannelsCsv(cp);
    const QList<QByteArray> lines = csv.text.split('\n');
    ASSERT_EQ(lines.size(), 3);  // header, row, and the empty rest after the last CRLF
    EXPECT_EQ(lines[0],
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
              "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
              "RPT2CALL,DVCODE,Band,Group,Channel,Busy,HiCut,Roger,Public\r");
    EXPECT_EQ(lines[1], QByteArray(k.row) + "\r");

    // Importing the row into a copy whose channel was changed gives the channel back.
    Codeplug other = cp;
    other.ChInfo(0, 1, 1) = ChannelRec{1, 1, "2712500 ", "2712500 "};
    const CsvImportReport report = ImportChannelsCsv(other, ParseChannelsCsv(csv.text), {});
    EXPECT_EQ(report.imported, 1);
    EXPECT_TRUE(report.skipped.isEmpty());
    EXPECT_EQ(EncodeChannel(other.ChInfo(0, 1, 1)), EncodeChannel(c));
}

INSTANTIATE_TEST_SUITE_P(Squelch, CsvExportRow, ::testing::ValuesIn(kExportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The start-up codeplug filled with the sample: channels in several groups of both modes, every
// work channel one of its group's.
Codeplug SampleCodeplug() {
    ScriptedPrompter prompter;
    AppState app;
    StartUp(app, prompter);
    FillSample(app.doc.cp);
    return app.doc.cp;
}

QByteArray Channels(const Codeplug& cp) {
    QByteArray b;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= cp.count(m, g); ++s) b += EncodeChannel(cp.ChInfo(m, s, g));
    return b;
}

TEST(CsvRoundTrip, ImportOfTheExportGivesEveryChannelBackUnchanged) {
    const Codeplug original = SampleCodeplug();
    const CsvExport csv = ExportChannelsCsv(original);
    EXPECT_TRUE(csv.notes.isEmpty());

    // Spoil every attribute of every channel (same numbers, same transmit text) and the
    // frequency of one; the import must restore them all.
    Codeplug spoiled = original;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= spoiled.count(m, g); ++s) {
                ChannelRec& c = spoiled.ChInfo(m, s, g);
                c.TxCtcIdx = c.RxCtcIdx = 30;
                c.TxDcsIdx = c.RxDcsIdx = 90;
                c.TxCdtType = c.RxCdtType = 0;
                c.RepShift = 0;
                c.BusyOn = c.HiCutOn = c.PublicOn = 1;
                c.RbTone = 0;
            }
    spoiled.ChInfo(1, 1, 1).RxFre = "28999000";
    const CsvImportReport report = ImportChannelsCsv(spoiled, ParseChannelsCsv(csv.text), {});
    EXPECT_EQ(report.imported, csv.rows);
    EXPECT_TRUE(report.skipped.isEmpty());
    EXPECT_EQ(Channels(spoiled), Channels(original));
    EXPECT_EQ(EncodeRadioSet(spoiled.RadioSet), EncodeRadioSet(original.RadioSet));
    EXPECT_EQ(ExportChannelsCsv(spoiled).text, csv.text);
}

}  // namespace

namespace {

struct Placed {
    int mode, group, chNo;
};
const ChannelRec* Find(const Codeplug& cp, Placed p) {
    const int slot = cp.FindChByNo(p.mode, p.group, p.chNo);
    return slot > 0 ? &cp.ChInfo(p.mode, slot, p.group) : nullptr;
}

QString Reason(const CsvImportReport& r, int line) {
    for (const CsvSkippedRow& s : r.skipped)
        if (s.line == line) return s.reason;
    return QString();
}

// Written as another program writes the format: an older header without RxDtcsCode and
// CrossMode, rows counted from 0, a quoted name, CRLF line ends, and only the radio-neutral
// columns.
const char kForeignCsv[] =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
    "TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL\r\n"
    "0,\"Net, Sunday\",28.300000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,,,,\r\n"
    "1,RPT,29.620000,-,0.100000,Tone,100.0,88.5,023,NN,FM,5.00,,,,,\r\n"
    "2,SQL,28.400000,,0.000000,TSQL,88.5,103.5,023,NN,FM,5.00,,,,,\r\n"
    "3,ODD,28.410000,,0.000000,Tone,69.3,88.5,023,NN,FM,5.00,,,,,\r\n"
    "4,DCS,28.420000,,0.000000,DTCS,88.5,88.5,754,NN,FM,5.00,,,,,\r\n"
    "5,XR,28.430000,,0.000000,Cross,71.9,74.4,023,NN,FM,5.00,,,,,\r\n"
    "6,VHF,146.520000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,,,,\r\n"
    "7,REV,28.440000,,0.000000,DTCS,88.5,88.5,023,RN,FM,5.00,,,,,\r\n"
    "8,SPLIT,28.450000,split,28.550000,,88.5,88.5,023,NN,FM,5.00,,,,,\r\n";

TEST(CsvImport, FileOfAnotherProgramGoesIntoTheChosenGroup) {
    Codeplug cp = SampleCodeplug();
    const Codeplug before = cp;
    const CsvTable table = ParseChannelsCsv(kForeignCsv);
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
    EXPECT_TRUE(PlacementNeeded(table).mode);
    EXPECT_TRUE(PlacementNeeded(table).group);

    const CsvImportReport r = ImportChannelsCsv(cp, table, {1, 4});
    EXPECT_EQ(ImportSummary(r), "5 channels imported, 4 skipped");
    // Tones the radio lacks are refused, never moved to a neighbour (69.3 lies next to 67.0
    // and 71.9).
    EXPECT_TRUE(Reason(r, 5).contains("69.3")) << Reason(r, 5).toStdString();
    EXPECT_TRUE(Reason(r, 8).contains("outside the HF band")) << Reason(r, 8).toStdString();
    EXPECT_TRUE(Reason(r, 9).contains("RN")) << Reason(r, 9).toStdString();
    EXPECT_TRUE(Reason(r, 10).contains("split")) << Reason(r, 10).toStdString();

    const ChannelRec* ch1 = Find(cp, {1, 4, 1});  // replaced the sample's channel 1
    ASSERT_TRUE(ch1);
    EXPECT_EQ(ch1->RxFre.raw(), "29620000");
    EXPECT_EQ(ch1->TxFre, before.ChInfo(1, 1, 4).TxFre);  // kept, as a typed frequency keeps it
    EXPECT_EQ(ch1->RepShift, 2);
    EXPECT_EQ(std::tuple(ch1->TxCdtType, ch1->RxCdtType, ch1->TxCtcIdx), std::tuple(1, 0, 11));
    const ChannelRec* ch2 = Find(cp, {1, 4, 2});
    ASSERT_TRUE(ch2);
    EXPECT_EQ(std::tuple(ch2->TxCdtType, ch2->RxCdtType, ch2->TxCtcIdx, ch2->RxCtcIdx),
              std::tuple(1, 1, 12, 12));  // TSQL: the cToneFreq tone both ways
    // Location 0 takes the lowest number no row names: 3, left free by the skipped row.
    const ChannelRec* ch3 = Find(cp, {1, 4, 3});
    ASSERT_TRUE(ch3);
    EXPECT_EQ(ch3->RxFre.raw(), "28300000");
    EXPECT_EQ(ch3->TxFre.raw(), "28300000");
    EXPECT_EQ(std::tuple(ch3->TxCdtType, ch3->RxCdtType, ch3->TxCtcIdx), std::tuple(0, 0, 7));
    const ChannelRec* ch4 = Find(cp, {1, 4, 4});
    ASSERT_TRUE(ch4);
    EXPECT_EQ(std::tuple(ch4->TxCdtType, ch4->RxCdtType, ch4->TxDcsIdx, ch4->RxDcsIdx),
              std::tuple(2, 2, 103, 103));
    const ChannelRec* ch5 = Find(cp, {1, 4, 5});  // Cross without CrossMode: Tone->Tone
    ASSERT_TRUE(ch5);
    EXPECT_EQ(std::tuple(ch5->TxCdtType, ch5->RxCdtType, ch5->TxCtcIdx, ch5->RxCtcIdx),
              std::tuple(1, 1, 1, 2));
    EXPECT_EQ(cp.count(1, 4), 5);
    EXPECT_FALSE(Find(cp, {1, 4, 6}) || Find(cp, {1, 4, 7}) || Find(cp, {1, 4, 8}));

    // Nothing outside the group changed.
    Codeplug rest = cp;
    for (int s = 1; s <= kSlots; ++s) rest.ChInfo(1, s, 4) = before.ChInfo(1, s, 4);
    rest.RadioSet.ChCount[1][4] = before.RadioSet.ChCount[1][4];
    EXPECT_EQ(Channels(rest), Channels(before));
    EXPECT_EQ(EncodeRadioSet(rest.RadioSet), EncodeRadioSet(before.RadioSet));
}

// Every form the format allows for one meaning reads the same.
struct FormCase {
    const char* csv;
    int txType, rxType, txCtc, rxCtc, txDcs, rxDcs;
};
const FormCase kForms[] = {
    {"Location,Frequency,Tone,rToneFreq\n1,28.3,TSQL,127.3\n", 1, 1, 18, 18, 0, 0},
    {"Location,Frequency,Tone,cToneFreq\n1,28.3,TSQL,127.30\n", 1, 1, 18, 18, 0, 0},
    {"\xEF\xBB\xBFlocation,frequency,tone,rtonefreq,ctonefreq\r\n1,28.3,TSQL,67.0,127.3\r\n", 1, 1,
     18, 18, 0, 0},
    {"Location,Frequency,Tone,RxDtcsCode\n1,28.3,DTCS,23\n", 2, 2, 0, 0, 0, 0},
    {"Location,Frequency,Tone,DtcsCode,RxDtcsCode\n1,28.3,DTCS,025,754\n", 2, 2, 0, 0, 1, 1},
    {"Location,Frequency,Tone,rToneFreq,CrossMode\n1,28.3,Cross,127.3,Tone->\n", 1, 0, 18, 0, 0, 0},
    {"Location,Frequency,Tone,DtcsCode,CrossMode\n1,28.3,Cross,025,->DTCS\n", 0, 2, 0, 0, 1, 1},
    {"Location,Frequency,Tone,rToneFreq,CrossMode\n1,28.3,Cross,127.3,->Tone\n", 0, 1, 18, 18, 0,
     0},
};

TEST(CsvImport, EveryFormOfTheSameSquelchReadsAlike) {
    for (const FormCase& f : kForms) {
        SCOPED_TRACE(f.csv);
        Codeplug cp;
        const CsvImportReport r = ImportChannelsCsv(cp, ParseChannelsCsv(f.csv), {1, 2});
        ASSERT_EQ(r.imported, 1) << (r.skipped.isEmpty() ? "" : r.skipped[0].reason.toStdString());
        const ChannelRec& c = cp.ChInfo(1, 1, 2);
        EXPECT_EQ(
            std::tuple(c.TxCdtType, c.RxCdtType, c.TxCtcIdx, c.RxCtcIdx, c.TxDcsIdx, c.RxDcsIdx),
            std::tuple(f.txType, f.rxType, f.txCtc, f.rxCtc, f.txDcs, f.rxDcs));
    }
}

TEST(CsvImport, PlacementByColumnsOrByTarget) {
    const char csv[] =
        "Location,Frequency,Band,Group,Channel\n"
        "1,27.125,CB,5,12\n"
        "2,27.135,cb,5,4\n"
        "3,28.5,HF,2,40\n"
        "4,28.5,HF,13,1\n";
    Codeplug cp;
    // CB group 5 is empty and out of use, with a work channel that does not exist.
    cp.RadioSet.Opt.GroupValid[0][5] = 0;
    cp.RadioSet.Opt.GroupWorkCh[0][5] = 7;
    CsvImportReport r = ImportChannelsCsv(cp, ParseChannelsCsv(csv), {});
    EXPECT_EQ(r.imported, 3);
    EXPECT_TRUE(Reason(r, 5).contains("Group '13'"));
    ASSERT_EQ(cp.count(0, 5), 2);
    EXPECT_EQ(cp.ChInfo(0, 1, 5).ChNo, 12);  // file order is list order
    EXPECT_EQ(cp.ChInfo(0, 2, 5).ChNo, 4);
    EXPECT_EQ(cp.RadioSet.Opt.GroupValid[0][5], 1);    // a group that got channels is in use
    EXPECT_EQ(cp.RadioSet.Opt.GroupWorkCh[0][5], 12);  // the earliest-created channel
    EXPECT_TRUE(Find(cp, {1, 2, 40}));

    // A target mode with Band columns admits only that mode's rows; nothing else changes.
    Codeplug hfOnly;
    r = ImportChannelsCsv(hfOnly, ParseChannelsCsv(csv), {1, 0});
    EXPECT_EQ(r.imported, 1);
    EXPECT_TRUE(Reason(r, 2).contains("not the chosen HF"));
    EXPECT_EQ(hfOnly.count(0, 5), 0);

    // Without place columns: Location 1..40 is the number, anything else the lowest free one;
    // a full group takes nothing more.
    Codeplug full;
    full.RadioSet.ChCount[1][3] = kSlots;
    for (int s = 1; s <= kSlots; ++s) {
        full.ChInfo(1, s, 3).ChNo = Int(s);
        full.ChInfo(1, s, 3).RxFre = "28500000";
    }
    const Codeplug fullBefore = full;
    r = ImportChannelsCsv(full, ParseChannelsCsv("Location,Frequency\n41,28.6\n"), {1, 3});
    EXPECT_EQ(r.imported, 0);
    EXPECT_TRUE(Reason(r, 2).contains("no free channel"));
    EXPECT_EQ(Channels(full), Channels(fullBefore));  // cp is untouched when nothing imports

    Codeplug two;
    r = ImportChannelsCsv(two, ParseChannelsCsv("Location,Frequency\n41,28.6\n2,28.7\n0,28.8\n"),
                          {1, 3});
    EXPECT_EQ(r.imported, 3);
    EXPECT_EQ(two.ChInfo(1, 1, 3).ChNo, 1);  // 41 -> lowest free, 2 stays named
    EXPECT_EQ(two.ChInfo(1, 2, 3).ChNo, 2);
    EXPECT_EQ(two.ChInfo(1, 3, 3).ChNo, 3);
}

TEST(CsvImport, UnreadableFilesAreRefusedWhole) {
    EXPECT_FALSE(ParseChannelsCsv("Location,Frequency\n1,\"28.3\n").error.isEmpty());
    EXPECT_FALSE(ParseChannelsCsv("").error.isEmpty());
    EXPECT_TRUE(ParseChannelsCsv("Name,Comment\nx,y\n").error.contains("Frequency"));
    const CsvTable t = ParseChannelsCsv("Location,Name,Frequency\n\n1,\"a \"\"b\"\"\nc\",28.3\n");
    ASSERT_TRUE(t.error.isEmpty());
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows[0].line, 3);
    EXPECT_EQ(t.rows[0].fields.value(1), "a \"b\"\nc");
}

}  // namespace
