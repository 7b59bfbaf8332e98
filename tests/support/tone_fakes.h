// A fake time line for the roger-beep player: its timer and a speaker that records every sound
// hold what they were asked to do, and time moves only when the test says so. A step's end is
// handed over by advance() or runToEnd(), as the main loop hands over a timer or the end of a
// sound, never from inside the call that started the step.
#pragma once

#include "editors/settings/beep.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace zelt::test {

class FakeToneClock : public ToneTimer {
  public:
    std::int64_t now = 0;
    std::vector<int> waits;  // the length of every silence started, in order

    void start(int ms, std::function<void()> fired) override {
        waits.push_back(ms);
        timer_ = Due{now + std::max(ms, 0), std::move(fired)};
    }
    void cancel() override { timer_.reset(); }
    // A silence is in progress.
    bool waiting() const { return timer_.has_value(); }
    // A sound is in progress.
    bool sounding() const { return sound_.has_value(); }
    void endSoundAt(std::int64_t at, std::function<void()> done) {
        sound_ = Due{at, std::move(done)};
    }
    // Forgets the sound in progress without ending it, as a speaker that goes away does.
    void dropSound() { sound_.reset(); }

    // Moves time on by ms, handing over every end that falls due on the way, in order.
    void advance(std::int64_t ms) {
        const std::int64_t until = now + ms;
        while (std::optional<Due>* next = earliest(until)) {
            Due due = std::move(**next);
            next->reset();
            now = due.at;
            due.handler();
        }
        now = until;
    }
    // Moves time on until nothing is in progress any more.
    void runToEnd() {
        for (int i = 0; i < 100000 && (timer_ || sound_); ++i) {
            std::optional<Due>* next = earliest(INT64_MAX);
            advance(next ? (*next)->at - now : 0);
        }
    }

  private:
    struct Due {
        std::int64_t at;
        std::function<void()> handler;
    };
    std::optional<Due>* earliest(std::int64_t until) {
        std::optional<Due>* best = nullptr;
        for (std::optional<Due>* d : {&sound_, &timer_})
            if (*d && (*d)->at <= until && (!best || (*d)->at < (*best)->at)) best = d;
        return best;
    }
    std::optional<Due> timer_;
    std::optional<Due> sound_;
};

struct Sound {
    std::int64_t at;
    int hz;
    int ms;
    int tone = 0;  // what shownTone() said when it started
    bool operator==(const Sound& o) const {
        return at == o.at && hz == o.hz && ms == o.ms && tone == o.tone;
    }
};
inline void PrintTo(const Sound& s, std::ostream* os) {
    *os << "{" << s.at << " ms: " << s.hz << " Hz, " << s.ms << " ms, tone " << s.tone << "}";
}

// Records every sound with the time it starts; it ends ms later on the clock.
struct RecordingSpeaker : Speaker {
    FakeToneClock& clock;
    std::vector<Sound> sounds;
    std::function<void()> onBeep;  // called as a sound starts
    std::function<int()> shownTone = [] { return 0; };
    explicit RecordingSpeaker(FakeToneClock& c) : clock(c) {}
    ~RecordingSpeaker() override { clock.dropSound(); }
    void Beep(int hz, int ms, std::function<void()> done) override {
        sounds.push_back({clock.now, hz, ms, shownTone()});
        clock.endSoundAt(clock.now + std::max(ms, 0), std::move(done));
        if (onBeep) onBeep();
    }
};

}  // namespace zelt::test
