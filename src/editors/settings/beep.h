// The roger-beep player: plays a tone of the codeplug step by step from the application's main
// loop. A step ends on the speaker's "done" (a sound) or on a timer (a silence) and its end
// starts the next, so Stop, tab switches and edits are handled while a tone plays, and nothing
// ever waits inside a loop of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace zelt {

class Codeplug;

// Sounds a frequency for a duration.
class Speaker {
  public:
    virtual ~Speaker() = default;
    // Starts sounding hz for ms and returns at once. done is called from the event loop once
    // the sound has ended, never from inside Beep; a speaker destroyed before then drops it. A
    // Beep while a sound lasts cuts that sound off and drops its done.
    virtual void Beep(int hz, int ms, std::function<void()> done) = 0;
    // Why the last sound was not heard (no sound output to play it on); empty when it played.
    virtual QString outputProblem() const { return QString(); }
};

// A one-shot timer for the player's silences.
class ToneTimer {
  public:
    virtual ~ToneTimer() = default;
    // Calls fired once, from the event loop, ms from now (a wait in progress is dropped).
    virtual void start(int ms, std::function<void()> fired) = 0;
    // Drops the wait in progress: its handler is not called.
    virtual void cancel() = 0;
};

// The application's timer, precise to the millisecond.
class QtToneTimer : public ToneTimer {
  public:
    QtToneTimer();
    void start(int ms, std::function<void()> fired) override;
    void cancel() override;

  private:
    QTimer timer_;
    std::function<void()> fired_;
};

class TonePlayer {
  public:
    // The codeplug, speaker and timer must outlive the player.
    TonePlayer(const Codeplug& cp, Speaker& speaker, ToneTimer& timer);
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Called once when a playback has ended, by itself or after Stop.
    std::function<void()> onEnded;

    // Clears the stop flag, takes tone n's repeat count and interval, and tells whether its
    // steps last at least 5 ms together (false also for a number outside 1..8).
    bool PrepareRBTone(int n);
    // Starts the prepared tone and returns at once; false (and no onEnded) when a playback is
    // running or the tone has no pass to play. Each pass sounds (or keeps silent through) every
    // step of length > 0, reading the step as it is reached, then waits the interval; each step
    // starts when the one before has ended.
    bool PlayRBTone();
    // Sets the stop flag. A sounding step is completed first and the playback ends with it; a
    // silence in progress (the interval or a silent step) ends at once, and the playback with it.
    void Stop();
    bool stopped() const { return stop_; }
    // A playback runs: from PlayRBTone until onEnded.
    bool playing() const { return playing_; }
    // The tone being played (0 before the first PrepareRBTone).
    int toneNo() const { return toneNo_; }

  private:
    // Starts the step after the current one, the interval after a pass, or ends the playback.
    void advance();
    // A handler for the end of the sound or silence just started; it does nothing once the
    // player is gone.
    std::function<void()> stepEnd();
    void end();

    const Codeplug& cp_;
    Speaker& speaker_;
    ToneTimer& timer_;
    int toneNo_ = 0;
    int repeatCount_ = 0;
    int intervalMs_ = 0;
    bool stop_ = false;
    bool playing_ = false;
    bool silent_ = false;                // the step in progress is a silence on the timer
    int pass_ = 0;                       // passes done
    int step_ = 0;                       // the step in progress within the pass, 0 before the first
    std::shared_ptr<TonePlayer*> self_;  // what the step handlers reach the player through
};

// Sample encodings a sound output may ask for.
enum class SampleKind { UInt8, Int16, Int32, Float };

// A square wave of `hz` lasting `ms`, as interleaved samples of `channels` channels at
// `sampleRate`, in native byte order, at a quarter of full scale.
QByteArray SynthesizeSquareWave(int hz, int ms, int sampleRate, int channels, SampleKind kind);

}  // namespace zelt
