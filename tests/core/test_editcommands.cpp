// The document commands: each makes exactly its change, undo puts exactly the state before back
// and redo the state after, and each announces what it changed, on every one of the three.
#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/doccontent.h"
#include "model/chlist.h"
#include "model/defaults.h"
#include "model/fieldtable.h"
#include "model/frequency.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace zelt {
namespace {

// Mode indices as the tests pass them to ChInfo, ChCount, GroupValid and SetWorkModeCommand: mode
// 0 gives the CB range and mode 1 the HF range, whose low edge is 28.0.
constexpr int CB = 0;
constexpr int HF = 1;

// Every signal of the notifier, as text.
class SignalLog {
  public:
    // One entry per emitted signal, in emission order; the tests compare the whole list, so both
    // the order and the number of announcements matter.
    QStringList calls;
    // Each lambda captures this, so the log must not outlive its connections; the edit test
    // disconnects everything from the notifier before the next case creates a new log.
    explicit SignalLog(DocNotifier& n) {
        // Channel entries name the channel by mode, group and channel number (not slot) plus the
        // field, e.g. "channel 0/2/9 RxFre".
        QObject::connect(&n, &DocNotifier::channelChanged, [this](const ChannelRef& ch, ChField f) {
            calls << QStringLiteral("channel %1/%2/%3 %4")
                         .arg(ch.mode)
                         .arg(ch.group)
                         .arg(ch.number)
                         .arg(QLatin1String(ChFieldName(f)));
        });
        QObject::connect(&n, &DocNotifier::groupChannelsChanged, [this](int m, int g) {
            calls << QStringLiteral("channels %1/%2").arg(m).arg(g);
        });
        QObject::connect(&n, &DocNotifier::groupSettingsChanged, [this](int m, int g) {
            calls << QStringLiteral("group %1/%2").arg(m).arg(g);
        });
        QObject::connect(&n, &DocNotifier::workModeChanged,
                         [this](int m) { calls << QStringLiteral("mode %1").arg(m); });
        QObject::connect(&n, &DocNotifier::optionsChanged,
                         [this] { calls << QStringLiteral("options"); });
        QObject::connect(&n, &DocNotifier::toneChanged,
                         [this](int t) { calls << QStringLiteral("tone %1").arg(t); });
        QObject::connect(&n, &DocNotifier::weatherChannelChanged,
                         [this](int k) { calls << QStringLiteral("weather %1").arg(k); });
        QObject::connect(&n, &DocNotifier::contentReloaded,
                         [this] { calls << QStringLiteral("reloaded"); });
    }
};

// Starts from the built-in defaults on the CB range, then reshapes group 2, group 7 and the tone
// and weather settings so every command below has something to change and something to refuse.
class EditCommandsTest : public ::testing::Test {
  protected:
    EditCommandsTest() {
        app.prompter = &prompter;
        // A fixed date string keeps the filled identity block the same on every run.
        FillBuiltInDefaults(app.doc.cp, QStringLiteral("20240101"));
        Codeplug& cp = app.doc.cp;
        cp.SetBandRange(CB);
        // CB group 2: channels 5, 2, 9 in that slot order; channel 2 with attributes.
        cp.RadioSet.ChCount[CB][2] = 0;
        // Channels are appended, so slot 1 holds channel 5, slot 2 channel 2 and slot 3 channel 9;
        // cases that read ChInfo by slot (channel 9 at slot 3, channel 2 at slot 2) rely on this
        // order.
        for (int n : {5, 2, 9}) AddChInfo(cp, n, CB, 2, QStringLiteral("27.%1").arg(n));
        cp.ChInfo(CB, 2, 2).RbTone = 3;
        cp.RadioSet.Opt.GroupValid[CB][2] = 1;
        // The work channel is channel 5, the one the delete case removes, so that case checks that
        // the work channel moves.
        cp.RadioSet.Opt.GroupWorkCh[CB][2] = 5;
        // CB group 7 out of use and empty.
        cp.RadioSet.ChCount[CB][7] = 0;
        cp.RadioSet.Opt.GroupValid[CB][7] = 0;
        // Tone 3 defined and named by channel 2 and by the public setting; tone 4 defined too.
        for (int t : {3, 4}) {
            cp.RadioSet.RBTone[t].RepeatCount = 1;
            cp.RadioSet.RBTone[t].Step[1].TimeCode = 5;
        }
        // With channel 2's RbTone of 3, this is the second use of tone 3 that switching the tone
        // off must clear.
        cp.RadioSet.Opt.PublicRogerTone = 3;
        cp.RadioSet.TVCh[4] = TVChannelRec{1, 162.55, 0, 1};
        cp.RadioSet.Opt.CurWeatherCh = 3;  // channel 4
    }
    int lang() const { return 1; }

    test::ScriptedPrompter prompter;
    AppState app;
    // Declared after app so that app.doc exists when the history is constructed with a reference
    // to it.
    EditHistory history{app.doc};
};

TEST_F(EditCommandsTest, EachCommandUndoesAndRedoesExactlyItsChangeAndAnnouncesIt) {
    Document& doc = app.doc;
    // Lists channel numbers in slot order, from slot 1 to the group's count.
    const auto group = [&](int m, int g) {
        QList<int> out;
        for (int s = 1; s <= doc.cp.count(m, g); ++s) out << doc.cp.ChInfo(m, s, g).ChNo;
        return out;
    };
    struct Case {
        const char* name;
        std::function<DocCommand*()> make;
        std::function<bool()> changed;  // the change is in place
        QStringList signals;            // announced on redo and redo again
        QStringList undoSignals = {};   // announced on undo, when not the same
    };
    // Each case states its command, a check that the change is in place, and the signals expected
    // on each of redo, undo and redo.
    const QList<Case> cases = {
        {"channel attribute",
         [&] {
             return new SetChannelFieldCommand(doc, {CB, 2, 2}, ChField::BusyOn, 1);
         },
         [&] { return doc.cp.ChInfo(CB, 2, 2).BusyOn == 1; },
         {"channel 0/2/2 BusyOn"}},
        {"frequency",
         [&] {
             // The text "27.30500" is expected to be stored as the eight bytes "2730500 ": the
             // point removed and a space appended.
             return new SetChannelFrequencyCommand(doc, {CB, 2, 9}, "27.30500");
         },
         [&] { return doc.cp.ChInfo(CB, 3, 2).RxFre.bytes() == QByteArray("2730500 "); },
         {"channel 0/2/9 RxFre"}},
        {"add",
         [&] {
             // Channel 12 is new to group 2 and lands after the last slot.
             return new AddChannelCommand(doc, {CB, 2, 12}, "27.40500");
         },
         [&] {
             return group(CB, 2) == QList<int>{5, 2, 9, 12};
         },
         {"channels 0/2", "group 0/2"}},
        {"delete",
         [&] {
             return new DeleteChannelCommand(doc, {CB, 2, 5});
         },
         // The work channel follows: the earliest-created channel left.
         [&] {
             return group(CB, 2) == QList<int>{2, 9} && doc.cp.RadioSet.Opt.GroupWorkCh[CB][2] == 2;
         },
         {"channels 0/2", "group 0/2"}},
        {"group into use",
         [&] { return new SetGroupInUseCommand(doc, CB, 7, true); },
         [&] {
             // Taking an empty group into use gives it one channel, numbered 1, on the default
             // frequency for group 7, and makes it the work channel.
             return group(CB, 7) == QList<int>{1} &&
                    doc.cp.ChInfo(CB, 1, 7).RxFre == FreStrToSave(DefaultGroupFre(7)) &&
                    doc.cp.RadioSet.Opt.GroupWorkCh[CB][7] == 1;
         },
         {"channels 0/7", "group 0/7"}},
        {"work channel",
         [&] { return new SetWorkChannelCommand(doc, CB, 2, 9); },
         [&] { return doc.cp.RadioSet.Opt.GroupWorkCh[CB][2] == 9; },
         {"group 0/2"}},
        {"work mode",
         [&] { return new SetWorkModeCommand(doc, HF, [] { return 1; }); },
         [&] { return doc.cp.RadioSet.WorkMode == HF && doc.cp.BandLowFre == 28.0; },
         {"mode 1"},
         {"mode 0"}},
        {"option",
         [&] {
             // Each pair is an accessor returning a reference into the radio settings and the
             // value to write there; here two options change in one command and are announced
             // once.
             return new SetSettingsCommand(
                 doc, EditKind::OptionFeatures, EditPlace{},
                 {{[](RadioSetRec& r) -> Int& { return r.Opt.MonLevel; }, 4},
                  {[](RadioSetRec& r) -> Int& { return r.Opt.TotTime; }, 7}});
         },
         [&] { return doc.cp.RadioSet.Opt.MonLevel == 4 && doc.cp.RadioSet.Opt.TotTime == 7; },
         {"options"}},
        {"tone step",
         [&] {
             RBToneRec t = doc.cp.RadioSet.RBTone[4];
             t.Step[2].FreCode = 99;
             // Tone 4 is copied whole and only one step is changed before it is handed back to the
             // command.
             return new SetToneCommand(doc, 4, t, 2);
         },
         [&] { return doc.cp.RadioSet.RBTone[4].Step[2].FreCode == 99; },
         {"tone 4"}},
        {"tone off clears its use",
         [&] {
             RBToneRec t = doc.cp.RadioSet.RBTone[3];
             t.RepeatCount = 0;
             // Switching tone 3 off also clears its two uses, so three signals follow: the tone,
             // channel 2's RbTone field and the options.
             return new SetToneCommand(doc, 3, t, 0);
         },
         [&] {
             return doc.cp.RadioSet.RBTone[3].RepeatCount == 0 &&
                    doc.cp.ChInfo(CB, 2, 2).RbTone == 0 && doc.cp.RadioSet.Opt.PublicRogerTone == 0;
         },
         {"tone 3", "channel 0/2/2 RbTone", "options"}},
        {"weather frequency",
         [&] { return SetWeatherChannelCommand::frequency(doc, 9, "150.5"); },
         [&] { return doc.cp.RadioSet.TVCh[9].Valid == 1 && doc.cp.RadioSet.TVCh[9].Fre == 150.5; },
         {"weather 9"}},
        {"current weather channel deleted",
         [&] { return SetWeatherChannelCommand::frequency(doc, 4, QString()); },
         [&] {
             return doc.cp.RadioSet.TVCh[4].Valid != 1 && doc.cp.RadioSet.Opt.CurWeatherCh != 3;
         },
         {"weather 4", "options"}},
        {"import",
         [&] {
             // The lambda edits a codeplug wholesale, and the change is announced only as a
             // reload, not per channel.
             return new ReplaceChannelsCommand(doc, EditKind::ImportChannels, [](Codeplug& cp) {
                 cp.ChInfo(HF, 1, 3).BusyOn = 1;
                 cp.ChInfo(CB, 1, 2).HiCutOn = 1;
             });
         },
         [&] {
             return doc.cp.ChInfo(HF, 1, 3).BusyOn == 1 && doc.cp.ChInfo(CB, 1, 2).HiCutOn == 1;
         },
         {"reloaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before make() so the assertion below can show that constructing a command leaves
        // the document untouched.
        const DocContent before = DocContent::of(doc.cp);
        DocCommand* command = c.make();
        // Making a command changes nothing yet.
        ASSERT_TRUE(SameContent(before, doc.cp));
        SignalLog log(app.notifier);
        // Pushing applies the command, so the change is checked right after without a separate
        // redo.
        ASSERT_TRUE(history.push(command));
        EXPECT_TRUE(c.changed());
        const DocContent after = DocContent::of(doc.cp);
        history.undo();
        EXPECT_TRUE(SameContent(before, doc.cp));
        history.redo();
        EXPECT_TRUE(SameContent(after, doc.cp));
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(log.calls,
                  c.signals + (c.undoSignals.isEmpty() ? c.signals : c.undoSignals) + c.signals);
        // Undoing again returns the document to the fixture state, so the next case starts from
        // the same content.
        history.undo();
        ASSERT_TRUE(SameContent(before, doc.cp));
        // Drops every connection, including the ones this case's log made, before that log goes
        // out of scope.
        QObject::disconnect(&app.notifier, nullptr, nullptr, nullptr);
    }
}

// Commands a rule refuses, or that would change nothing, are dropped: no step, no change.
TEST_F(EditCommandsTest, RefusedOrUnchangedEditsRecordNothing) {
    Document& doc = app.doc;
    Codeplug& cp = doc.cp;
    // Only group 2 in use in CB: it stays in use.
    for (int g = 1; g <= kGroups; ++g) cp.RadioSet.Opt.GroupValid[CB][g] = g == 2 ? 1 : 0;
    // Only tone 4 defined: it stays defined.
    for (int t = 1; t <= kRogerTones; ++t)
        if (t != 4) cp.RadioSet.RBTone[t].RepeatCount = 0;
    RBToneRec silent = cp.RadioSet.RBTone[4];
    silent.RepeatCount = 0;
    // Each command is either refused by a rule or would leave the document as it is: "27.90000" is
    // channel 9's existing "27.9", channel 3 is not in group 2, channel 5 already exists, CB is
    // already the work mode, and 120 is outside the weather band.
    const QList<std::pair<const char*, DocCommand*>> cases = {
        {"last group in use", new SetGroupInUseCommand(doc, CB, 2, false)},
        {"last tone defined", new SetToneCommand(doc, 4, silent, 1)},
        {"same attribute", new SetChannelFieldCommand(doc, {CB, 2, 2}, ChField::RbTone, 3)},
        {"same frequency", new SetChannelFrequencyCommand(doc, {CB, 2, 9}, "27.90000")},
        {"no such channel", new SetChannelFieldCommand(doc, {CB, 2, 3}, ChField::BusyOn, 1)},
        {"row of a channel", new AddChannelCommand(doc, {CB, 2, 5}, "27.5")},
        {"same mode", new SetWorkModeCommand(doc, CB, nullptr)},
        {"weather out of band", SetWeatherChannelCommand::frequency(doc, 9, "120")},
    };
    const DocContent before = DocContent::of(cp);
    for (const auto& [name, command] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(history.push(command));
        EXPECT_TRUE(SameContent(before, cp));
        // The stack stays empty case after case, since none of these pushes is recorded.
        EXPECT_EQ(history.stack().count(), 0);
    }
}

TEST_F(EditCommandsTest, UndoAndRedoSayWhichCommandAndClearOnAReplacedDocument) {
    const DocCommand* undone = nullptr;
    const DocCommand* redone = nullptr;
    QObject::connect(&history, &EditHistory::undone, [&](const DocCommand& c) { undone = &c; });
    QObject::connect(&history, &EditHistory::redone, [&](const DocCommand& c) { redone = &c; });
    history.push(new SetChannelFieldCommand(app.doc, {CB, 2, 9}, ChField::RxCtcIdx, 12));
    const DocCommand* pushed = history.undoCommand();
    ASSERT_TRUE(pushed);
    // The name is given per language index: 1 yields the English text and 2 the Chinese text.
    EXPECT_EQ(pushed->name(1), QStringLiteral("RXCDT of CB group L-B channel 9"));
    EXPECT_EQ(pushed->name(2), QStringLiteral("CB 组 L-B 信道 9 的RXCDT"));
    EXPECT_EQ(pushed->place().channel, (ChannelRef{CB, 2, 9}));
    // The place reports the field as the integer value of the ChField member.
    EXPECT_EQ(pushed->place().field, int(ChField::RxCtcIdx));
    history.undo();
    EXPECT_EQ(undone, pushed);
    EXPECT_EQ(history.redoCommand(), pushed);
    history.redo();
    EXPECT_EQ(redone, pushed);
    // Replacing the document clears the history, so no command from the old document can be undone
    // on the new one.
    Q_EMIT app.notifier.documentReplaced();
    EXPECT_EQ(history.stack().count(), 0);
}

}  // namespace
}  // namespace zelt
