#include "editors/settings/beep.h"

#include "editors/settings/rbtone.h"
#include "model/codeplug.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <utility>

namespace zelt {

QtEventClock::QtEventClock() {
    timer_.start();
}

std::int64_t QtEventClock::nowMs() {
    return timer_.elapsed();
}

void QtEventClock::pumpEvents(std::int64_t maxWaitMs) {
    if (maxWaitMs <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // Sleep in the event loop until an event arrives or the time is up, rather than spinning.
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(maxWaitMs), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    QEventLoop* outer = std::exchange(waiting_, &loop);
    loop.exec();
    waiting_ = outer;
}

void QtEventClock::wake() {
    if (waiting_) waiting_->quit();
}

TonePlayer::TonePlayer(const Codeplug& cp, Speaker& speaker, EventClock& clock)
    : cp_(cp), speaker_(speaker), clock_(clock) {}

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

void TonePlayer::PlayRBTone() {
    if (repeatCount_ <= 0 || toneNo_ < 1 || toneNo_ > kRogerTones) return;
    for (int pass = 0; pass < repeatCount_; ++pass) {
        for (int i = 1; i <= kToneSteps; ++i) {
            // Read the step only now: edits to later steps count in this playback.
            const ToneStepRec step = cp_.RadioSet.RBTone[toneNo_].Step[i];
            const int ms = step.TimeCode * 10;
            if (ms <= 5) continue;
            if (stop_) return;
            const int hz = step.FreCode * 10;
            if (hz >= 50)
                speaker_.Beep(hz, ms);
            else
                WaitSeconds(step.TimeCode / 100.0);
            clock_.pumpEvents(0);
        }
        WaitSeconds(intervalMs_ / 1000.0);
    }
}

void TonePlayer::Stop() {
    stop_ = true;
    clock_.wake();
}

void TonePlayer::WaitSeconds(double s) {
    const std::int64_t start = clock_.nowMs();
    const std::int64_t span = std::int64_t(s * 1000.0 + 0.5);
    for (;;) {
        const std::int64_t elapsed = clock_.nowMs() - start;
        if (elapsed >= span || stop_) return;
        clock_.pumpEvents(span - elapsed);
    }
}

}  // namespace zelt
