// The roger-beep player: plays a tone of the codeplug step by step on a speaker, waiting with a
// clock that lets the user interface process events, so that Stop, tab switches and edits are
// handled while a tone plays.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

class QEventLoop;

#include <cstdint>

namespace zelt {

class Codeplug;

// Sounds a frequency for a duration and returns when the sound has ended.
class Speaker {
  public:
    virtual ~Speaker() = default;
    virtual void Beep(int hz, int ms) = 0;
    // Why the last sound was not heard (no sound output to play it on); empty when it played.
    virtual QString outputProblem() const { return QString(); }
};

// Elapsed time and event processing for the player's waits.
class EventClock {
  public:
    virtual ~EventClock() = default;
    // Milliseconds from a fixed origin; never goes backwards (midnight does not matter).
    virtual std::int64_t nowMs() = 0;
    // Lets pending events through. With maxWaitMs > 0 it may also wait up to that long for
    // further events instead of returning at once.
    virtual void pumpEvents(std::int64_t maxWaitMs) = 0;
    // Ends a pumpEvents wait in progress as soon as the event being handled is done.
    virtual void wake() {}
};

// The application's event loop and a monotonic clock.
class QtEventClock : public EventClock {
  public:
    QtEventClock();
    std::int64_t nowMs() override;
    void pumpEvents(std::int64_t maxWaitMs) override;
    void wake() override;

  private:
    QElapsedTimer timer_;
    QEventLoop* waiting_ = nullptr;  // the loop of the wait in progress
};

class TonePlayer {
  public:
    // The codeplug, speaker and clock must outlive the player.
    TonePlayer(const Codeplug& cp, Speaker& speaker, EventClock& clock);

    // Clears the stop flag, takes tone n's repeat count and interval, and tells whether its
    // steps last at least 5 ms together (false also for a number outside 1..8).
    bool PrepareRBTone(int n);
    // Plays the prepared tone: each pass sounds (or keeps silent through) every step of
    // length > 0, reading the step as it is reached, then waits the interval. Returns when
    // done or, once the stop flag is set, before the next step.
    void PlayRBTone();
    // Sets the stop flag. A sounding step is completed first; a wait in progress (the interval
    // or a silent step) ends at once, so the playback returns without delay.
    void Stop();
    bool stopped() const { return stop_; }
    // The tone being played (0 before the first PrepareRBTone).
    int toneNo() const { return toneNo_; }
    // Waits s seconds while letting the user interface process events; ends early once the
    // stop flag is set.
    void WaitSeconds(double s);

  private:
    const Codeplug& cp_;
    Speaker& speaker_;
    EventClock& clock_;
    int toneNo_ = 0;
    int repeatCount_ = 0;
    int intervalMs_ = 0;
    bool stop_ = false;
};

// Sample encodings a sound output may ask for.
enum class SampleKind { UInt8, Int16, Int32, Float };

// A square wave of `hz` lasting `ms`, as interleaved samples of `channels` channels at
// `sampleRate`, in native byte order, at a quarter of full scale.
QByteArray SynthesizeSquareWave(int hz, int ms, int sampleRate, int channels, SampleKind kind);

}  // namespace zelt
