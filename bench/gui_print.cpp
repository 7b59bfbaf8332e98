// How long the printout of a full codeplug takes (40 channels in every group of both modes,
// with the option, tone and weather pages): building its content and layout, and the whole
// way to a PDF file. The target is under 1 s for the PDF.
#include "gui_bench_support.h"
#include "print/printcontent.h"
#include "print/printlayout.h"
#include "print/printpainter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

zelt::Codeplug FullCodeplug() {
    zelt::Codeplug cp;
    zelt::FillBuiltInDefaults(cp, QStringLiteral("20240101"));
    zelt::test::FillSample(cp, {0, zelt::test::SampleGroups::Full});
    return cp;
}

void BM_PrintContentAndLayout(benchmark::State& state) {
    const zelt::Codeplug cp = FullCodeplug();
    const zelt::PageMetrics m = zelt::MetricsFor(510, 770);
    for (auto _ : state) {
        const zelt::PrintDocument doc = zelt::BuildPrintDocument(cp, 1, "full.dat", "");
        benchmark::DoNotOptimize(zelt::LayoutPages(doc, m));
    }
}
BENCHMARK(BM_PrintContentAndLayout)->Unit(benchmark::kMillisecond);

void BM_PrintFullCodeplugToPdf(benchmark::State& state) {
    const zelt::Codeplug cp = FullCodeplug();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.pdf"));
    const int lang = int(state.range(0));
    for (auto _ : state) {
        const zelt::PrintDocument doc =
            zelt::BuildPrintDocument(cp, lang, "full.dat", "2024-01-01 00:00");
        QString error;
        if (!zelt::WritePrintPdf(doc, path, QPageSize::A4, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
// 1: English, 2: Chinese.
BENCHMARK(BM_PrintFullCodeplugToPdf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGuiBenchmarks(argc, argv);
}
