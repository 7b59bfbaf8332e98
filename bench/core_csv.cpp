// Channel-list CSV of a full codeplug (40 channels in each of the 24 groups): export, and
// import of that export (parse, check and place every row) into the same codeplug.
#include "model/channelcsv.h"
#include "model/codeplug.h"
#include "samplecodeplug.h"

#include <benchmark/benchmark.h>

namespace {

zelt::Codeplug FullCodeplug() {
    zelt::Codeplug cp;
    zelt::test::FillSample(cp, {0, zelt::test::SampleGroups::Full});
    return cp;
}

void BM_ExportChannelsCsv(benchmark::State& state) {
    const zelt::Codeplug cp = FullCodeplug();
    for (auto _ : state) {
        const zelt::CsvExport csv = zelt::ExportChannelsCsv(cp);
        if (csv.rows != 960) state.SkipWithError("not every channel exported");
        benchmark::DoNotOptimize(csv.text.data());
    }
}
BENCHMARK(BM_ExportChannelsCsv)->Unit(benchmark::kMillisecond);

void BM_ImportChannelsCsv(benchmark::State& state) {
    zelt::Codeplug cp = FullCodeplug();
    const QByteArray text = zelt::ExportChannelsCsv(cp).text;
    for (auto _ : state) {
        const zelt::CsvImportReport report =
            zelt::ImportChannelsCsv(cp, zelt::ParseChannelsCsv(text), {});
        if (report.imported != 960) state.SkipWithError("not every row imported");
    }
}
BENCHMARK(BM_ImportChannelsCsv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
