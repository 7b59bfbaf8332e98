// Packing and unpacking the memory image of a full codeplug: all 960 channels, every weather
// channel and tone.
#include "model/image.h"
#include "samplecodeplug.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

using namespace zelt;

namespace {

Codeplug FullCodeplug() {
    Codeplug cp;
    test::FillSample(cp, {0, test::SampleGroups::Full});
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
