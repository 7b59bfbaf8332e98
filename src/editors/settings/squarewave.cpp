// The samples of a tone for a sound output. Built into the editors' library and into the sound
// module, which does not link the program's libraries.
#include "editors/settings/beep.h"

#include <cstdint>
#include <cstring>

namespace zelt {

QByteArray SynthesizeSquareWave(int hz, int ms, int sampleRate, int channels, SampleKind kind) {
    if (hz <= 0 || ms <= 0 || sampleRate <= 0 || channels <= 0) return QByteArray();
    const std::int64_t frames = std::int64_t(sampleRate) * ms / 1000;
    const int bytes = kind == SampleKind::UInt8 ? 1 : kind == SampleKind::Int16 ? 2 : 4;
    QByteArray out(int(frames * channels * bytes), Qt::Uninitialized);
    char* p = out.data();
    for (std::int64_t f = 0; f < frames; ++f) {
        // High during the first half of each period, low during the second.
        const bool high = (2 * f * hz / sampleRate) % 2 == 0;
        const double level = high ? 0.25 : -0.25;
        for (int c = 0; c < channels; ++c) {
            switch (kind) {
                case SampleKind::UInt8: {
                    const auto v = std::uint8_t(128 + int(level * 127));
                    std::memcpy(p, &v, 1);
                    break;
                }
                case SampleKind::Int16: {
                    const auto v = std::int16_t(level * 32767);
                    std::memcpy(p, &v, 2);
                    break;
                }
                case SampleKind::Int32: {
                    const auto v = std::int32_t(level * 2147483647.0);
                    std::memcpy(p, &v, 4);
                    break;
                }
                case SampleKind::Float: {
                    const auto v = float(level);
                    std::memcpy(p, &v, 4);
                    break;
                }
            }
            p += bytes;
        }
    }
    return out;
}

}  // namespace zelt
