// How long undo of a whole group's deletion takes, from the command to the channel window
// drawn again, with every group full (40 channels), offscreen. The target is one frame: under
// 16 ms.
#include "app/appstate.h"
#include "app/ui/dochistory.h"
#include "app/ui/editorhost.h"
#include "gui_bench_support.h"
#include "model/defaults.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace {

struct Fixture : benchsupport::ChannelWindowRig {
    std::unique_ptr<zelt::DocHistory> history;

    Fixture() : ChannelWindowRig(1) { history = std::make_unique<zelt::DocHistory>(app); }
    // Deletes every channel of the shown group and records it as one command.
    void deleteShownGroup() {
        zelt::Codeplug& cp = app.doc.cp;
        const int mode = cp.RadioSet.WorkMode;
        const int group = cp.RadioSet.CurGroup[mode];
        for (int s = 1; s <= zelt::kSlots; ++s) cp.ChInfo(mode, s, group) = zelt::ChannelRec{};
        cp.RadioSet.ChCount[mode][group] = 0;
        Q_EMIT app.notifier.groupChannelsChanged(mode, group);
        history->checkpoint();
        QApplication::processEvents();
    }
};

void BM_UndoGroupDeletion(benchmark::State& state) {
    Fixture f;
    f.deleteShownGroup();
    for (auto _ : state) {
        f.history->undo();
        QApplication::processEvents();  // includes the repaint
        state.PauseTiming();
        f.history->redo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoGroupDeletion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGuiBenchmarks(argc, argv);
}
