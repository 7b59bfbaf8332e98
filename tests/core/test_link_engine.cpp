// The read and write operations end to end against a scripted radio: frame sequences, time-outs
// and their questions, identity checks, the feature warning, progress, cancelling, and garbage
// on the line.
#include "test_link_fakes.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// The English texts the engine's boxes are compared against word for word, so a change to any of
// these messages makes the tests below fail.
const QString kCheck = QStringLiteral("Check Connection. Retry or Cancel?");
const QString kReadDone = QStringLiteral("Read Data Completed.");
const QString kWriteDone = QStringLiteral("Write Data Completed.");
const QString kModelWrong = QStringLiteral("Model type is wrong.");

// The first request for the block at addr gets no answer (silent) or a data block whose
// checksum is off by one.
void DamageBlockAt(LinkRig& rig, int addr, bool silent = false) {
    // Shared so that every copy of the hook sees the same flag. Once it is set, later frames,
    // including the repeat of this request after a restart, fall through to the radio's normal
    // answer.
    auto done = std::make_shared<bool>(false);
    // Captures the rig by reference. This holds because the hook lives in rig.radio, so it cannot
    // outlive the rig.
    rig.radio.hook = [&rig, addr, silent, done](const QByteArray& frame, QByteArray* reply) {
        // Only the exact 16-byte read request for addr is touched, and only the first time it is
        // sent. Returning false leaves every other frame to the scripted radio.
        if (*done || frame != ReadRequestFrame(addr, 16)) return false;
        *done = true;
        // An empty reply with true returned means the radio says nothing, which leads to a
        // time-out.
        reply->clear();
        // Otherwise a real block frame is built from the radio's memory, and byte 20 is raised by
        // one. The data still match memory, but the frame no longer passes the engine's check.
        if (!silent) {
            const auto* data = reinterpret_cast<const char*>(&rig.radio.memory[std::size_t(addr)]);
            *reply = BlockFrame(addr, QByteArray(data, 16));
            (*reply)[20] = char(reply->at(20) + 1);
        }
        // True tells the radio that the hook has supplied the reply for this frame.
        return true;
    };
}

TEST(LinkEngine, ReadMovesTheWholeImageAndReplacesTheCodeplug) {
    LinkRig rig;
    // The 9 and 0x01 put into the radio come back below as MonLevel and EuUkPlansEnabled. This
    // shows the read decoded the image into the document's codeplug.
    LoadRadio(rig, 9, 0x01);
    // A named, titled document, so that the read's change to "new.dat" and to untitled (-1) can be
    // seen.
    rig.app.doc.DocFileName = QStringLiteral("mine.dat");
    rig.app.doc.DocUntitled = 0;
    int addrAtFirstPercent = -1;
    // Records the link address at the moment progress first reports 1%. The arithmetic behind it
    // is checked below.
    rig.progress.onValue = [&](int percent) {
        if (percent == 1 && addrAtFirstPercent < 0) addrAtFirstPercent = rig.engine.link().LinkAddr;
    };

    // Only "PROGRAM" goes out before the run. The progress window opens with 1 for a read, and 2
    // for a write.
    ASSERT_TRUE(rig.engine.StartRead());
    EXPECT_EQ(rig.frameNames(), QStringList{"PROGRAM"});
    EXPECT_EQ(rig.progress.opens, QList<int>{1});
    rig.run();

    const QStringList names = rig.frameNames();
    // PROGRAM and ID, then 0x4000 / 16 = 1024 read requests from R0000 to R3FF0, then END.
    ASSERT_EQ(names.size(), 2 + 1024 + 1);
    EXPECT_EQ(names.mid(0, 3), (QStringList{"PROGRAM", "ID", "R0000"}));
    EXPECT_EQ(names.mid(1025), (QStringList{"R3FF0", "END"}));
    EXPECT_EQ(rig.engine.image(), rig.radio.memory);

    EXPECT_EQ(rig.app.doc.cp.RadioSet.Opt.MonLevel, 9);
    EXPECT_EQ(rig.app.doc.cp.EuUkPlansEnabled, 1);
    EXPECT_EQ(rig.app.doc.DocFileName, "new.dat");
    EXPECT_EQ(rig.app.doc.DocUntitled, -1);
    // The document is closed and then shown, and the name is already "new.dat" when it is shown.
    EXPECT_EQ(rig.host.calls, (QStringList{"close", "show"}));
    EXPECT_EQ(rig.host.docAtShow, "new.dat");
    EXPECT_EQ(rig.prompter.texts(), (QStringList{rig.app.msg(Msg::ReadConfirm), kReadDone}));
    EXPECT_EQ(rig.prompter.shown.last().buttons, MsgButtons::Ok);

    // 0x0050 x 100 / 0x3FFF is 0.49 and stays 0%; 0x0060 gives 0.59, the first 1%.
    EXPECT_EQ(addrAtFirstPercent, 0x0060);
    ASSERT_FALSE(rig.progress.values.isEmpty());
    // Strictly rising values, so no percentage is reported twice.
    for (int i = 1; i < rig.progress.values.size(); ++i)
        EXPECT_GT(rig.progress.values[i], rig.progress.values[i - 1]);
    EXPECT_EQ(rig.progress.values.last(), 100);
    EXPECT_EQ(rig.progress.closes, 1);

    // Every wait the engine starts is 300 ms.
    for (auto interval : rig.waitTimer.intervals) EXPECT_EQ(interval.count(), 300);
    EXPECT_EQ(rig.timeouts, 0);
    EXPECT_EQ(rig.finished, QList<bool>{true});
    ExpectIdle(rig);
}

TEST(LinkEngine, WriteSendsThePackedCodeplugAfterItsTimer) {
    LinkRig rig;
    // Filled with 0xEE so that bytes the write never reaches can be told apart from written ones.
    rig.radio.memory.fill(0xEE);
    rig.app.doc.cp.RadioSet.Opt.MonLevel = 5;
    Codeplug copy = rig.app.doc.cp;
    // The image the radio should end up with, built by clearing and then packing a copy of the
    // document's codeplug.
    RadioImage expected;
    ClearImage(expected);
    PackImage(copy, expected);

    // A write first commits the host's edits, then waits on a 20 ms timer. The port is not opened
    // until that timer fires.
    rig.engine.RequestWrite();
    EXPECT_EQ(rig.host.calls, QStringList{"commit"});
    EXPECT_EQ(rig.writeTimer.intervals,
              QList<std::chrono::milliseconds>{std::chrono::milliseconds(20)});
    EXPECT_TRUE(rig.port.frames.isEmpty());
    EXPECT_EQ(rig.port.openCount, 0);
    EXPECT_TRUE(rig.engine.busy());
    // While the write is pending the engine is busy, so this read is refused and the port stays
    // unopened.
    rig.engine.StartRead();  // refused while the write waits
    EXPECT_EQ(rig.port.openCount, 0);

    rig.run();
    const QStringList names = rig.frameNames();
    // 0x3F40 / 16 = 1012 write blocks, W0000 to W3F30. Bytes from 0x3F40 up are never sent and
    // keep their 0xEE.
    ASSERT_EQ(names.size(), 2 + 1012 + 1);
    EXPECT_EQ(names.mid(0, 3), (QStringList{"PROGRAM", "ID", "W0000"}));
    EXPECT_EQ(names.mid(1013), (QStringList{"W3F30", "END"}));
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 0x3F40, rig.radio.memory.begin()));
    EXPECT_TRUE(std::all_of(rig.radio.memory.begin() + 0x3F40, rig.radio.memory.end(),
                            [](auto b) { return b == 0xEE; }));
    // A write leaves the codeplug unchanged, and the host gets no close or show, only the earlier
    // commit.
    EXPECT_EQ(rig.app.doc.cp.RadioSet.Opt.MonLevel, 5);
    EXPECT_EQ(rig.prompter.texts(), (QStringList{rig.app.msg(Msg::WriteConfirm), kWriteDone}));
    EXPECT_EQ(rig.progress.opens, QList<int>{2});
    EXPECT_EQ(rig.progress.values.last(), 100);
    EXPECT_EQ(rig.host.calls, QStringList{"commit"});
    EXPECT_EQ(rig.finished, QList<bool>{true});
    ExpectIdle(rig);
}

// Two ways an operation stops before any frame: the port fails to open (error box), or the user
// cancels the confirm question.
TEST(LinkEngine, CommandsThatDoNotGetStartedSendNothing) {
    struct Case {
        bool write;
        bool portOpens;
        QStringList texts;
    };
    const QString cannotOpen = QStringLiteral("Cannot Open Communication Port.");
    // Used only for its message table, to get the confirm texts.
    AppState texts;
    const Case cases[] = {
        {false, false, {cannotOpen}},
        {false, true, {texts.msg(Msg::ReadConfirm)}},
        {true, false, {cannotOpen}},
        {true, true, {texts.msg(Msg::WriteConfirm)}},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        rig.port.openOk = c.portOpens;
        rig.app.ComPort = 4;
        // The first box is answered Cancel. For the port error this is simply the box being
        // closed.
        rig.prompter.answers = {MsgAnswer::Cancel};
        if (c.write)
            rig.engine.RequestWrite();
        else
            EXPECT_FALSE(rig.engine.StartRead());
        rig.run();
        // In all four cases the port is tried exactly once, with the configured number, and not a
        // single frame is sent.
        EXPECT_EQ(rig.port.openCount, 1);
        EXPECT_EQ(rig.port.lastPortNumber, 4);
        EXPECT_TRUE(rig.port.frames.isEmpty());
        EXPECT_EQ(rig.prompter.texts(), c.texts);
        EXPECT_EQ(rig.prompter.shown[0].icon, c.portOpens ? MsgIcon::Question : MsgIcon::Error);
        EXPECT_TRUE(rig.progress.opens.isEmpty());
        // finished reports once, with false, even though nothing was started.
        EXPECT_EQ(rig.finished, QList<bool>{false});
        ExpectIdle(rig);
    }
}

TEST(LinkEngine, PortPathOverridesThePortNumber) {
    LinkRig rig;
    rig.app.ComPort = 3;
    // A non-empty path is used in place of port 3.
    rig.app.PortPath = QStringLiteral("/dev/pts/7");
    ASSERT_TRUE(rig.engine.StartRead());
    EXPECT_EQ(rig.port.lastPath, "/dev/pts/7");
}

// No answer to the handshake or to the identity request: one silent repeat, then Retry or
// Cancel; Retry starts again from "PROGRAM", Cancel ends the operation.
TEST(LinkEngine, SilentHandshakeOrIdentityAsksRetryOrCancel) {
    // silentOn is the frame that never gets an answer. round is the frames one attempt sends
    // before the question.
    struct Case {
        const char* name;
        QByteArray silentOn;
        QStringList round;
    };
    const Case cases[] = {
        {"handshake", HandshakeFrame(), {"PROGRAM", "PROGRAM"}},
        {"identity", IdentityRequestFrame(), {"PROGRAM", "ID", "ID"}},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        const QByteArray silentOn = c.silentOn;
        rig.radio.hook = [silentOn](const QByteArray& f, QByteArray* reply) {
            if (f != silentOn) return false;
            reply->clear();
            return true;
        };
        // Ok for the read confirm, Retry for the first connection question, Cancel for the second.
        rig.prompter.answers = {MsgAnswer::Ok, MsgAnswer::Retry, MsgAnswer::Cancel};
        rig.engine.StartRead();
        rig.run();
        // Two attempts: the first, and the one started by Retry from "PROGRAM".
        EXPECT_EQ(rig.frameNames(), c.round + c.round) << c.name;
        ASSERT_EQ(rig.prompter.shown.size(), 3) << c.name;
        for (int i : {1, 2}) {
            EXPECT_EQ(rig.prompter.shown[i].text, kCheck);
            EXPECT_EQ(rig.prompter.shown[i].buttons, MsgButtons::RetryCancel);
            EXPECT_EQ(rig.prompter.shown[i].icon, MsgIcon::None);
        }
        // The progress window is closed once, when Cancel ends the read, and the host is never
        // called.
        EXPECT_EQ(rig.progress.closes, 1);
        EXPECT_EQ(rig.finished, QList<bool>{false});
        EXPECT_TRUE(rig.host.calls.isEmpty());
        ExpectIdle(rig);
    }
}

// A block that is refused (bad checksum) or not answered: after the time-out the OK or Cancel
// question; OK starts again from "PROGRAM" with the progress back at 0 and completes the read.
TEST(LinkEngine, RefusedOrMissingBlockRestartsFromHandshake) {
    struct Case {
        const char* name;
        int addr;
        bool silent;
    };
    // A bad block deep in the image, and a missing one near the start.
    for (const Case& c : {Case{"bad checksum", 0x2000, false}, Case{"no reply", 0x0100, true}}) {
        LinkRig rig;
        LoadRadio(rig, 3, 0xFF);
        DamageBlockAt(rig, c.addr, c.silent);
        // Ok for the read confirm, then Ok to the restart question.
        rig.prompter.answers = {MsgAnswer::Ok, MsgAnswer::Ok};
        rig.engine.StartRead();
        rig.run();

        const QStringList names = rig.frameNames();
        // The refused request's frame name, e.g. 0x2000 gives "R2000" and 0x0100 gives "R0100":
        // four upper-case hex digits.
        const int refused =
            int(names.indexOf(QStringLiteral("R%1").arg(c.addr, 4, 16, QChar('0')).toUpper()));
        ASSERT_GT(refused, 0) << c.name;
        EXPECT_EQ(names.mid(refused + 1, 3), (QStringList{"PROGRAM", "ID", "R0000"})) << c.name;
        // Everything up to and including the refused request, then one full read of 2 + 1024 + 1
        // frames.
        EXPECT_EQ(names.size(), refused + 1 + 2 + 1024 + 1) << c.name;
        // A bad checksum is handled like silence. The engine waits out one time-out before asking.
        EXPECT_EQ(rig.timeouts, 1);
        ASSERT_GE(rig.prompter.shown.size(), 2);
        EXPECT_EQ(rig.prompter.shown[1].text, kCheck);
        EXPECT_EQ(rig.prompter.shown[1].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(rig.prompter.shown[1].icon, MsgIcon::Question);
        // Progress goes back to 0 for the restart and still ends at 100.
        EXPECT_TRUE(rig.progress.values.contains(0)) << c.name;
        EXPECT_EQ(rig.progress.values.last(), 100);
        EXPECT_EQ(rig.engine.image(), rig.radio.memory);
        EXPECT_EQ(rig.app.doc.cp.EuUkPlansEnabled, 0);
        EXPECT_EQ(rig.finished, QList<bool>{true});
    }
}

TEST(LinkEngine, CancelledReadLeavesTheCodeplugAlone) {
    LinkRig rig;
    LoadRadio(rig, 9, 0x01);
    // The very last block, so every earlier block, up to 0x3F30, has already reached the engine's
    // image.
    DamageBlockAt(rig, 0x3FF0);  // after 0x3F30 has been stored
    rig.app.doc.DocFileName = QStringLiteral("mine.dat");
    // Ok for the confirm, then Cancel at the restart question.
    rig.prompter.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    rig.engine.StartRead();
    rig.run();

    EXPECT_EQ(rig.frameNames().last(), "R3FF0");
    // The stored block is in the engine's image, yet the codeplug, file name and host stay as they
    // were. A cancelled read applies nothing.
    EXPECT_EQ(rig.engine.image()[0x3F30], 0x01);
    EXPECT_EQ(rig.app.doc.cp.RadioSet.Opt.MonLevel, 0);
    EXPECT_EQ(rig.app.doc.cp.EuUkPlansEnabled, 0);
    EXPECT_EQ(rig.app.doc.DocFileName, "mine.dat");
    EXPECT_TRUE(rig.host.calls.isEmpty());
    EXPECT_EQ(rig.prompter.texts().last(), kCheck);
    EXPECT_EQ(rig.finished, QList<bool>{false});
    ExpectIdle(rig);
}

TEST(LinkEngine, MissingAcknowledgementOfEndStillCompletes) {
    for (bool write : {false, true}) {
        LinkRig rig;
        // The radio never answers END, so the engine waits one time-out and then reports success
        // anyway.
        rig.radio.ackEnd = false;
        if (write)
            rig.engine.RequestWrite();
        else
            rig.engine.StartRead();
        rig.run();
        EXPECT_EQ(rig.frameNames().last(), "END");
        EXPECT_EQ(rig.timeouts, 1);
        EXPECT_EQ(rig.prompter.texts().last(), write ? kWriteDone : kReadDone);
        EXPECT_EQ(rig.finished, QList<bool>{true});
        ExpectIdle(rig);
    }
}

// A radio of another model: "PROGRAM", 02, "END", and the message (with the model this program
// works with) after the operation has ended, whether or not "END" is acknowledged.
TEST(LinkEngine, WrongModelEndsWithQueuedMessage) {
    for (bool write : {false, true}) {
        for (bool ackEnd : {true, false}) {
            LinkRig rig;
            // The identity answer names a different model, so no block is read or written.
            rig.radio.model = "OTHER";
            rig.radio.ackEnd = ackEnd;
            // Set so it can be seen that the codeplug is untouched.
            rig.app.doc.cp.RadioSet.Opt.MonLevel = 4;
            QStringList order;
            rig.progress.onValue = [&](int) { order << "progress"; };
            if (write)
                rig.engine.RequestWrite();
            else
                rig.engine.StartRead();
            rig.run();
            // After the identity check only END goes out.
            EXPECT_EQ(rig.frameNames(), (QStringList{"PROGRAM", "ID", "END"}));
            ASSERT_EQ(rig.prompter.shown.size(), 2);
            EXPECT_EQ(rig.prompter.shown[1].text,
                      kModelWrong + "\nThis program works with model TAVOUL.");
            EXPECT_EQ(rig.prompter.shown[1].buttons, MsgButtons::Ok);
            EXPECT_EQ(rig.app.doc.cp.RadioSet.Opt.MonLevel, 4);
            // A write still commits the host's edits before the identity check, and a read does
            // nothing to the host.
            EXPECT_TRUE(rig.host.calls.size() == (write ? 1 : 0));
            EXPECT_EQ(rig.timeouts, ackEnd ? 0 : 1);
            EXPECT_EQ(rig.finished, QList<bool>{false});
            // The queued message has been shown by the time the operation ends, so the queue is
            // empty.
            EXPECT_EQ(rig.app.msgQueue.count(), 0);
            ExpectIdle(rig);
        }
    }
}

TEST(LinkEngine, IncompatibleFirmwareAsksToStartTheOtherVersion) {
    for (bool yes : {true, false}) {
        LinkRig rig;
        ScratchInstall install;
        rig.app.programDir = install.programDir();
        // The radio reports V101, which the table pairs with V102. Yes therefore starts the V102
        // program from the install root.
        rig.app.versions.VersionPairs = QStringList{"V100", "V100", "V102", "V101"};
        rig.radio.version = "V101";
        bool portOpenAtStart = true;
        // Notes whether the port was still open at the moment the other program is started.
        rig.launcher.onStart = [&] { portOpenAtStart = rig.port.isOpen(); };
        rig.prompter.answers = {MsgAnswer::Ok, yes ? MsgAnswer::Yes : MsgAnswer::No};
        rig.engine.StartRead();
        rig.run();

        ASSERT_EQ(rig.prompter.shown.size(), 2);
        EXPECT_EQ(rig.prompter.shown[1].text, VerMismatchText("V100", "V101", 0, 1));
        EXPECT_EQ(rig.prompter.shown[1].buttons, MsgButtons::YesNo);
        // The radio's version is stored in the codeplug even when the user answers No.
        EXPECT_EQ(rig.app.doc.cp.CurDataVer, "V101");
        if (yes) {
#ifdef Q_OS_WIN
            const QString program = QStringLiteral("V102/zelt.exe");
#else
            const QString program = QStringLiteral("V102/zelt");
#endif
            EXPECT_EQ(rig.launcher.started, QStringList{QDir(install.root()).filePath(program)});
            // Yes closes the port first, starts the other program and quits. END is never sent.
            EXPECT_FALSE(portOpenAtStart);
            EXPECT_EQ(rig.launcher.quits, 1);
            EXPECT_EQ(rig.frameNames(), (QStringList{"PROGRAM", "ID"}));
        } else {
            EXPECT_TRUE(rig.launcher.started.isEmpty());
            // No sends END and ends the read without a result.
            EXPECT_EQ(rig.frameNames(), (QStringList{"PROGRAM", "ID", "END"}));
        }
        EXPECT_EQ(rig.finished, QList<bool>{false});
        EXPECT_TRUE(rig.host.calls.isEmpty());
        ExpectIdle(rig);
    }

    // Yes, but the table's software version for the firmware is no version text: nothing can
    // be started, so the port stays open until the radio has had its "END".
    LinkRig rig;
    // "V1x2" is not a version text, so Yes can start nothing. The no-software message follows and
    // END is sent.
    rig.app.versions.VersionPairs = QStringList{"V100", "V100", "V1x2", "V101"};
    rig.radio.version = "V101";
    rig.prompter.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    rig.engine.StartRead();
    rig.run();
    EXPECT_TRUE(rig.launcher.started.isEmpty());
    EXPECT_EQ(rig.prompter.texts().last(), rig.app.msg(Msg::VerMsgNoSoft));
    EXPECT_EQ(rig.frameNames(), (QStringList{"PROGRAM", "ID", "END"}));
    EXPECT_EQ(rig.finished, QList<bool>{false});
    ExpectIdle(rig);
}

// Records how many frames had gone out when each box was shown.
class FrameCountingPrompter : public ScriptedPrompter {
  public:
    // Must be set before the first box. ask reads it on every call.
    const FakePort* port = nullptr;
    QList<int> framesAtBox;
    MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) override {
        // Counts the frames already sent at the moment each box opens, then answers as scripted.
        framesAtBox.append(int(port->frames.size()));
        return ScriptedPrompter::ask(id, text, buttons, icon);
    }
};

TEST(LinkEngine, MissingFeaturesWarnBeforeTheFirstBlockOfAWrite) {
    struct Case {
        bool write;
        std::uint8_t flags;
        QString warning;  // empty: no warning
    };
    // A clear 0x02 bit gives the CTCSS/DCS line, and a clear 0x01 bit gives the TV line. The lines
    // are joined with "\r\n" before the closing sentence. With both bits set, or for a read, there
    // is no warning.
    const Case cases[] = {
        {true, 0x01, "CTCSS/DCS Function is invalid,\r\nSome features will not work."},
        {true, 0x02, "TV Function is invalid,\r\nSome features will not work."},
        {true, 0x00,
         "CTCSS/DCS Function is invalid,\r\nTV Function is invalid,\r\nSome features will not "
         "work."},
        {true, 0x03, QString()},
        {false, 0x00, QString()},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        FrameCountingPrompter prompter;
        prompter.port = &rig.port;
        rig.app.prompter = &prompter;
        rig.radio.flags = c.flags;
        if (c.write)
            rig.engine.RequestWrite();
        else
            rig.engine.StartRead();
        rig.run();
        EXPECT_EQ(rig.finished, QList<bool>{true}) << int(c.flags);
        if (c.warning.isEmpty()) {
            // Without a warning only the confirm and the done box are shown.
            EXPECT_EQ(prompter.shown.size(), 2) << int(c.flags);
            continue;
        }
        ASSERT_EQ(prompter.shown.size(), 3);
        EXPECT_EQ(prompter.shown[1].text, c.warning);
        EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Warning);
        EXPECT_EQ(prompter.shown[1].buttons, MsgButtons::Ok);
        // The warning opens after "PROGRAM" and the identity request, before block 0x0000 goes
        // out.
        EXPECT_EQ(prompter.framesAtBox[1], 2);  // after "PROGRAM" and 02, before block 0x0000
    }
}

TEST(LinkEngine, RepliesArrivingDuringAQuestionAreDropped) {
    LinkRig rig;
    CallbackPrompter prompter;
    rig.app.prompter = &prompter;
    LoadRadio(rig, 9, 0x01);
    // Block 0x0100 is never answered the first time, so the restart question appears.
    DamageBlockAt(rig, 0x0100, /*silent=*/true);
    // The late block turns up while the user is asked whether to restart.
    prompter.whileShown = [&](const QString& text) {
        if (text != kCheck) return;
        const auto* data = reinterpret_cast<const char*>(&rig.radio.memory[0x0100]);
        rig.port.arrive(BlockFrame(0x0100, QByteArray(data, 16)));
    };
    // Ok for the confirm, Cancel at the question, so the read ends there.
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    rig.engine.StartRead();
    rig.run();
    EXPECT_EQ(rig.frameNames().last(), "R0100");
    // The engine's byte stays 0xFF: the block that turned up during the question was dropped, not
    // stored.
    EXPECT_EQ(rig.engine.image()[0x0100], 0xFF);
    EXPECT_EQ(rig.finished, QList<bool>{false});
    ExpectIdle(rig);
}

// A data block answering a write block moves the write on but never changes the image being
// written: after a restart the radio gets the packed codeplug again.
TEST(LinkEngine, WriteImageIsNotOverwrittenByBlockReplies) {
    LinkRig rig;
    RadioImage expected;
    ClearImage(expected);
    Codeplug copy = rig.app.doc.cp;
    PackImage(copy, expected);
    auto step = std::make_shared<int>(0);
    // step makes each damage happen once. At 0, block 0x0010 is damaged. At 1, block 0x0020 is
    // silenced. At 2, the radio answers normally.
    rig.radio.hook = [&rig, step](const QByteArray& frame, QByteArray* reply) {
        if (FrameAddr(frame) == 0x0010 && *step == 0) {
            *step = 1;
            // The radio stores the written block, but the reply is a data block full of 0x77
            // instead of an echo.
            rig.radio.answer(frame);  // stored by the radio, answered with an echo
            *reply = BlockFrame(0x0010, QByteArray(16, '\x77'));
            return true;
        }
        if (FrameAddr(frame) == 0x0020 && *step == 1) {
            // No acknowledgement for the next block forces a time-out, and the write restarts from
            // "PROGRAM".
            reply->clear();  // no acknowledgement: time-out, restart
            *step = 2;
            return true;
        }
        return false;
    };
    rig.engine.RequestWrite();
    rig.run();
    EXPECT_EQ(rig.finished, QList<bool>{true});
    // After the restart the radio holds the packed codeplug, not the 0x77 bytes of that reply.
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 0x3F40, rig.radio.memory.begin()));
}

TEST(LinkEngine, ClosingTheProgressWindowEndsTheOperation) {
    LinkRig rig;
    LoadRadio(rig, 9, 0x01);
    // With nothing running, a cancel reports nothing.
    rig.engine.CancelByUser();  // idle: nothing happens
    EXPECT_TRUE(rig.finished.isEmpty());

    rig.engine.StartRead();
    // Runs only part of the exchange. The check confirms the engine is in the middle of reading
    // blocks.
    rig.run(200);
    ASSERT_EQ(rig.engine.ReadStage(), LinkEngine::kStageReadBlocks);
    const auto sent = rig.port.frames.size();
    // The window has already hidden itself, so the engine must not close it again.
    rig.progress.visible = false;  // the window closes itself
    rig.engine.CancelByUser();
    rig.run();

    // No further frame goes out after the cancel, not even END.
    EXPECT_EQ(rig.port.frames.size(), sent);
    EXPECT_EQ(rig.progress.closes, 0);
    EXPECT_EQ(rig.app.doc.cp.RadioSet.Opt.MonLevel, 0);
    // Only the read confirm was shown: no connection question and no done box.
    EXPECT_EQ(rig.prompter.shown.size(), 1);
    EXPECT_EQ(rig.finished, QList<bool>{false});
    ExpectIdle(rig);
}

}  // namespace
}  // namespace zelt::test
