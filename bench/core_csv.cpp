// Channel-list CSV of a full codeplug (40 channels in each of the 24 groups): export, and
// import of that export (parse, check and place every row) into the same codeplug.
#include "model/channelcsv.h"
#include "model/codeplug.h"

#include <benchmark/benchmark.h>

namespace {

zelt::Codeplug FullCodeplug() {
    using namespace zelt;
    Codeplug cp;
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            cp.RadioSet.ChCount[m][g] = kSlots;
            cp.RadioSet.Opt.GroupValid[m][g] = 1;
            cp.RadioSet.Opt.GroupWorkCh[m][g] = 1;
            for (int s = 1; s <= kSlots; ++s) {
                ChannelRec& ch = cp.ChInfo(m, s, g);
                ch.ChNo = Int(s);
                ch.ChValid = 1;
                ch.RxFre = QStringLiteral("28%1").arg(100000 + s * 10 + g, 6, 10, QLatin1Char('0'));
                ch.TxFre = ch.RxFre;
                // Every squelch combination and shift in turn.
                ch.TxCdtType = Int(s % 3);
                ch.RxCdtType = Int((s / 3) % 3);
                ch.TxCtcIdx = Int(s % 38);
                ch.RxCtcIdx = Int((s + g) % 38);
                ch.TxDcsIdx = Int(s % 104);
                ch.RxDcsIdx = Int((s * 7) % 104);
                ch.RepShift = Int(s % 3);
                ch.BusyOn = Int(s & 1);
            }
        }
    }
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
