// A radio that answers with a reply of another kind than the frame asks for: the reply is not
// taken as the one due, and the operation never reports a transfer that did not happen.
#include "test_link_fakes.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

const QString kWriteDone = QStringLiteral("Write Data Completed.");

TEST(LinkWrongReply, WriteBlocksAnsweredWithoutAnAcknowledgementAreNotWritten) {
    struct Case {
        const char* name;
        QByteArray reply;
    };
    const Case cases[] = {
        {"handshake reply", QByteArray("\x5A\x56\x06", 3)},
        {"identity reply", IdentityReplyFrame("TAVOUL", "V100", 0x03)},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        rig.radio.memory.fill(0xEE);
        // The radio answers every write block (and "END") with the wrong kind of reply and
        // stores nothing.
        rig.radio.hook = [&c](const QByteArray& frame, QByteArray* reply) {
            if (!IsWellFormedBlock(frame) && frame != EndFrame()) return false;
            *reply = c.reply;
            return true;
        };
        rig.prompter.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
        rig.engine.RequestWrite();
        rig.run();

        EXPECT_EQ(rig.frameNames(), (QStringList{"PROGRAM", "ID", "W0000"})) << c.name;
        EXPECT_EQ(rig.timeouts, 1) << c.name;
        EXPECT_FALSE(rig.prompter.texts().contains(kWriteDone)) << c.name;
        EXPECT_EQ(rig.finished, QList<bool>{false}) << c.name;
        EXPECT_TRUE(std::all_of(rig.radio.memory.begin(), rig.radio.memory.end(), [](auto b) {
            return b == 0xEE;
        })) << c.name;
    }
}

}  // namespace
}  // namespace zelt::test
