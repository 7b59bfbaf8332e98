#include "editors/settings/beep.h"

#include "editors/settings/rbtone.h"
#include "model/codeplug.h"

#include <chrono>
#include <utility>

namespace zelt {

QtToneTimer::QtToneTimer() {
    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5% early, and a silence must last its full time.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        if (const std::function<void()> fired = std::exchange(fired_, {})) fired();
    });
}

void QtToneTimer::start(int ms, std::function<void()> fired) {
    fired_ = std::move(fired);
    timer_.start(std::chrono::milliseconds(ms > 0 ? ms : 0));
}

void QtToneTimer::cancel() {
    timer_.stop();
    fired_ = nullptr;
}

TonePlayer::TonePlayer(const Codeplug& cp, Speaker& speaker, ToneTimer& timer)
    : cp_(cp), speaker_(speaker), timer_(timer), self_(std::make_shared<TonePlayer*>(this)) {}

TonePlayer::~TonePlayer() {
    if (silent_) timer_.cancel();
}

bool TonePlayer::PrepareRBTone(int n) {
    stop_ = false;
    toneNo_ = n;
    if (n < 1 || n > kRogerTones) {
        repeatCount_ = 0;
        intervalMs_ = 0;
        return false;
    }
    const RBToneRec& tone = cp_.RadioSet.RBTone[n];
    repeatCount_ = tone.RepeatCount;
    intervalMs_ = tone.IntervalCode * 10;
    return RBToneLength(tone) >= 5;
}

bool TonePlayer::PlayRBTone() {
    if (playing_ || repeatCount_ <= 0 || toneNo_ < 1 || toneNo_ > kRogerTones) return false;
    playing_ = true;
    pass_ = 0;
    step_ = 0;
    advance();
    return true;
}

std::function<void()> TonePlayer::stepEnd() {
    return [self = std::weak_ptr<TonePlayer*>(self_)] {
        const std::shared_ptr<TonePlayer*> player = self.lock();
        if (!player) return;
        (*player)->silent_ = false;
        (*player)->advance();
    };
}

void TonePlayer::advance() {
    if (stop_) {
        end();
        return;
    }
    while (pass_ < repeatCount_) {
        if (step_ < kToneSteps) {
            // Read the step only now: edits to later steps count in this playback.
            const ToneStepRec step = cp_.RadioSet.RBTone[toneNo_].Step[++step_];
            const int ms = step.TimeCode * 10;
            if (ms <= 5) continue;
            const int hz = step.FreCode * 10;
            if (hz >= 50) {
                speaker_.Beep(hz, ms, stepEnd());
            } else {
                silent_ = true;
                timer_.start(ms, stepEnd());
            }
            return;
        }
        // The pass is over: the interval follows it, the last one's too.
        ++pass_;
        step_ = 0;
        if (intervalMs_ > 0) {
            silent_ = true;
            timer_.start(intervalMs_, stepEnd());
            return;
        }
    }
    end();
}

void TonePlayer::Stop() {
    stop_ = true;
    if (!playing_ || !silent_) return;
    timer_.cancel();
    silent_ = false;
    end();
}

void TonePlayer::end() {
    playing_ = false;
    // The handler may start the next playback: nothing of this one is touched after it.
    if (onEnded) onEnded();
}

}  // namespace zelt
