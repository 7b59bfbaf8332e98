// Packing and unpacking the memory image of a full codeplug: all 960 channels, every weather
// channel and tone.
#include "model/image.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

using namespace zelt;

namespace {

Codeplug FullCodeplug() {
    Codeplug cp;
    RadioSetRec& rs = cp.RadioSet;
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            rs.ChCount[m][g] = kSlots;
            rs.Opt.GroupValid[m][g] = 1;
            rs.Opt.GroupWorkCh[m][g] = 1;
            for (int n = 1; n <= kSlots; ++n) {
                ChannelRec& ch = cp.ChInfo(m, n, g);
                ch.ChNo = static_cast<Int>(n);
                ch.ChValid = 1;
                ch.RxFre.set(QByteArray::number(27000000 + g * 10000 + n * 100 + m));
                ch.TxFre = ch.RxFre;
                ch.RxCtcIdx = static_cast<Int>(n % 38);
                ch.TxDcsIdx = static_cast<Int>(n % 104);
                ch.BusyOn = static_cast<Int>(n % 2);
                ch.RepShift = static_cast<Int>(n % 3);
                ch.RxCdtType = static_cast<Int>(n % 3);
                ch.RbTone = static_cast<Int>(n % 9);
            }
        }
    }
    for (int j = 1; j <= kWeatherChannels; ++j) rs.TVCh[j] = {1, 162.4 + j * 0.025, 0, 1};
    for (int t = 1; t <= kRogerTones; ++t) {
        rs.RBTone[t].RepeatCount = 1;
        for (int i = 1; i <= kToneSteps; ++i) rs.RBTone[t].Step[i] = {Int(100 + i), Int(5)};
    }
    return cp;
}

void BM_PackImage(benchmark::State& state) {
    Codeplug cp = FullCodeplug();
    RadioImage image;
    for (auto _ : state) {
        ClearImage(image);
        PackImage(cp, image);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_PackImage);

void BM_UnpackImage(benchmark::State& state) {
    Codeplug source = FullCodeplug();
    RadioImage image;
    ClearImage(image);
    PackImage(source, image);
    Codeplug cp;
    for (auto _ : state) {
        UnpackImage(cp, image);
        benchmark::DoNotOptimize(&cp);
    }
}
BENCHMARK(BM_UnpackImage);

}  // namespace

BENCHMARK_MAIN();
