// Save and open of a full codeplug (40 channels in each of the 24 groups) in a scratch folder.
#include "app/appstate.h"
#include "app/doccommands.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "model/codeplug.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class SilentPrompter : public zelt::Prompter {
  public:
    zelt::MsgAnswer ask(zelt::Msg, const QString&, zelt::MsgButtons, zelt::MsgIcon) override {
        return zelt::MsgAnswer::Ok;
    }
};

void FillFull(zelt::Codeplug& cp) {
    using namespace zelt;
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            cp.RadioSet.ChCount[m][g] = kSlots;
            for (int s = 1; s <= kSlots; ++s) {
                ChannelRec& ch = cp.ChInfo(m, s, g);
                ch.ChNo = Int(s);
                ch.ChValid = 1;
                ch.RxFre = QStringLiteral("28%1").arg(100000 + s * 10 + g, 6, 10, QLatin1Char('0'));
                ch.TxFre = ch.RxFre;
            }
        }
    }
}

struct Doc {
    QTemporaryDir dir;
    SilentPrompter prompter;
    zelt::AppState app;
    Doc() {
        app.prompter = &prompter;
        app.versions.VersionPairs = QStringList{zelt::kDataVersion, zelt::kDataVersion};
        app.doc.DocFileName = dir.filePath(QStringLiteral("full.dat"));
        FillFull(app.doc.cp);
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
    if (!zelt::WriteDocFiles(doc.app)) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!zelt::ReadDocFiles(doc.app)) state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_ReadDocFiles)->Unit(benchmark::kMicrosecond);

void BM_SameAsFileBuf(benchmark::State& state) {
    Doc doc;
    doc.app.doc.cp.CopyToFileBuf();
    for (auto _ : state) benchmark::DoNotOptimize(zelt::SameAsFileBuf(doc.app.doc.cp));
}
BENCHMARK(BM_SameAsFileBuf)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
