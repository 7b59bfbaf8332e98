// Option features: list contents, how stored values are shown, the storage conventions and the
// rules of the numeric entry boxes.
#include "base/texttables.h"
#include "editors/settings/numericentry.h"
#include "editors/settings/optfeatures.h"
#include "model/codeplug.h"
#include "model/defaults.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelt {
namespace {

// Every field the option controls reach, in table order.
std::vector<int> OptionFields(Codeplug& cp) {
    std::vector<int> v;
    // Each control definition's field accessor reads its value from RadioSet. The Opt fields and
    // spares added next are also watched, so the before/after comparison catches a stray write to
    // any of them.
    for (const OptControlDef& c : OptControls()) v.push_back(c.field(cp.RadioSet));
    const OptFeatureRec& o = cp.RadioSet.Opt;
    v.insert(v.end(), {o.SwrMax, o.BattProtMin, o.BattProtMax, o.CurWeatherCh,
                       cp.RadioSet.OptSpare1, cp.RadioSet.OptSpare2});
    return v;
}

TEST(OptionLists, EntriesOfTheLists) {
    Codeplug cp;
    // 21 entries: the off text, then 30s to 600s in 30-second steps, which makes 20 more.
    const QStringList tot = OptEntries(OptList::Tot, 1, cp);
    ASSERT_EQ(tot.size(), 21);
    EXPECT_EQ(tot.first(), txt::OffOn(1, 1));
    EXPECT_EQ(tot[1], "30s");
    EXPECT_EQ(tot.last(), "600s");
    EXPECT_EQ(OptEntries(OptList::OneTo32, 1, cp).last(), "32");
    // Language index 2 gives the Chinese off and on labels.
    EXPECT_EQ(OptEntries(OptList::FinMode, 2, cp),
              QStringList({QStringLiteral("关"), "R", "T", "R & T"}));
    EXPECT_EQ(OptEntries(OptList::OffOn, 2, cp), QStringList({"关", "开"}));
    EXPECT_EQ(OptEntries(OptList::FinStep, 1, cp), QStringList({"500HZ", "5K"}));

    // "Roger" offers the defined tones only.
    cp.RadioSet.RBTone[1].RepeatCount = 1;
    // Only tones 1 and 3 have both a nonzero RepeatCount and a step with a TimeCode. Tone 4 has
    // repeats but no such step, and tone 5 has a step but 0 repeats, so the list is Off followed
    // by "1" and "3".
    cp.RadioSet.RBTone[1].Step[2].TimeCode = 5;
    cp.RadioSet.RBTone[3].RepeatCount = 2;
    cp.RadioSet.RBTone[3].Step[14].TimeCode = 1;
    cp.RadioSet.RBTone[4].RepeatCount = 1;       // no step with a length
    cp.RadioSet.RBTone[5].Step[1].TimeCode = 9;  // repeats 0 times
    EXPECT_EQ(OptEntries(OptList::Roger, 1, cp), QStringList({txt::OffOn(1, 1), "1", "3"}));
}

TEST(OptionLists, StoredValuesAreShownWithoutAnyChange) {
    const QStringList tot = OptEntries(OptList::Tot, 1, Codeplug());
    const QStringList mon = OptEntries(OptList::OneTo32, 1, Codeplug());
    const QStringList roger{"Off", "1", "3"};
    // Index shows the stored value as the position, and out-of-range values give 0. Number finds
    // the entry whose text is the stored number, so 1 gives 0 and 32 gives 31, and an absent
    // number gives 0. NumberOrOff finds 3 at position 2 and shows 0 as Off, while an absent 2
    // gives 0. An empty list gives -1.
    struct Case {
        OptKind kind;
        int stored;
        QStringList entries;
        int shown;
    } cases[] = {
        {OptKind::Index, 3, tot, 3},         {OptKind::Index, 20, tot, 20},
        {OptKind::Index, 25, tot, 0},        {OptKind::Index, -1, tot, 0},
        {OptKind::Number, 1, mon, 0},        {OptKind::Number, 32, mon, 31},
        {OptKind::Number, 0, mon, 0},        {OptKind::Number, 99, mon, 0},
        {OptKind::NumberOrOff, 3, roger, 2}, {OptKind::NumberOrOff, 0, roger, 0},
        {OptKind::NumberOrOff, 2, roger, 0}, {OptKind::Index, 0, {}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptShownIndex(c.kind, c.stored, c.entries), c.shown)
            << "stored " << c.stored << " in " << c.entries.join(',').toStdString();
    }
    // For id 300 only the stored value 1 ticks the box, and 2 does not. For 103 a stored 2 also
    // ticks it, and 0 leaves both unticked.
    EXPECT_TRUE(OptShownTick(300, 1));
    EXPECT_FALSE(OptShownTick(300, 0));
    EXPECT_FALSE(OptShownTick(300, 2));
    EXPECT_TRUE(OptShownTick(103, 2));  // SWR Protect shows odd values ticked
    EXPECT_FALSE(OptShownTick(103, 0));
}

TEST(OptionStore, EachConventionStoresItsOwnWay) {
    Codeplug cp;
    // The arguments are the id, the chosen position and its text. The id decides which of the two
    // reaches the field: the number in the text for MON, weather squelch and Roger, and the
    // position for TOT, Vox Time and Dim.
    StoreOptChoice(cp, 8, 16, "17");  // MON: the number in the entry
    EXPECT_EQ(cp.RadioSet.Opt.MonLevel, 17);
    StoreOptChoice(cp, 24, 8, "9");
    EXPECT_EQ(cp.RadioSet.Opt.WeatherSqlLevel, 9);
    StoreOptChoice(cp, 9, 4, "120s");  // TOT: the position
    EXPECT_EQ(cp.RadioSet.Opt.TotTime, 4);
    StoreOptChoice(cp, 30, 0, "1");  // Vox Time: "1" is position 0
    EXPECT_EQ(cp.RadioSet.VoxTime, 0);
    StoreOptChoice(cp, 43, 2, "3");
    EXPECT_EQ(cp.RadioSet.DimLevel, 2);
    StoreOptChoice(cp, 28, 2, "3");  // Roger: the tone number ...
    EXPECT_EQ(cp.RadioSet.Opt.PublicRogerTone, 3);
    StoreOptChoice(cp, 28, 0, "Off");  // ... and 0 for Off
    EXPECT_EQ(cp.RadioSet.Opt.PublicRogerTone, 0);
    // A tick stores 1 and a cleared box stores 0.
    StoreOptTick(cp, 103, true);
    EXPECT_EQ(cp.RadioSet.Opt.SwrProtect, 1);
    StoreOptTick(cp, 103, false);
    EXPECT_EQ(cp.RadioSet.Opt.SwrProtect, 0);
    StoreOptTick(cp, 308, true);
    EXPECT_EQ(cp.RadioSet.Opt.ShowPowerLevel, 1);
}

TEST(OptionStore, IdsWithoutAFieldChangeNothing) {
    Codeplug cp;
    // The codeplug is filled with built-in defaults before the snapshot, so the check runs on a
    // filled codeplug rather than a bare one.
    FillBuiltInDefaults(cp, "20260101");
    const std::vector<int> before = OptionFields(cp);
    // These are ids next to or between the used ones (8, 9, 24, 28, 30, 43, 103, 300, 308) and
    // beyond them, including -1.
    for (int id : {0, 1, 7, 10, 20, 22, 23, 45, 99, 100, 102, 104, 110, 309, 400, -1})
        StoreOptChoice(cp, id, 1, "1");
    for (int id : {100, 102, 104, 309}) StoreOptTick(cp, id, true);
    StoreOptTick(cp, 8, true);        // a list id is no tick box
    StoreOptChoice(cp, 300, 1, "1");  // a tick id is no list
    // Position -1 with empty text stores nothing, even for a valid list id.
    StoreOptChoice(cp, 8, -1, "");    // nothing chosen
    EXPECT_EQ(OptionFields(cp), before);
}

TEST(OptionEntryBoxes, LeaveRules) {
    // The table shows SWR kept within 1.2 to 20.0 and voltage within 9.0 to 17.0, with one decimal
    // (16 becomes "16.0", 17.04 becomes "17.0"). Text that does not parse leaves SWR at its
    // maximum and voltage at its minimum. "1e3" parses as 1000 and is clamped to both maxima.
    struct Case {
        QString typed;
        QString swr;
        QString volt;
    } cases[] = {
        {"0.5", "1.2", "9.0"},  {"1.2", "1.2", "9.0"},   {"16", "16.0", "16.0"},
        {"9.7", "9.7", "9.7"},  {"25", "20.0", "17.0"},  {"17.04", "17.0", "17.0"},
        {"", "20.0", "9.0"},    {".", "20.0", "9.0"},    {"1.2.3", "20.0", "9.0"},
        {"abc", "20.0", "9.0"}, {"1e3", "20.0", "17.0"}, {"nan", "20.0", "9.0"},
        {"inf", "20.0", "9.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwrLeaveText(c.typed), c.swr) << c.typed.toStdString();
        EXPECT_EQ(VoltageLeaveText(c.typed), c.volt) << c.typed.toStdString();
    }
    // TenthsOf turns text into whole tenths ("9.7" becomes 97). TenthsText reverses this and
    // always writes one decimal, so 5 becomes "0.5".
    EXPECT_EQ(TenthsOf("1.2"), 12);
    EXPECT_EQ(TenthsOf("20.0"), 200);
    EXPECT_EQ(TenthsOf("9.7"), 97);
    EXPECT_EQ(TenthsOf("16.0"), 160);
    EXPECT_EQ(TenthsText(97), "9.7");
    EXPECT_EQ(TenthsText(160), "16.0");
    EXPECT_EQ(TenthsText(5), "0.5");

    // The two values are swapped only when lo is above hi; equal values stay as they are.
    QString lo = "16.0", hi = "10.0";
    OrderVoltages(lo, hi);
    EXPECT_EQ(lo, "10.0");
    EXPECT_EQ(hi, "16.0");
    OrderVoltages(lo, hi);  // already in order
    EXPECT_EQ(lo, "10.0");
    lo = hi = "12.0";
    OrderVoltages(lo, hi);
    EXPECT_EQ(hi, "12.0");
}

// Digits, '.', and the control codes 1, 8, 13, 27 and 127 are allowed. Letters, signs, comma,
// space, codes 3, 22 and 24, and anything from 128 up are refused. Text like "1.2.3" can still be
// typed, so the leave rules must handle it.
TEST(NumericEntry, KeyRule) {
    for (int code : std::initializer_list<int>{'0', '5', '9', '.', 8, 13, 27, 1, 127})
        EXPECT_TRUE(NumericKeyAllowed(code)) << code;
    for (int code :
         std::initializer_list<int>{3, 22, 24, 'a', 'E', '-', '+', ',', ' ', 128, 0x4E2D})
        EXPECT_FALSE(NumericKeyAllowed(code)) << code;
}

}  // namespace
}  // namespace zelt
