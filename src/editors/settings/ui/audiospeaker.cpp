#include "editors/settings/ui/audiospeaker.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

#include <chrono>
#include <memory>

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

void AudioSpeaker::Beep(int hz, int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    // Precise timers: a coarse one may fire up to 5% early, and a step must last its full time.
    QTimer nominal;
    nominal.setSingleShot(true);
    nominal.setTimerType(Qt::PreciseTimer);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);

    QBuffer buffer;  // outlives the sink that reads it
    std::unique_ptr<QAudioSink> sink;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    SampleKind kind = SampleKind::Int16;
    if (device.isNull()) {
        problem_ = QStringLiteral("No sound output device was found.");
    } else if (!PickFormat(device, format, kind)) {
        problem_ =
            QStringLiteral("%1: no sample format this program can make.").arg(device.description());
    } else {
        buffer.setData(
            SynthesizeSquareWave(hz, ms, format.sampleRate(), format.channelCount(), kind));
        buffer.open(QIODevice::ReadOnly);
        sink = std::make_unique<QAudioSink>(device, format);
        sink->start(&buffer);
        if (sink->error() != QAudio::NoError) {
            problem_ =
                QStringLiteral("%1: the sound output cannot be opened.").arg(device.description());
            sink.reset();
        } else {
            problem_.clear();
        }
    }

    if (sink) {
        // The sound has ended when the output ran dry after the nominal length; an output that
        // never reports that is cut off a little later.
        QObject::connect(&nominal, &QTimer::timeout, &loop, [&] {
            if (sink->state() != QAudio::ActiveState) loop.quit();
        });
        QObject::connect(sink.get(), &QAudioSink::stateChanged, &loop, [&](QAudio::State s) {
            if (s != QAudio::ActiveState && !nominal.isActive()) loop.quit();
        });
        deadline.start(std::chrono::milliseconds(ms) + kDrainAllowance);
    } else {
        deadline.start(std::chrono::milliseconds(ms));
    }
    nominal.start(std::chrono::milliseconds(ms));
    loop.exec();
    if (sink) sink->stop();
}

std::unique_ptr<Speaker> AudioSpeakerModule::createSpeaker() {
    return std::make_unique<AudioSpeaker>();
}

}  // namespace zelt
