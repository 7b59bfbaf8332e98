// The roger-beep player's sound output lives in a module of its own (zelt_audio, beside the
// program), loaded when a tone first sounds: only the module links Qt Multimedia and the many
// libraries behind it, so the program starts without them.
#pragma once

#include "editors/settings/beep.h"

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace zelt {

// What the module offers: speakers that sound through the computer's sound output.
class SpeakerFactory {
  public:
    virtual ~SpeakerFactory() = default;
    virtual std::unique_ptr<Speaker> createSpeaker() = 0;
};

}  // namespace zelt

#define ZELT_SPEAKER_FACTORY_IID "org.zelt.Programmer.SpeakerFactory/2"
Q_DECLARE_INTERFACE(zelt::SpeakerFactory, ZELT_SPEAKER_FACTORY_IID)

namespace zelt {

// The file of the sound module in a folder (the program's own folder in the build tree and in
// an installation), named as the platform names modules.
QString SpeakerModulePath(const QString& folder);

// A speaker that loads the sound module on its first sound. Without the module (missing, or
// not loadable) it says so once through onUnavailable and then keeps silent for the length of
// each sound on a timer, as a speaker without a sound output does, so playback keeps its timing.
class ModuleSpeaker : public Speaker {
  public:
    // onNoOutput is told once, at the first sound the loaded module could not play (no sound
    // output device): tones then play silently, as without the module.
    explicit ModuleSpeaker(QString modulePath,
                           std::function<void(const QString& reason)> onUnavailable = {},
                           std::function<void(const QString& reason)> onNoOutput = {});
    ~ModuleSpeaker() override;

    // Loads the module unless that was tried before; tells whether it can sound.
    bool load();
    // Why the module could not be loaded (empty while it could, or before load()).
    QString errorString() const { return error_; }
    void Beep(int hz, int ms, std::function<void()> done) override;

  private:
    QString path_;
    std::function<void(const QString&)> onUnavailable_;
    std::function<void(const QString&)> onNoOutput_;
    std::unique_ptr<Speaker> speaker_;
    QString error_;
    bool tried_ = false;
    bool toldNoOutput_ = false;
    QtToneTimer silence_;  // the length of a sound without the module
};

}  // namespace zelt
