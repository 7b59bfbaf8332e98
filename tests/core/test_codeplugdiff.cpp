// The codeplug diff: one line per difference, in the words the windows use.
#include "editors/codeplugdiff.h"
#include "model/codeplug.h"
#include "test_cli_support.h"

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

Codeplug Sample() {
    ScriptedPrompter prompter;
    AppState app;
    StartUp(app, prompter);
    FillSample(app.doc.cp);
    return app.doc.cp;
}

TEST(CodeplugDiff, EqualCodeplugsGiveNoLines) {
    const Codeplug a = Sample();
    Codeplug b = a;
    // Leftovers above a group's count and in a weather channel not in use mean nothing.
    b.ChInfo(0, 5, 2).RxFre = "27555000";
    b.RadioSet.TVCh[20].Fre = 150.0;
    EXPECT_TRUE(DiffCodeplugs(a, b).isEmpty()) << DiffCodeplugs(a, b).join('\n').toStdString();
}

struct DiffCase {
    const char* name;
    void (*edit)(Codeplug&);
    QStringList lines;
};

const DiffCase kCases[] = {
    {"frequency",
     [](Codeplug& cp) { cp.ChInfo(1, 2, 1).RxFre = "28310000"; },
     {"HF group 1 channel 2: frequency 28.01021 -> 28.31000"}},
    {"sixth_decimal",
     [](Codeplug& cp) { cp.ChInfo(1, 2, 1).RxFre = "28010211"; },
     {"HF group 1 channel 2: frequency 28.010215 -> 28.010211"}},
    {"same_value_other_text", [](Codeplug& cp) { cp.ChInfo(0, 1, 2).RxFre = "2802010 "; }, {}},
    {"option",
     [](Codeplug& cp) { cp.RadioSet.VoxLevel = 1; },
     {"Option Features: Vox Level 3 -> 1"}},
    {"option_out_of_list",
     [](Codeplug& cp) { cp.RadioSet.Opt.TotTime = 25; },
     {"Option Features: TOT 120s -> OFF"}},
    {"weather_removed",
     [](Codeplug& cp) { cp.RadioSet.TVCh[3].Valid = 0; },
     {"Weather channel 3: removed"}},
    {"weather_width",
     [](Codeplug& cp) { cp.RadioSet.TVCh[1].Wide = 0; },
     {"Weather channel 1: W/N Wide -> Narrow"}},
    {"channel_removed",
     [](Codeplug& cp) {
         cp.ChInfo(0, 1, 2) = cp.ChInfo(0, 2, 2);
         cp.RadioSet.ChCount[0][2] = 1;
     },
     {"CB group 2 channel 1: removed"}},
    {"channel_added",
     [](Codeplug& cp) {
         cp.RadioSet.ChCount[1][6] = 2;
         cp.ChInfo(1, 2, 6) = ChannelRec{3, 1, "29200000", "29200000"};
     },
     {"HF group 6 channel 3: added 29.20000"}},
    {"squelch",
     [](Codeplug& cp) {
         ChannelRec& c = cp.ChInfo(0, 1, 2);
         c.RxCdtType = 1;
         c.RxCtcIdx = 7;
         c.RxDcsIdx = 0;
     },
     {"CB group 2 channel 1: RXCDT Off -> CTC 88.5",
      "CB group 2 channel 1: RXCDT DCS D255N -> D023N (not in use)"}},
    {"order",
     [](Codeplug& cp) { std::swap(cp.ChInfo(0, 1, 2), cp.ChInfo(0, 2, 2)); },
     {"CB group 2: channel order 1, 2 -> 2, 1"}},
    {"group_and_tone",
     [](Codeplug& cp) {
         cp.RadioSet.Opt.GroupValid[1][7] = 0;
         cp.RadioSet.RBTone[7].Step[1].FreCode = 100;
     },
     {"HF group 7: Group Valid ON -> OFF", "Roger Beep 7: First Tone Frequency[Hz] 1410 -> 1000"}},
};

class CodeplugDiffCase : public ::testing::TestWithParam<DiffCase> {};

TEST_P(CodeplugDiffCase, NamesThePlaceAndBothValues) {
    const Codeplug a = Sample();
    Codeplug b = a;
    GetParam().edit(b);
    EXPECT_EQ(DiffCodeplugs(a, b), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Diff, CodeplugDiffCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

RadioImage Packed(Codeplug cp) {
    RadioImage image;
    ClearImage(image);
    PackImage(cp, image);
    return image;
}

// A radio compared with the document it was written with shows nothing, though some values do
// not survive the trip (an empty group's work channel 0 comes back as 1, an empty group switched
// on comes back off); what differs in the radio shows with the document's value first.
TEST(CodeplugDiff, ARadioComparesWithTheDocumentAsWrittenToIt) {
    Codeplug doc = Sample();
    ASSERT_EQ(doc.count(0, 3), 0);
    ASSERT_EQ(doc.RadioSet.Opt.GroupWorkCh[0][3], 0);
    doc.RadioSet.Opt.GroupValid[0][3] = 1;
    EXPECT_TRUE(DiffWithRadioImage(doc, Packed(doc)).isEmpty())
        << DiffWithRadioImage(doc, Packed(doc)).join('\n').toStdString();

    Codeplug inRadio = doc;
    inRadio.RadioSet.VoxLevel = 1;
    inRadio.RadioSet.TVCh[3].Valid = 0;
    EXPECT_EQ(DiffWithRadioImage(doc, Packed(inRadio)),
              QStringList({"Weather channel 3: 144.75000 Narrow -> none",
                           "Option Features: Vox Level 3 -> 1"}));
}

// Neither side of a comparison is older: a channel or weather channel only one side has is
// listed with its value against "none", in either direction; diff keeps its words.
TEST(CodeplugDiff, AComparisonListsWhatOnlyOneSideHasWithItsValue) {
    Codeplug doc = Sample();
    const int last = doc.count(1, 1);
    ASSERT_GE(last, 2);
    doc.ChInfo(1, last, 1).RxFre = QStringLiteral("28555000");
    Codeplug fewer = doc;
    fewer.RadioSet.ChCount[1][1] = Int(last - 1);
    const QString place =
        QStringLiteral("HF group 1 channel %1: ").arg(int(doc.ChInfo(1, last, 1).ChNo));
    EXPECT_EQ(DiffCodeplugs(doc, fewer, OneSided::Values),
              QStringList({place + "28.55500 -> none"}));
    EXPECT_EQ(DiffCodeplugs(fewer, doc, OneSided::Values),
              QStringList({place + "none -> 28.55500"}));
    EXPECT_EQ(DiffCodeplugs(doc, fewer), QStringList({place + "removed"}));
    EXPECT_EQ(DiffCodeplugs(fewer, doc), QStringList({place + "added 28.55500"}));
}

}  // namespace
