#include "editors/settings/ui/audiospeaker.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

#include <chrono>
#include <memory>
#include <utility>

namespace zelt {

namespace {

using namespace std::chrono_literals;

// Longest time a sound may still need after its nominal length (output latency).
constexpr auto kDrainAllowance = 250ms;

bool PickFormat(const QAudioDevice& device, QAudioFormat& format, SampleKind& kind) {
    QAudioFormat wanted;
    wanted.setSampleRate(48000);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
            kind = SampleKind::UInt8;
            return true;
        case QAudioFormat::Int16:
            kind = SampleKind::Int16;
            return true;
        case QAudioFormat::Int32:
            kind = SampleKind::Int32;
            return true;
        case QAudioFormat::Float:
            kind = SampleKind::Float;
            return true;
        default:
            return false;
    }
}

}  // namespace

AudioSpeaker::AudioSpeaker() {
    // Precise timers: a coarse one may fire up to 5% early, and a step must last its full time.
    for (QTimer* t : {&nominal_, &deadline_}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
    }
    // The sound has ended when the output ran dry after the nominal length; an output that
    // never reports that is cut off a little later.
    QObject::connect(&nominal_, &QTimer::timeout, &nominal_, [this] {
        if (!sink_ || sink_->state() != QAudio::ActiveState) finish();
    });
    QObject::connect(&deadline_, &QTimer::timeout, &deadline_, [this] { finish(); });
}

AudioSpeaker::~AudioSpeaker() {
    // The speaker never ends inside the output's own signal (done, its one call out, comes after
    // the output is let go), so the output can go at once.
    delete std::exchange(sink_, nullptr);
}

void AudioSpeaker::Beep(int hz, int ms, std::function<void()> done) {
    // A sound still playing is cut off.
    nominal_.stop();
    deadline_.stop();
    releaseSink();
    done_ = std::move(done);
    if (ms <= 0) {
        nominal_.start(0);
        return;
    }
    sink_ = startSound(hz, ms);
    if (sink_) {
        QObject::connect(sink_, &QAudioSink::stateChanged, sink_, [this](QAudio::State s) {
            if (s != QAudio::ActiveState && !nominal_.isActive()) finish();
        });
        deadline_.start(std::chrono::milliseconds(ms) + kDrainAllowance);
    }
    nominal_.start(std::chrono::milliseconds(ms));
}

QAudioSink* AudioSpeaker::startSound(int hz, int ms) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    SampleKind kind = SampleKind::Int16;
    if (device.isNull()) {
        problem_ = QStringLiteral("No sound output device was found.");
        return nullptr;
    }
    if (!PickFormat(device, format, kind)) {
        problem_ =
            QStringLiteral("%1: no sample format this program can make.").arg(device.description());
        return nullptr;
    }
    auto* sink = new QAudioSink(device, format);
    // The samples belong to the output, which reads them until it is deleted.
    auto* buffer = new QBuffer(sink);
    buffer->setData(SynthesizeSquareWave(hz, ms, format.sampleRate(), format.channelCount(), kind));
    buffer->open(QIODevice::ReadOnly);
    sink->start(buffer);
    if (sink->error() != QAudio::NoError) {
        problem_ =
            QStringLiteral("%1: the sound output cannot be opened.").arg(device.description());
        delete sink;
        return nullptr;
    }
    problem_.clear();
    return sink;
}

void AudioSpeaker::finish() {
    nominal_.stop();
    deadline_.stop();
    releaseSink();
    if (const std::function<void()> done = std::exchange(done_, {})) done();
}

void AudioSpeaker::releaseSink() {
    if (!sink_) return;
    QAudioSink* sink = std::exchange(sink_, nullptr);
    // This may run inside the output's own signal: it goes once that has returned.
    QObject::disconnect(sink, &QAudioSink::stateChanged, nullptr, nullptr);
    sink->stop();
    sink->deleteLater();
}

std::unique_ptr<Speaker> AudioSpeakerModule::createSpeaker() {
    return std::make_unique<AudioSpeaker>();
}

}  // namespace zelt
