// Channel list rules: appending, removing and changing channels through an entered frequency,
// the last-channel rule and the upkeep of each group's work channel.
#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/launcher.h"
#include "files/datafile.h"
#include "model/chlist.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zelt {
namespace {

// Records what the document announces to an open channel window.
class RecordingView {
  public:
    QStringList calls;
    void follow(DocNotifier& n) {
        links = {
            QObject::connect(&n, &DocNotifier::channelChanged,
                             [this](const ChannelRef& ch, ChField) {
                                 calls << QStringLiteral("row %1").arg(ch.number);
                             }),
            QObject::connect(&n, &DocNotifier::groupSettingsChanged,
                             [this] { calls << QStringLiteral("workch"); }),
            QObject::connect(&n, &DocNotifier::groupChannelsChanged,
                             [this] { calls << QStringLiteral("grid"); }),
        };
    }
    void stop() {
        for (const QMetaObject::Connection& c : links) QObject::disconnect(c);
        links.clear();
    }

  private:
    QList<QMetaObject::Connection> links;
};

constexpr int CB = 0;

class ChListTest : public ::testing::Test {
  protected:
    ChListTest() {
        app.prompter = &prompter;
        app.doc.cp.RadioSet.WorkMode = CB;
        app.doc.cp.SetBandRange(CB);
        for (int g = 1; g <= kGroups; ++g) valid(CB, g) = 0;
    }
    // Gives a group the channel numbers in creation order and marks it in use.
    void setGroup(int mode, int group, std::initializer_list<int> numbers) {
        app.doc.cp.RadioSet.ChCount[mode][group] = 0;
        for (int n : numbers) AddChInfo(app.doc.cp, n, mode, group, QStringLiteral("27.%1").arg(n));
        valid(mode, group) = 1;
    }
    void show(int group) { shown = group; }
    // A frequency typed into a row of the shown group.
    void SetChFre(int chNo, const QString& text) {
        EnterChannelFrequency(history, app.user(), ChannelRef{CB, shown, chNo}, text);
    }
    Int& valid(int mode, int group) { return app.doc.cp.RadioSet.Opt.GroupValid[mode][group]; }
    Int& workCh(int group) { return app.doc.cp.RadioSet.Opt.GroupWorkCh[CB][group]; }
    const ChannelRec& at(int group, int slot) { return app.doc.cp.ChInfo(CB, slot, group); }
    QList<int> numbers(int group) {
        QList<int> out;
        for (int s = 1; s <= app.doc.cp.count(CB, group); ++s) out << at(group, s).ChNo;
        return out;
    }

    test::ScriptedPrompter prompter;
    AppState app;
    EditHistory history{app.doc};
    RecordingView view;
    int shown = 1;
};

TEST_F(ChListTest, TypingIntoAnEmptyRowAppendsTheChannel) {
    setGroup(CB, 1, {1, 2});
    show(1);
    workCh(1) = 2;
    view.follow(app.notifier);
    SetChFre(5, QStringLiteral("27.125"));

    EXPECT_EQ(numbers(1), (QList<int>{1, 2, 5}));
    const ChannelRec& ch = at(1, 3);
    EXPECT_EQ(ch.ChValid, 1);
    EXPECT_EQ(ch.RxFre.bytes(), QByteArray("2712500 "));
    EXPECT_EQ(ch.TxFre.bytes(), QByteArray("2712500 "));
    for (Int v : {ch.RxCtcIdx, ch.TxCtcIdx, ch.RxDcsIdx, ch.TxDcsIdx, ch.PublicOn, ch.BusyOn,
                  ch.HiCutOn, ch.RepShift, ch.RxCdtType, ch.TxCdtType, ch.RbTone})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(workCh(1), 2);
    // The group's list, then its work channel.
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("grid"), QStringLiteral("workch")}));
}

TEST_F(ChListTest, ClearingMovesLaterChannelsDownAndFixesTheWorkChannel) {
    setGroup(CB, 1, {3, 1, 2});  // creation order, not number order
    show(1);
    workCh(1) = 1;
    const ChannelRec oldLast = at(1, 3);
    SetChFre(1, QString());

    EXPECT_EQ(numbers(1), (QList<int>{3, 2}));
    EXPECT_EQ(at(1, 3).ChNo, oldLast.ChNo);  // the old last slot is left as it was
    // The earliest-created channel takes over, not the lowest number.
    EXPECT_EQ(workCh(1), 3);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ChListTest, ChangingAFrequencyKeepsPositionSettingsAndTxFre) {
    setGroup(CB, 1, {4, 7});
    show(1);
    app.doc.cp.ChInfo(CB, 2, 1).BusyOn = 1;
    app.doc.cp.ChInfo(CB, 2, 1).RbTone = 3;
    SetChFre(7, QStringLiteral("28.5"));
    EXPECT_EQ(numbers(1), (QList<int>{4, 7}));
    EXPECT_EQ(at(1, 2).RxFre.bytes(), QByteArray("2850000 "));
    EXPECT_EQ(at(1, 2).TxFre.bytes(), QByteArray("277     "));
    EXPECT_EQ(at(1, 2).BusyOn, 1);
    EXPECT_EQ(at(1, 2).RbTone, 3);
}

// A typo never costs a channel: the entry is refused and the record stays as it was.
TEST_F(ChListTest, RejectedEntryWarnsAndKeepsTheChannel) {
    setGroup(CB, 1, {1, 2});
    show(1);
    workCh(1) = 2;
    ChannelRec& two = app.doc.cp.ChInfo(CB, 2, 1);
    two.BusyOn = 1;
    two.RbTone = 3;
    two.RxCtcIdx = 7;
    const QByteArray before = EncodeChannel(two);
    view.follow(app.notifier);
    for (const char* typo : {"31", "2.83", "27..1", "."}) {
        SCOPED_TRACE(typo);
        prompter.clear();
        view.calls.clear();
        SetChFre(2, QString::fromLatin1(typo));
        EXPECT_EQ(
            prompter.texts(),
            QStringList{QStringLiteral("Frequency is out of range.\n24.7150 \u2013 30.1050 MHz")});
        EXPECT_EQ(numbers(1), (QList<int>{1, 2}));
        EXPECT_EQ(EncodeChannel(app.doc.cp.ChInfo(CB, 2, 1)), before);
        EXPECT_EQ(workCh(1), 2);
        EXPECT_EQ(view.calls, QStringList{"row 2"});  // the row shows the channel again
    }
    SetChFre(9,
             QStringLiteral("."));  // rejected entry on an empty row creates nothing
    EXPECT_EQ(numbers(1), (QList<int>{1, 2}));
}

// Clearing the only channel of group 2: allowed while another group in use keeps a regular
// channel, and the group then goes out of use.
TEST_F(ChListTest, LastChannelRule) {
    struct Case {
        const char* name;
        std::initializer_list<int> otherGroup;  // channels of group 1
        Int otherValid;
        bool removed;
    };
    const Case cases[] = {
        {"other valid group with channels", {1, 2}, 1, true},
        {"channel 40 in the other group counts", {40}, 1, true},
        {"other group not in use", {1, 2}, 0, false},
        {"only channels above 40 elsewhere", {41}, 1, false},
        {"no other channels at all", {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setGroup(CB, 1, c.otherGroup);
        valid(CB, 1) = c.otherValid;
        setGroup(CB, 2, {6});
        workCh(2) = 6;
        show(2);
        view.calls.clear();
        view.follow(app.notifier);
        SetChFre(6, QString());
        view.stop();
        EXPECT_EQ(numbers(2).isEmpty(), c.removed);
        EXPECT_EQ(valid(CB, 2), c.removed ? 0 : 1);
        EXPECT_EQ(workCh(2), c.removed ? 0 : 6);
        EXPECT_TRUE(prompter.shown.isEmpty());
        // Redrawn either way: the group's list after a deletion, the row after a refusal.
        EXPECT_EQ(view.calls.value(0),
                  c.removed ? QStringLiteral("grid") : QStringLiteral("row 6"));
    }
}

TEST_F(ChListTest, WorkChannelFallbackStaysInItsClass) {
    setGroup(CB, 1, {3, 41, 50, 2});
    workCh(1) = 50;
    EXPECT_EQ(FixWorkCh(app.doc.cp, CB, 1), 50);
    workCh(1) = 45;
    EXPECT_EQ(FixWorkCh(app.doc.cp, CB, 1), 41);
    workCh(1) = 0;  // 0 counts as regular
    EXPECT_EQ(FixWorkCh(app.doc.cp, CB, 1), 3);
    setGroup(CB, 1, {41});
    EXPECT_EQ(FixWorkCh(app.doc.cp, CB, 1), 0);
    EXPECT_EQ(CountGroupCh(app.doc.cp, CB, 1), 0);
}

TEST_F(ChListTest, FullGroupRefusesAnAppend) {
    setGroup(CB, 1, {});
    for (int n = 1; n <= 40; ++n) AddChInfo(app.doc.cp, n, CB, 1, QStringLiteral("27.0"));
    const ChannelRec last = at(1, 40);
    EXPECT_FALSE(AddChInfo(app.doc.cp, 41, CB, 1, QStringLiteral("28.0")));
    EXPECT_EQ(app.doc.cp.RadioSet.ChCount[CB][1], 40);
    EXPECT_EQ(at(1, 40).ChNo, last.ChNo);
    EXPECT_EQ(at(1, 40).RxFre, last.RxFre);
}

// A reference outside the table (a damaged mode or group) changes nothing and records nothing.
TEST_F(ChListTest, DamagedModeOrGroupChangesNothing) {
    setGroup(CB, 1, {1});
    for (const ChannelRef& ch :
         {ChannelRef{5, 1, 2}, ChannelRef{CB, 13, 2}, ChannelRef{CB, 0, 2}}) {
        EnterChannelFrequency(history, app.user(), ch, QStringLiteral("27.5"));
        EXPECT_EQ(numbers(1), QList<int>{1});
        EXPECT_EQ(history.stack().count(), 0);
    }
}

}  // namespace
}  // namespace zelt
