// The PC speaker of the roger-beep player, made with the sound output: a square wave at f Hz
// for t ms, its end told from the event loop. Without a sound output it keeps silent for t ms,
// so playback keeps its timing.
// Built into the sound module only (see speakermodule.h); the program loads it when a tone
// first sounds.
#pragma once

#include "editors/settings/beep.h"
#include "editors/settings/ui/speakermodule.h"

#include <QObject>
#include <QTimer>

class QAudioSink;

namespace zelt {

class AudioSpeaker : public Speaker {
  public:
    AudioSpeaker();
    ~AudioSpeaker() override;
    // Starts hz for ms; done follows once the output has played it (or after ms without one).
    void Beep(int hz, int ms, std::function<void()> done) override;
    QString outputProblem() const override { return problem_; }

  private:
    // Opens the output and starts the samples; null (with the reason in problem_) when the
    // sound cannot be played.
    QAudioSink* startSound(int hz, int ms);
    // The sound has ended: the output goes and done is called.
    void finish();
    // Stops and lets go of the output.
    void releaseSink();

    QString problem_;
    QAudioSink* sink_ = nullptr;  // the output of the sound in progress, deleted later
    QTimer nominal_;              // the sound's own length
    QTimer deadline_;             // the longest an output may take to play it
    std::function<void()> done_;
};

// The module's entry: hands out audio speakers.
class AudioSpeakerModule : public QObject, public SpeakerFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZELT_SPEAKER_FACTORY_IID)
    Q_INTERFACES(zelt::SpeakerFactory)

  public:
    std::unique_ptr<Speaker> createSpeaker() override;
};

}  // namespace zelt
