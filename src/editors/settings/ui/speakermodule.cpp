#include "editors/settings/ui/speakermodule.h"

#include <QDir>
#include <QPluginLoader>

namespace zelt {

QString SpeakerModulePath(const QString& folder) {
    // The build names the module (prefix and suffix differ between platforms).
    return QDir(folder).filePath(QStringLiteral(ZELT_AUDIO_MODULE));
}

ModuleSpeaker::ModuleSpeaker(QString modulePath, std::function<void(const QString&)> onUnavailable,
                             std::function<void(const QString&)> onNoOutput)
    : path_(std::move(modulePath)),
      onUnavailable_(std::move(onUnavailable)),
      onNoOutput_(std::move(onNoOutput)) {}

ModuleSpeaker::~ModuleSpeaker() = default;

bool ModuleSpeaker::load() {
    if (tried_) return speaker_ != nullptr;
    tried_ = true;
    // The module stays loaded for the rest of the run (unloading Qt Multimedia is unsafe), and
    // a second speaker finds it already there.
    QPluginLoader loader(path_);
    QObject* root = loader.instance();
    if (auto* factory = qobject_cast<SpeakerFactory*>(root)) speaker_ = factory->createSpeaker();
    if (speaker_) return true;
    // The reason names the file, which Qt's own text does not always do.
    const QString file = QDir::toNativeSeparators(path_);
    const QString why = root ? QStringLiteral("not the sound module") : loader.errorString();
    error_ = why.contains(file) ? why : QStringLiteral("%1: %2").arg(file, why);
    return false;
}

void ModuleSpeaker::Beep(int hz, int ms, std::function<void()> done) {
    if (!tried_ && !load() && onUnavailable_) onUnavailable_(error_);
    if (speaker_) {
        speaker_->Beep(hz, ms, std::move(done));
        const QString problem = speaker_->outputProblem();
        if (!problem.isEmpty() && !toldNoOutput_) {
            toldNoOutput_ = true;
            if (onNoOutput_) onNoOutput_(problem);
        }
        return;
    }
    // Silence for the length of the sound.
    silence_.start(ms, std::move(done));
}

}  // namespace zelt
