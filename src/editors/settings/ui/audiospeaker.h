// The PC speaker of the roger-beep player, made with the sound output: a square wave at f Hz
// for t ms. Without a sound output it keeps silent for t ms, so playback keeps its timing.
#pragma once

#include "editors/settings/beep.h"

namespace zelt {

class AudioSpeaker : public Speaker {
  public:
    // Sounds hz for ms and returns when the sound has ended. User input waits meanwhile (as
    // with a blocking speaker call); timers and painting go on.
    void Beep(int hz, int ms) override;
};

}  // namespace zelt
