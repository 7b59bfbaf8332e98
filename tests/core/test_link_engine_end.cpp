// How operations end: a write interrupted after its first block says so, closing the progress
// window during a question ends the operation once the question is answered, and starting
// another program version waits until the host lets go.
#include "test_link_fakes.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

const QString kCheck = QStringLiteral("Check Connection. Retry or Cancel?");
const QString kInterrupted = QStringLiteral(
    "The write was interrupted. The radio may now hold part of the new data: write again before "
    "you use it.");

// A write that ends without completing says that the radio may hold part of the new data,
// once its first block has gone out, and only then; the line comes last, with a warning icon.
TEST(LinkEngine, AnInterruptedWriteSaysWhatItDid) {
    struct Case {
        const char* name;
        bool write;
        std::function<void(LinkRig&)> arrange;
        std::deque<MsgAnswer> answers;
        bool blockSent;
        bool interrupted;
    };
    // The radio stops answering after the block at addr (and, when it then answers nothing
    // at all, every later frame too).
    auto stopAfter = [](int addr, bool forGood) {
        return [addr, forGood](LinkRig& rig) {
            auto stopped = std::make_shared<bool>(false);
            rig.radio.hook = [addr, forGood, stopped](const QByteArray& f, QByteArray* reply) {
                if (FrameAddr(f) == addr + 16 || (forGood && *stopped)) {
                    *stopped = true;
                    reply->clear();
                    return true;
                }
                return false;
            };
        };
    };
    const std::deque<MsgAnswer> cancel{MsgAnswer::Ok, MsgAnswer::Cancel};
    const std::deque<MsgAnswer> restart{MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Cancel};
    auto silent = [](LinkRig& rig) { rig.radio.silent = true; };
    auto otherModel = [](LinkRig& rig) { rig.radio.model = "OTHER"; };
    auto normal = [](LinkRig&) {};
    const Case cases[] = {
        {"lost after the first block", true, stopAfter(0x0000, false), cancel, true, true},
        {"lost, restarted, no handshake", true, stopAfter(0x1000, true), restart, true, true},
        {"handshake unanswered", true, silent, cancel, false, false},
        {"wrong model", true, otherModel, {}, false, false},
        {"read lost after a block", false, stopAfter(0x0000, false), cancel, false, false},
        {"complete write", true, normal, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        c.arrange(rig);
        rig.prompter.answers = c.answers;
        if (c.write)
            rig.engine.RequestWrite();
        else
            rig.engine.StartRead();
        rig.run();
        const QStringList texts = rig.prompter.texts();
        EXPECT_EQ(texts.contains(kInterrupted), c.interrupted);
        if (c.interrupted) {
            EXPECT_EQ(texts.last(), kInterrupted);
            EXPECT_EQ(int(texts.count(kInterrupted)), 1);
            EXPECT_EQ(rig.prompter.shown.last().icon, MsgIcon::Warning);
            EXPECT_EQ(rig.prompter.shown.last().buttons, MsgButtons::Ok);
            EXPECT_EQ(rig.finished, QList<bool>{false});
        }
        EXPECT_EQ(rig.engine.WriteBlockSent(), c.blockSent);
        ExpectIdle(rig);
    }
}

// The progress window closed while a question is on screen: the operation ends as soon as the
// question is answered, whatever the answer, as a failure that a write reports as interrupted.
TEST(LinkEngine, ClosingTheProgressWindowDuringAQuestionEndsTheOperationAfterIt) {
    for (bool write : {false, true}) {
        SCOPED_TRACE(write ? "write" : "read");
        LinkRig rig;
        CallbackPrompter prompter;
        rig.app.prompter = &prompter;
        LoadRadio(rig, 9, 0x01);
        auto stopped = std::make_shared<bool>(false);
        rig.radio.hook = [stopped](const QByteArray& f, QByteArray* reply) {
            if (FrameAddr(f) != 0x0200 || *stopped) return false;
            *stopped = true;
            reply->clear();
            return true;
        };
        prompter.whileShown = [&](const QString& text) {
            if (text != kCheck) return;
            rig.progress.visible = false;  // the window closes itself
            rig.engine.CancelByUser();
        };
        prompter.answers = {MsgAnswer::Ok, MsgAnswer::Ok};  // OK would restart
        if (write)
            rig.engine.RequestWrite();
        else
            rig.engine.StartRead();
        rig.run();
        EXPECT_EQ(rig.framesNamed(HandshakeFrame()).size(), 1);
        EXPECT_EQ(rig.frameNames().last(), write ? "W0200" : "R0200");
        EXPECT_EQ(rig.app.doc.cp.RadioSet.Opt.MonLevel, 0);
        EXPECT_EQ(prompter.texts().last(), write ? kInterrupted : kCheck);
        EXPECT_EQ(rig.finished, QList<bool>{false});
        ExpectIdle(rig);
    }
}

// Starting the program version for the radio's firmware first lets the host keep this program
// (a modified document whose save the user cancelled): then nothing starts, the port stays
// open and the radio gets its "END".
TEST(LinkEngine, StartingAnotherVersionWaitsForTheHostToLetGo) {
    class KeepingHost : public FakeHost {
      public:
        using FakeHost::FakeHost;
        bool ready = true;
        bool portOpenWhenAsked = false;
        LinkPort* port = nullptr;
        bool ReadyToLeave() override {
            calls << QStringLiteral("ready?");
            portOpenWhenAsked = port->isOpen();
            return ready;
        }
    };
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        AppState app;
        ScriptedPrompter prompter;
        FakeLauncher launcher;
        FakePort port;
        FakeTimer waitTimer, writeTimer;
        FakeProgress progress;
        KeepingHost host{app};
        host.port = &port;
        host.ready = ready;
        FakeRadio radio;
        radio.version = "V101";
        ScratchInstall install;
        app.programDir = install.programDir();
        app.prompter = &prompter;
        app.launcher = &launcher;
        app.versions.VersionPairs = QStringList{"V100", "V100", "V102", "V101"};
        port.responder = [&radio](const QByteArray& f) { return radio.answer(f); };
        LinkEngine engine(port, waitTimer, writeTimer, progress, host);
        prompter.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
        ASSERT_TRUE(engine.StartRead());
        while (port.deliverOne() || waitTimer.expire()) {
        }
        EXPECT_EQ(host.calls, QStringList{"ready?"});
        EXPECT_TRUE(host.portOpenWhenAsked);
        EXPECT_EQ(launcher.started.size(), ready ? 1 : 0);
        EXPECT_EQ(port.frames.last(), ready ? IdentityRequestFrame() : EndFrame());
        EXPECT_FALSE(engine.busy());
        EXPECT_FALSE(port.isOpen());
    }
}

}  // namespace
}  // namespace zelt::test
