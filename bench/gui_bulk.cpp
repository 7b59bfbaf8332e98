// Edits of a whole group at once with the channel window open on it (every group holds 40
// channels), offscreen: a paste of 40 channels and a value set on 40 selected channels, each
// with the window's redraw, stay under 20 ms.
#include "app/commands/edithistory.h"
#include "app/commands/groupedits.h"
#include "gui_bench_support.h"
#include "model/channelpaste.h"
#include "model/chlistedit.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

struct Fixture : benchsupport::ChannelWindowRig {
    int mode = 1;
    int group = 1;
    QList<int> all;
    Fixture() : ChannelWindowRig(1) {
        group = app.doc.cp.RadioSet.CurGroup[mode];
        for (int n = 1; n <= zelt::kSlots; ++n) all << n;
    }
};

void BM_Paste40Channels(benchmark::State& state) {
    Fixture f;
    // Two other groups' channels as the clipboard holds them, pasted in turn so each paste
    // changes the group.
    const int others[2] = {f.group % zelt::kGroups + 1, (f.group + 1) % zelt::kGroups + 1};
    zelt::CsvTable tables[2];
    for (int i = 0; i < 2; ++i)
        tables[i] = zelt::ParseClipboardChannels(
            zelt::ChannelsClipboardText(f.app.doc.cp, f.mode, others[i], f.all), f.mode);
    int turn = 0;
    for (auto _ : state) {
        f.history.push(
            new zelt::PasteChannelsCommand(f.app.doc, {f.mode, f.group, 1}, tables[turn], 1));
        QApplication::processEvents();  // includes the repaint
        turn = 1 - turn;
    }
}
BENCHMARK(BM_Paste40Channels)->Unit(benchmark::kMillisecond);

void BM_BulkEdit40Channels(benchmark::State& state) {
    Fixture f;
    // All 40 rows selected in the grid, as the user does before choosing a value: the detail
    // lists then compare the 40 channels at every redraw.
    if (auto* grid = f.win->findChild<QTableView*>(QStringLiteral("Grid1"))) grid->selectAll();
    int value = 1;
    for (auto _ : state) {
        f.history.push(new zelt::SetChannelsFieldCommand(f.app.doc, f.mode, f.group, f.all,
                                                         zelt::ChField::BusyOn, value));
        QApplication::processEvents();
        value = 1 - value;
    }
}
BENCHMARK(BM_BulkEdit40Channels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGuiBenchmarks(argc, argv);
}
