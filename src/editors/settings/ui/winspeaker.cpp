// The roger-beep player's sound output on Windows: the synthesized square wave played through
// the system's wave output (winmm's waveOut calls), built into the sound module in place of
// the Qt Multimedia speaker. The player sees the same speaker: done follows the sound's end
// from the event loop, and without a sound output the speaker keeps silent for the sound's
// length and tells why.
#include "editors/settings/beep.h"
#include "editors/settings/ui/speakermodule.h"

#include <QObject>
#include <QTimer>

#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <memory>
#include <utility>

namespace zelt {

namespace {

using namespace std::chrono_literals;

constexpr int kSampleRate = 48000;
// Longest time a sound may still need after its nominal length (output latency).
constexpr auto kDrainAllowance = 250ms;
constexpr auto kDrainPoll = 5ms;

class WaveOutSpeaker : public Speaker {
  public:
    WaveOutSpeaker() {
        for (QTimer* t : {&nominal_, &drain_}) {
            t->setSingleShot(true);
            t->setTimerType(Qt::PreciseTimer);
        }
        // After the nominal length the output gets a little longer to play its last samples.
        QObject::connect(&nominal_, &QTimer::timeout, &nominal_, [this] {
            drainLeft_ = kDrainAllowance;
            waitForOutput();
        });
        QObject::connect(&drain_, &QTimer::timeout, &drain_, [this] { waitForOutput(); });
    }
    ~WaveOutSpeaker() override { closeOutput(); }

    void Beep(int hz, int ms, std::function<void()> done) override {
        // A sound still playing is cut off.
        nominal_.stop();
        drain_.stop();
        closeOutput();
        done_ = std::move(done);
        if (ms > 0) openAndPlay(hz, ms);
        nominal_.start(std::chrono::milliseconds(ms > 0 ? ms : 0));
    }
    QString outputProblem() const override { return problem_; }

  private:
    void openAndPlay(int hz, int ms) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = kSampleRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = kSampleRate * 2;
        if (waveOutGetNumDevs() == 0) {
            problem_ = QStringLiteral("No sound output device was found.");
            return;
        }
        if (waveOutOpen(&out_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            out_ = nullptr;
            problem_ = QStringLiteral("The sound output cannot be opened.");
            return;
        }
        samples_ = SynthesizeSquareWave(hz, ms, kSampleRate, 1, SampleKind::Int16);
        header_ = WAVEHDR{};
        header_.lpData = samples_.data();
        header_.dwBufferLength = DWORD(samples_.size());
        if (waveOutPrepareHeader(out_, &header_, sizeof header_) != MMSYSERR_NOERROR ||
            waveOutWrite(out_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
            closeOutput();
            problem_ = QStringLiteral("The sound output cannot be opened.");
            return;
        }
        problem_.clear();
    }

    // Ends the sound once the output has played it, or when the allowance has run out.
    void waitForOutput() {
        const bool playing = out_ && !(header_.dwFlags & WHDR_DONE);
        if (playing && drainLeft_ > 0ms) {
            drainLeft_ -= kDrainPoll;
            drain_.start(kDrainPoll);
            return;
        }
        closeOutput();
        if (const std::function<void()> done = std::exchange(done_, {})) done();
    }

    void closeOutput() {
        if (!out_) return;
        waveOutReset(out_);  // returns the buffer at once
        if (header_.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(out_, &header_, sizeof header_);
        waveOutClose(std::exchange(out_, nullptr));
    }

    HWAVEOUT out_ = nullptr;
    WAVEHDR header_{};
    QByteArray samples_;  // played by the output until it is closed
    QString problem_;
    QTimer nominal_;
    QTimer drain_;
    std::chrono::milliseconds drainLeft_{0};
    std::function<void()> done_;
};

}  // namespace

// The module's entry: hands out wave-output speakers.
class WaveOutSpeakerModule : public QObject, public SpeakerFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZELT_SPEAKER_FACTORY_IID)
    Q_INTERFACES(zelt::SpeakerFactory)

  public:
    std::unique_ptr<Speaker> createSpeaker() override { return std::make_unique<WaveOutSpeaker>(); }
};

}  // namespace zelt

#include "winspeaker.moc"
