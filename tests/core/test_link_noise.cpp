// Line noise against the read and write operations: random bytes, stray replies, lost replies,
// time-outs and answers, seeded so that every failure can be replayed.
#include "test_link_fakes.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace zelt::test {
namespace {

// Answers every question at random, mostly with the button that goes on.
class RandomPrompter : public ScriptedPrompter {
  public:
    explicit RandomPrompter(std::mt19937& rng) : rng_(rng) {}
    MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) override {
        ScriptedPrompter::ask(id, text, buttons, icon);
        const bool goOn = std::uniform_int_distribution<int>(0, 99)(rng_) < 85;
        switch (buttons) {
            case MsgButtons::RetryCancel:
                return goOn ? MsgAnswer::Retry : MsgAnswer::Cancel;
            case MsgButtons::OkCancel:
                return goOn ? MsgAnswer::Ok : MsgAnswer::Cancel;
            case MsgButtons::YesNo:
                return goOn ? MsgAnswer::No : MsgAnswer::Yes;
            default:
                return MsgAnswer::Ok;
        }
    }

  private:
    std::mt19937& rng_;
};

// Random bytes, stray replies, random time-outs and random answers in every stage of reads and
// writes: the engine never crashes, never leaves its ranges, and is always either running with
// an open port, an armed reply timer and its progress window, or idle with all of them closed.
TEST(LinkEngine, GarbageOnTheLineKeepsTheEngineConsistent) {
    std::set<std::pair<int, int>> visited;  // (OpKind, stage)
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        LinkRig rig;
        RandomPrompter prompter(rng);
        prompter.answers = {MsgAnswer::Ok};  // the confirmation
        rig.app.prompter = &prompter;
        LoadRadio(rig, 2, 0x01);
        if (seed % 7 == 3) rig.radio.version = "V101";
        if (seed % 5 == 0) rig.radio.model = "OTHER";
        rig.radio.flags = std::uint8_t(pick(4));
        // Per mille of events that disturb the line: from a noisy line to an almost clean one.
        const int noise = (seed % 3 == 0) ? 300 : (seed % 3 == 1) ? 30 : 3;
        const bool write = seed % 2 == 0;
        if (write)
            rig.engine.RequestWrite();
        else
            rig.engine.StartRead();

        int percentBefore = 0;
        for (int step = 0; step < 6000 && rig.engine.busy(); ++step) {
            const int kind = pick(1000) < noise ? pick(5) : 5;
            switch (kind) {
                case 0: {  // random bytes of random length
                    QByteArray junk;
                    const int n = pick(40);
                    for (int k = 0; k < n; ++k) junk.append(char(pick(256)));
                    rig.port.arrive(junk);
                    break;
                }
                case 1: {  // a block frame for a random or the expected address
                    const int addr = pick(2) ? pick(0x10000) : rig.engine.link().LinkAddr;
                    rig.port.arrive(BlockFrame(addr, QByteArray(pick(2) ? 16 : pick(30), 'x')));
                    break;
                }
                case 2:  // a well-formed reply of some kind, wanted or not
                    rig.port.arrive(pick(2) ? IdentityReplyFrame("TAVOUL", "V100", 3)
                                            : QByteArray("\x5A\x56\x06", 3));
                    break;
                case 3:  // the expected reply is lost
                    if (!rig.port.queue.empty()) rig.port.queue.pop_front();
                    break;
                case 4:
                    if (!rig.waitTimer.expire()) rig.writeTimer.expire();
                    break;
                default:
                    if (!rig.port.deliverOne() && !rig.waitTimer.expire()) rig.writeTimer.expire();
                    break;
            }
            const LinkEngine& e = rig.engine;
            ASSERT_GE(e.OpKind(), 0);
            ASSERT_LE(e.OpKind(), 2);
            if (e.OpKind() == 0) {
                ASSERT_FALSE(rig.port.isOpen());
                ASSERT_FALSE(rig.progress.visible);
                ASSERT_EQ(e.ReadStage() + e.WriteStage(), 0);
                continue;
            }
            const int st = e.OpKind() == 1 ? e.ReadStage() : e.WriteStage();
            visited.insert({e.OpKind(), st});
            ASSERT_EQ(e.OpKind() == 1 ? e.WriteStage() : e.ReadStage(), 0);
            const int allowed[] = {1, 3, e.OpKind() == 1 ? 5 : 4, 69, 70};
            ASSERT_NE(std::find(std::begin(allowed), std::end(allowed), st), std::end(allowed))
                << "stage " << st;
            ASSERT_TRUE(rig.port.isOpen());
            ASSERT_TRUE(rig.progress.visible);
            ASSERT_TRUE(rig.waitTimer.armed) << "stage " << st;
            ASSERT_GE(e.link().LinkAddr, -16);
            ASSERT_LE(e.link().LinkAddr, e.link().LinkEndAddr + 16);
            ASSERT_GE(e.LastPercent(), 0);
            ASSERT_LE(e.LastPercent(), 100);
            if (!rig.progress.values.isEmpty()) {
                const int now = rig.progress.values.last();
                ASSERT_TRUE(now == 0 || now >= percentBefore) << now << " after " << percentBefore;
                percentBefore = now;
            }
        }
        if (rig.engine.busy()) {
            rig.progress.visible = false;
            rig.engine.CancelByUser();
        }
        ASSERT_FALSE(rig.engine.busy()) << "seed " << seed;
        ASSERT_EQ(rig.finished.size(), 1) << "seed " << seed;
        ASSERT_FALSE(rig.port.isOpen());
        ASSERT_FALSE(rig.waitTimer.armed);
    }
    // The seeds between them reach every stage of both operations.
    for (const auto& [kind, stages] : {std::pair{1, std::vector<int>{1, 3, 5, 69, 70}},
                                       std::pair{2, std::vector<int>{1, 3, 4, 69, 70}}})
        for (int st : stages) EXPECT_TRUE(visited.count({kind, st})) << kind << "/" << st;
}

}  // namespace
}  // namespace zelt::test
