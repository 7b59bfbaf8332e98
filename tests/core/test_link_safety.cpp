// The engine's entry points for restore and verify (a supplied image, a read that leaves the
// document alone, a held-back completion message) and the probe's diagnoses, against the
// scripted radio and fake port.
#include "app/safety_texts.h"
#include "link/probe.h"
#include "test_link_fakes.h"

#include "samplecodeplug.h"

#include <gtest/gtest.h>

namespace zelt::test {

// Writes a caller-supplied image through RequestWriteImage, then checks that a later plain
// RequestWrite packs the document's codeplug again rather than reusing that image.
TEST(LinkEngineSafety, WriteImageSendsTheSuppliedBytesAndOnlyOnce) {
    LinkRig rig;
    // Filling the radio with 0xEE makes any byte the write leaves alone visible: the first 0x3F40
    // bytes must come from the image and every byte after them must still be 0xEE.
    rig.radio.memory.fill(0xEE);
    const RadioImage image = RandomImage(9);

    // The host's editors are never called and the prompter shows the usual confirmation and
    // completion text, so a supplied image still asks before writing.
    rig.engine.RequestWriteImage(image);
    rig.run();
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 0x3F40, rig.radio.memory.begin()));
    EXPECT_TRUE(std::all_of(rig.radio.memory.begin() + 0x3F40, rig.radio.memory.end(),
                            [](auto b) { return b == 0xEE; }));
    // The codeplug's editors have nothing to do with it.
    EXPECT_TRUE(rig.host.calls.isEmpty());
    EXPECT_EQ(rig.prompter.texts(),
              (QStringList{rig.app.msg(Msg::WriteConfirm), "Write Data Completed."}));

    // The next plain write packs the codeplug again, and a held-back completion stays unsaid.
    RadioImage packed;
    // The expected bytes start from a cleared image with the document's codeplug packed over it,
    // matching what the plain write below must put on the radio.
    ClearImage(packed);
    PackImage(rig.app.doc.cp, packed);
    rig.prompter.clear();
    // With announceCompletion false, only the confirmation is shown. The operation still counts as
    // finished successfully, so rig.finished ends with one true per write.
    rig.engine.announceCompletion = false;
    rig.engine.RequestWrite();
    rig.run();
    EXPECT_TRUE(std::equal(packed.begin(), packed.begin() + 0x3F40, rig.radio.memory.begin()));
    EXPECT_EQ(rig.prompter.texts(), QStringList{rig.app.msg(Msg::WriteConfirm)});
    EXPECT_EQ(rig.finished, (QList<bool>{true, true}));
}

// A verify read fills the engine's image from the radio without asking anything, calling the host,
// or touching the document's name, untitled flag or contents.
TEST(LinkEngineSafety, VerifyReadAsksNothingAndLeavesTheDocumentAlone) {
    LinkRig rig;
    rig.radio.memory = RandomImage(4);
    rig.app.doc.DocFileName = QStringLiteral("mine.dat");
    // Giving the document a name and clearing DocUntitled sets values that a replacing read would
    // change, so the checks after the read would catch one.
    rig.app.doc.DocUntitled = 0;
    const Codeplug before = rig.app.doc.cp;

    ASSERT_TRUE(rig.engine.StartVerifyRead());
    rig.run();
    EXPECT_EQ(rig.finished, QList<bool>{true});
    EXPECT_EQ(rig.engine.image(), rig.radio.memory);
    // The exact frame count fixes the verify read's frame sequence, so any retried or extra
    // request would fail here.
    EXPECT_EQ(rig.port.frames.size(), 2 + 1024 + 1);
    EXPECT_TRUE(rig.prompter.texts().isEmpty());
    EXPECT_TRUE(rig.host.calls.isEmpty());
    EXPECT_EQ(rig.app.doc.DocFileName, "mine.dat");
    EXPECT_EQ(rig.app.doc.DocUntitled, 0);
    // One radio setting and one channel field are compared with the copy taken before the read, as
    // samples of the codeplug staying unchanged.
    EXPECT_EQ(rig.app.doc.cp.RadioSet.Opt.MonLevel, before.RadioSet.Opt.MonLevel);
    EXPECT_EQ(rig.app.doc.cp.ChInfo(0, 1, 1).RxFre, before.ChInfo(0, 1, 1).RxFre);

    // A plain read afterwards is a user's read again: confirmed, and it replaces the document.
    rig.prompter.clear();
    // After a verify read, StartRead again confirms, announces completion and names the document
    // "new.dat", so the verify mode does not carry over.
    ASSERT_TRUE(rig.engine.StartRead());
    rig.run();
    EXPECT_EQ(rig.prompter.texts(),
              (QStringList{rig.app.msg(Msg::ReadConfirm), "Read Data Completed."}));
    EXPECT_EQ(rig.app.doc.DocFileName, "new.dat");
}

// Each case scripts the radio's answers and the retry count, then checks the outcome, how many
// handshakes went out, whether END closed the session, and that the port and timer end closed and
// disarmed.
TEST(RadioProbe, DiagnosesFromWhatComesBack) {
    struct Case {
        const char* name;
        int retries;
        // What the radio answers to the handshake and to the identity request.
        std::function<QByteArray(const QByteArray&)> answer;
        ProbeOutcome outcome;
        int handshakes;
        bool endSent;
    };
    const QByteArray hello("\x5A\x56\x06", 3);
    const QByteArray id = IdentityReplyFrame("TAVOUL", "V100", 0x01);
    // Builds a responder with fixed answers to the handshake and identity frames, a single 0x06
    // byte to END, and nothing to any other frame.
    auto radio = [](QByteArray toHandshake, QByteArray toIdentity) {
        return [=](const QByteArray& f) {
            if (f == HandshakeFrame()) return toHandshake;
            if (f == IdentityRequestFrame()) return toIdentity;
            if (f == EndFrame()) return QByteArray(1, '\x06');
            return QByteArray();
        };
    };
    const Case cases[] = {
        {"found", 0, radio(hello, id), ProbeOutcome::Found, 1, true},
        {"silent, two more rounds", 2, radio({}, {}), ProbeOutcome::NoReply, 6, false},
        // One stray byte never reaches the receive threshold; it is still no reply.
        {"short garbage", 0, radio(QByteArray(1, '\0'), {}), ProbeOutcome::Garbage, 2, false},
        {"identity unanswered", 0, radio(hello, {}), ProbeOutcome::NoReply, 1, true},
        {"identity garbage", 0, radio(hello, QByteArray(16, 'x')), ProbeOutcome::Garbage, 1, true},
        {"other model", 0, radio(hello, IdentityReplyFrame("ZZ", "V100", 3)),
         ProbeOutcome::OtherModel, 1, true},
        {"old firmware", 0, radio(hello, IdentityReplyFrame("TAVOUL", "V090", 3)),
         ProbeOutcome::IncompatibleFirmware, 1, true},
    };
    for (const Case& c : cases) {
        FakePort port;
        FakeTimer timer;
        port.responder = c.answer;
        RadioProbe probe(port, timer);
        probe.expectedModel = QStringLiteral("TAVOUL");
        probe.firmwareOk = [](const QString& v) { return v == QLatin1String("V100"); };
        probe.retries = c.retries;
        QList<ProbeResult> results;
        probe.onFinished = [&](const ProbeResult& r) { results.append(r); };
        probe.start(0, QStringLiteral("/dev/fake"));
        // Each step delivers one queued reply if there is one, otherwise expires the timer so the
        // probe's timeout path runs. The 100-step cap stops a probe that never finishes.
        for (int i = 0; i < 100 && probe.running(); ++i)
            if (!port.deliverOne()) timer.expire();

        // Exactly one finished callback is expected per probe, whatever the outcome.
        ASSERT_EQ(results.size(), 1) << c.name;
        EXPECT_EQ(results[0].outcome, c.outcome) << c.name;
        EXPECT_EQ(int(port.frames.count(HandshakeFrame())), c.handshakes) << c.name;
        EXPECT_EQ(port.frames.last() == EndFrame(), c.endSent) << c.name;
        EXPECT_FALSE(port.isOpen()) << c.name;
        EXPECT_FALSE(timer.armed) << c.name;
    }
    // No event steps follow start here, so the CannotOpenPort result must arrive during start
    // itself. The outcome starts as Found so that a missing callback fails the check.
    FakePort closed;
    closed.openOk = false;
    FakeTimer timer;
    RadioProbe probe(closed, timer);
    ProbeOutcome outcome = ProbeOutcome::Found;
    probe.onFinished = [&](const ProbeResult& r) { outcome = r.outcome; };
    probe.start(3, QString());
    EXPECT_EQ(outcome, ProbeOutcome::CannotOpenPort);
    EXPECT_TRUE(closed.frames.isEmpty());
}

// Every safety text in languages 1 and 2 must be non-empty and free of a leftover '%' placeholder,
// and the values passed in must appear in the result.
TEST(SafetyTexts, EveryTextInBothLanguagesWithItsValuesFilledIn) {
    namespace s = txt::safety;
    ProbeResult found{ProbeOutcome::Found, "TAVOUL", "V100", 0x0A, {}};
    ProbeResult other{ProbeOutcome::OtherModel, "XR7", "V100", 0, "TAVOUL"};
    ProbeResult firmware{ProbeOutcome::IncompatibleFirmware, "TAVOUL", "V209", 0, {}};
    for (int lang : {1, 2}) {
        const QStringList texts = {s::Verified(lang),
                                   s::VerifyFailed(0x1A30, 3, lang),
                                   s::VerifyFailed(0x0000, 1, lang),
                                   s::VerifyReadFailed(lang),
                                   s::VerifyNotChecked(lang),
                                   s::VerifyTitle(lang),
                                   s::ProbeLine(found, lang),
                                   s::ProbeLine(other, lang),
                                   s::ProbeLine(firmware, lang),
                                   s::ProbeLine({ProbeOutcome::NoReply, {}, {}, 0, {}}, lang),
                                   s::ProbeLine({ProbeOutcome::Garbage, {}, {}, 0, {}}, lang),
                                   s::BackupFailed("disk full", lang),
                                   s::ImageSizeWrong(lang),
                                   s::RestoreMenu(lang),
                                   s::VerifyAfterWrite(lang),
                                   s::TestButton(lang),
                                   s::BackupDate(lang),
                                   s::BackupTime(lang),
                                   s::BackupModel(lang)};
        for (const QString& t : texts) {
            EXPECT_FALSE(t.isEmpty()) << lang;
            EXPECT_FALSE(t.contains('%')) << t.toStdString();
        }
        EXPECT_TRUE(s::VerifyFailed(0x1A30, 3, lang).contains("0x1A30"));
        EXPECT_TRUE(s::ProbeLine(found, lang).contains("0x0A"));
        EXPECT_TRUE(s::ProbeLine(other, lang).contains("XR7"));
        // For another model, the expected model name appears after the first line break, not only
        // somewhere in the text.
        EXPECT_TRUE(s::ProbeLine(other, lang).section('\n', 1).contains("TAVOUL"));
        EXPECT_TRUE(s::ProbeLine(firmware, lang).contains("V209"));
    }
    // The address is printed as four hex digits, and the count picks the plural form for 3 and the
    // singular form for 1.
    EXPECT_EQ(s::VerifyFailed(0x1A30, 3, 1), "Verify failed at 0x1A30: 3 bytes differ.");
    EXPECT_EQ(s::VerifyFailed(0x0000, 1, 1), "Verify failed at 0x0000: 1 byte differs.");
    EXPECT_NE(s::Verified(1), s::Verified(2));
    // A language index other than 1 or 2 yields an empty text.
    EXPECT_TRUE(s::Verified(3).isEmpty());
}

}  // namespace zelt::test
