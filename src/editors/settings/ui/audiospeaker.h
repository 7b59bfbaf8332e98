// The PC speaker of the roger-beep player, made with the sound output: a square wave at f Hz
// for t ms. Without a sound output it keeps silent for t ms, so playback keeps its timing.
// Built into the sound module only (see speakermodule.h); the program loads it when a tone
// first sounds.
#pragma once

#include "editors/settings/beep.h"
#include "editors/settings/ui/speakermodule.h"

#include <QObject>

namespace zelt {

class AudioSpeaker : public Speaker {
  public:
    // Sounds hz for ms and returns when the sound has ended.
    // User input is handled meanwhile, so that Stop takes effect (and Play is offered again)
    // while a long step still sounds.
    void Beep(int hz, int ms) override;
    QString outputProblem() const override { return problem_; }

  private:
    QString problem_;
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
