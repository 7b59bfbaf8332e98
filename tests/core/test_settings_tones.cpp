// Roger-beep tones: which are defined, the clean-up of references, the bar picture, the texts
// and the player's order and timing with a recording speaker and a fake clock.
#include "editors/settings/beep.h"
#include "editors/settings/rbtone.h"
#include "editors/settings/tonetexts.h"
#include "model/codeplug.h"
#include "test_support.h"
#include "tone_fakes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace zelt {
namespace {

void SetSteps(RBToneRec& t, std::initializer_list<std::pair<int, int>> steps) {
    t = RBToneRec{};
    int i = 1;
    for (auto [fre, time] : steps) {
        t.Step[i].FreCode = Int(fre);
        t.Step[i].TimeCode = Int(time);
        ++i;
    }
}

TEST(RogerTones, DefinedTonesAndTheirCount) {
    Codeplug cp;
    EXPECT_EQ(CountRBTone(cp), 0);
    RBToneRec& t = cp.RadioSet.RBTone[2];
    t.Step[14].TimeCode = 1;
    EXPECT_EQ(CheckRBTone(cp, 2), 0);  // repeats 0 times: off
    t.RepeatCount = 1;
    EXPECT_EQ(CheckRBTone(cp, 2), 2);
    t.Step[14].TimeCode = -3;  // a damaged length is no length
    EXPECT_EQ(CheckRBTone(cp, 2), 0);
    t.Step[14].TimeCode = 1;
    cp.RadioSet.RBTone[8] = t;
    EXPECT_EQ(CountRBTone(cp), 2);
    for (int n : {0, -1, 9, 100}) EXPECT_EQ(CheckRBTone(cp, n), 0) << n;
}

TEST(RogerTones, UpdateRBToneUseClearsReferencesToUndefinedTones) {
    Codeplug cp;
    SetSteps(cp.RadioSet.RBTone[1], {{100, 10}});
    cp.RadioSet.RBTone[1].RepeatCount = 1;
    cp.RadioSet.ChCount[0][3] = 2;
    cp.RadioSet.ChCount[1][12] = 1;
    cp.ChInfo(0, 1, 3).RbTone = 1;
    cp.ChInfo(0, 2, 3).RbTone = 2;   // undefined
    cp.ChInfo(1, 1, 12).RbTone = 9;  // outside the table
    cp.ChInfo(0, 3, 3).RbTone = 2;   // above the group's count: not a channel
    cp.RadioSet.Opt.PublicRogerTone = 5;
    UpdateRBToneUse(cp);
    EXPECT_EQ(cp.ChInfo(0, 1, 3).RbTone, 1);
    EXPECT_EQ(cp.ChInfo(0, 2, 3).RbTone, 0);
    EXPECT_EQ(cp.ChInfo(1, 1, 12).RbTone, 0);
    EXPECT_EQ(cp.ChInfo(0, 3, 3).RbTone, 2);
    EXPECT_EQ(cp.RadioSet.Opt.PublicRogerTone, 0);
    cp.RadioSet.Opt.PublicRogerTone = 1;
    UpdateRBToneUse(cp);
    EXPECT_EQ(cp.RadioSet.Opt.PublicRogerTone, 1);
}

TEST(RogerTones, BarsShareTheWidthAndStandOnOneBaseLine) {
    RBToneRec t;
    // Inner 1100 x 356: W = 1000, H = 256, base line at 306.
    SetSteps(t, {{100, 30}, {0, 0}, {256, 10}, {25, 10}});
    const QList<ToneBar> bars = RBToneBars(t, 1100, 356);
    ASSERT_EQ(bars.size(), 3);  // the step of length 0 has no bar
    EXPECT_EQ(bars[0].step, 1);
    EXPECT_EQ(bars[0].x, 50);
    EXPECT_EQ(bars[0].width, 600);
    EXPECT_EQ(bars[0].height, 100);
    EXPECT_EQ(bars[1].step, 3);
    EXPECT_EQ(bars[1].x, 650);
    EXPECT_EQ(bars[1].width, 200);
    EXPECT_EQ(bars[1].height, 256);  // reaches the top margin
    EXPECT_EQ(bars[2].step, 4);
    EXPECT_EQ(bars[2].x, 850);
    EXPECT_EQ(bars[2].height, 25);  // codes below 40 are drawn with their height
    for (const ToneBar& b : bars) EXPECT_EQ(b.base, 306);

    // Halves go to the even neighbour: 1 x 1001 / 2 = 500.5 -> 500, 3 x 1001 / 2 -> 1502.
    SetSteps(t, {{0, 1}, {0, 1}});
    const QList<ToneBar> halves = RBToneBars(t, 1101, 356);
    ASSERT_EQ(halves.size(), 2);
    EXPECT_EQ(halves[0].width, 500);
    EXPECT_EQ(halves[1].x, 550);

    SetSteps(t, {});
    EXPECT_TRUE(RBToneBars(t, 1100, 356).isEmpty());
}

TEST(RogerTones, TextsAndLists) {
    EXPECT_EQ(ToneTipText(29001, 1), "RB Tone");
    EXPECT_EQ(ToneTipText(29001, 2), "RB音");
    EXPECT_EQ(ToneTipText(29113, 2), "第十四个音");
    EXPECT_EQ(ToneTipText(10221, 1), "&Roger Beep");
    EXPECT_EQ(ToneTipText(29006, 0), "Pl&ay");  // any other index is English
    EXPECT_EQ(ToneTipText(29008, 1), "");

    const QStringList fre = StepFreEntries(1);
    ASSERT_EQ(fre.size(), 217);
    EXPECT_EQ(fre[0], "None");
    EXPECT_EQ(fre[1], "400");
    EXPECT_EQ(fre.last(), "2550");
    const QStringList codes = FreCodeEntries(2);
    ASSERT_EQ(codes.size(), 256);
    EXPECT_EQ(codes[0], "无");
    EXPECT_EQ(codes.indexOf("400"), 40);
    EXPECT_EQ(TimeEntries().size(), 256);
    EXPECT_EQ(TimeEntries()[255], "2550");
    EXPECT_EQ(RepeatEntries(2),
              QStringList({"关", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

using test::FakeToneClock;
using test::RecordingSpeaker;
using test::Sound;

class TonePlayerTest : public ::testing::Test {
  protected:
    Codeplug cp;
    FakeToneClock clock;
    RecordingSpeaker speaker{clock};
    TonePlayer player{cp, speaker, clock};
    int ended = 0;

    void SetUp() override {
        // 1000 Hz 100 ms, silence 50 ms, 2000 Hz 100 ms; twice, 500 ms apart.
        RBToneRec& t = cp.RadioSet.RBTone[3];
        SetSteps(t, {{100, 10}, {0, 5}, {200, 10}});
        t.RepeatCount = 2;
        t.IntervalCode = 50;
        player.onEnded = [this] { ++ended; };
    }
};

TEST_F(TonePlayerTest, PlaysStepsAndIntervalsInOrderAndTime) {
    ASSERT_TRUE(player.PrepareRBTone(3));
    ASSERT_TRUE(player.PlayRBTone());
    // The call only starts the first sound; each later step starts from the end of the one
    // before, handed over by the clock.
    EXPECT_EQ(speaker.sounds.size(), 1u);
    EXPECT_TRUE(player.playing());
    EXPECT_FALSE(player.PlayRBTone());  // one playback at a time
    clock.runToEnd();
    const std::vector<Sound> expected = {
        {0, 1000, 100}, {150, 2000, 100}, {750, 1000, 100}, {900, 2000, 100}};
    EXPECT_EQ(speaker.sounds, expected);
    EXPECT_EQ(clock.waits, std::vector<int>({50, 500, 50, 500}));  // silences on the timer
    EXPECT_EQ(clock.now, 1500);  // the second pass's interval is waited too
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.toneNo(), 3);
}

TEST_F(TonePlayerTest, StopEndsPlaybackBeforeTheNextStep) {
    ASSERT_TRUE(player.PrepareRBTone(3));
    speaker.onBeep = [&] { player.Stop(); };
    player.PlayRBTone();
    EXPECT_TRUE(player.playing());  // the sounding step is completed first
    clock.runToEnd();
    ASSERT_EQ(speaker.sounds.size(), 1u);
    EXPECT_EQ(clock.now, 100);  // the sounding step finished, nothing after it
    EXPECT_TRUE(player.stopped());
    EXPECT_EQ(ended, 1);

    // A stop in the 500 ms interval ends the wait there and the playback with it, at once.
    ASSERT_TRUE(player.PrepareRBTone(3));
    EXPECT_FALSE(player.stopped());
    speaker.sounds.clear();
    speaker.onBeep = nullptr;
    clock.now = 0;
    player.PlayRBTone();
    clock.advance(350);  // 250 ms of steps, then 100 ms of the interval
    ASSERT_TRUE(clock.waiting());
    player.Stop();
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(player.playing());
    EXPECT_FALSE(clock.waiting());
    clock.runToEnd();
    EXPECT_EQ(speaker.sounds.size(), 2u);
    EXPECT_EQ(clock.now, 350);
}

TEST_F(TonePlayerTest, StepsAreReadWhenReachedButRepeatsAreFixedAtTheStart) {
    ASSERT_TRUE(player.PrepareRBTone(3));
    RBToneRec& t = cp.RadioSet.RBTone[3];
    speaker.onBeep = [&] {
        t.Step[3].FreCode = 150;  // a later step changes during playback
        t.RepeatCount = 5;
        t.IntervalCode = 0;
    };
    player.PlayRBTone();
    clock.runToEnd();
    ASSERT_EQ(speaker.sounds.size(), 4u);
    EXPECT_EQ(speaker.sounds[1].hz, 1500);
    EXPECT_EQ(speaker.sounds[2].at, 750);  // the interval taken at the start
}

TEST_F(TonePlayerTest, LowCodesAndEmptyTones) {
    RBToneRec& t = cp.RadioSet.RBTone[3];
    // Code 5 (50 Hz) sounds; codes below it keep silent for their length; length 0 is skipped.
    SetSteps(t, {{5, 3}, {4, 2}, {39, 0}, {39, 1}});
    t.RepeatCount = 1;
    ASSERT_TRUE(player.PrepareRBTone(3));
    player.PlayRBTone();
    clock.runToEnd();
    const std::vector<Sound> expected = {{0, 50, 30}, {50, 390, 10}};
    EXPECT_EQ(speaker.sounds, expected);

    SetSteps(t, {});
    t.RepeatCount = 3;
    EXPECT_FALSE(player.PrepareRBTone(3));
    EXPECT_FALSE(player.PrepareRBTone(0));
    EXPECT_FALSE(player.PrepareRBTone(9));
    EXPECT_EQ(player.toneNo(), 9);
    speaker.sounds.clear();
    EXPECT_FALSE(player.PlayRBTone());
    EXPECT_TRUE(speaker.sounds.empty());
    EXPECT_EQ(ended, 1);
}

// A sound that ends after its player has gone changes nothing.
TEST_F(TonePlayerTest, ASoundEndingAfterThePlayerHasGoneIsIgnored) {
    int otherEnded = 0;
    {
        TonePlayer gone(cp, speaker, clock);
        gone.onEnded = [&] { ++otherEnded; };
        ASSERT_TRUE(gone.PrepareRBTone(3));
        gone.PlayRBTone();
        ASSERT_TRUE(clock.sounding());
    }
    clock.runToEnd();
    EXPECT_EQ(speaker.sounds.size(), 1u);
    EXPECT_EQ(otherEnded, 0);
    EXPECT_EQ(clock.now, 100);
}

// With the program's timer every step runs from the main loop itself: PlayRBTone returns
// before anything else is handled, and each step starts at the level of the loop that waits
// for the playback, never inside a loop of the player's own.
TEST(TonePlayerMainLoop, StepsRunFromTheMainLoop) {
    Codeplug cp;
    SetSteps(cp.RadioSet.RBTone[1], {{0, 2}, {0, 3}});  // 20 ms and 30 ms of silence
    cp.RadioSet.RBTone[1].RepeatCount = 2;
    QtToneTimer timer;
    FakeToneClock unused;
    RecordingSpeaker speaker(unused);
    TonePlayer player(cp, speaker, timer);
    // The test's loop stands for the main loop.
    QEventLoop loop;
    int ended = 0;
    int levelAtEnd = -1;
    player.onEnded = [&] {
        ++ended;
        levelAtEnd = QThread::currentThread()->loopLevel();
        loop.quit();
    };
    bool posted = false;
    QTimer::singleShot(0, [&] { posted = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(player.PrepareRBTone(1));
    ASSERT_TRUE(player.PlayRBTone());
    EXPECT_FALSE(posted);  // nothing was handled inside the call
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(posted);
    EXPECT_EQ(levelAtEnd, 1);
    EXPECT_GE(elapsed.elapsed(), 100);

    // Stop during a silence of the real timer ends the playback at once; nothing fires later.
    ASSERT_TRUE(player.PrepareRBTone(1));
    player.PlayRBTone();
    player.Stop();
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(player.playing());
    QTimer::singleShot(80, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ended, 2);
}

TEST(ToneSynthesis, SquareWaveSamples) {
    // 1000 Hz at 8000 samples/s: periods of 8 samples, 4 high then 4 low; 10 ms = 80 frames.
    const QByteArray mono = SynthesizeSquareWave(1000, 10, 8000, 1, SampleKind::Int16);
    ASSERT_EQ(mono.size(), 80 * 2);
    std::int16_t s[80];
    std::memcpy(s, mono.constData(), sizeof s);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(s[i] > 0, (i % 8) < 4) << i;
    EXPECT_EQ(SynthesizeSquareWave(1000, 10, 8000, 2, SampleKind::Float).size(), 80 * 2 * 4);
    EXPECT_EQ(SynthesizeSquareWave(1000, 10, 8000, 1, SampleKind::UInt8).size(), 80);
    EXPECT_TRUE(SynthesizeSquareWave(1000, 0, 8000, 1, SampleKind::Int16).isEmpty());
}

}  // namespace
}  // namespace zelt
