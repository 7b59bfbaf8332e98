// Save and open of a full codeplug (40 channels in each of the 24 groups) in a scratch folder.
#include "app/appstate.h"
#include "app/doccommands.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "files/versions.h"
#include "model/codeplug.h"
#include "samplecodeplug.h"
#include "silent_prompter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times saving and opening a full sample codeplug, comparing it with its file buffer, and reading
// a padded version table. Each codeplug benchmark builds a Doc: its temporary folder holds the
// data file, its prompter answers OK to every question, and its version table lists the current
// data version twice. The version-table benchmark writes its own Version.ini in a separate scratch
// folder.
struct Doc {
    QTemporaryDir dir;
    benchsupport::SilentPrompter prompter;
    zelt::AppState app;
    Doc() {
        app.prompter = &prompter;
        app.versions.VersionPairs = QStringList{zelt::kDataVersion, zelt::kDataVersion};
        app.doc.DocFileName = dir.filePath(QStringLiteral("full.dat"));
        zelt::test::FillSample(app.doc.cp, {0, zelt::test::SampleGroups::Full});
    }
};

void BM_WriteDocFiles(benchmark::State& state) {
    Doc doc;
    for (auto _ : state) {
        if (!zelt::WriteDocFiles(doc.app)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_WriteDocFiles)->Unit(benchmark::kMicrosecond);

void BM_ReadDocFiles(benchmark::State& state) {
    Doc doc;
    // Saves once before timing starts, so each timed open reads the file this Doc just wrote.
    if (!zelt::WriteDocFiles(doc.app)) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!zelt::ReadDocFiles(doc.app)) state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_ReadDocFiles)->Unit(benchmark::kMicrosecond);

void BM_SameAsFileBuf(benchmark::State& state) {
    Doc doc;
    // Fills the file buffer from the same codeplug, so the timed comparison runs against that
    // copy.
    doc.app.doc.cp.CopyToFileBuf();
    for (auto _ : state) benchmark::DoNotOptimize(zelt::SameAsFileBuf(doc.app.doc.cp));
}
BENCHMARK(BM_SameAsFileBuf)->Unit(benchmark::kMicrosecond);

// Version.ini of the given size in KiB with both counts at their cap of 1000: every command
// and the program's start read it once.
void BM_ReadVersionTableLarge(benchmark::State& state) {
    QTemporaryDir dir;
    QByteArray text =
        "[Version]\nCurrentVersion=V100\nSoftVersionCount=1000\n"
        "FirmVersionCount=1000\n[Soft]\nVersion0=V100\n[Firm]\nFirm0=V100V100\n";
    // The padding is one comment line of range(0) KiB of 'x'; Arg(100) adds 102400 bytes plus "; "
    // and the newline.
    text += "; " + QByteArray(int(state.range(0)) * 1024, 'x') + "\n";
    QFile f(dir.filePath(QStringLiteral("Version.ini")));
    // A short write counts as a failure, just as a failed open does.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        state.SkipWithError("no file");
    f.close();
    for (auto _ : state) benchmark::DoNotOptimize(zelt::ReadVersionTable(dir.path()));
}
// The arguments are KiB: 100 KiB and 1 MiB of padding.
BENCHMARK(BM_ReadVersionTableLarge)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
