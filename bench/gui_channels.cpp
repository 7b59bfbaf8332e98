// How long the channel window takes to draw another group or another work mode, with every
// group full (40 channels), offscreen. The target is one frame: under 16 ms.
#include "app/appstate.h"
#include "app/ui/editorhost.h"
#include "gui_bench_support.h"
#include "model/defaults.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace {

struct Fixture : benchsupport::ChannelWindowRig {
    Fixture() : ChannelWindowRig(0) {}
    // A user's choice in a list, as the list reports it.
    void choose(const char* name, int index) {
        auto* list = win->findChild<QComboBox*>(QString::fromLatin1(name));
        list->setCurrentIndex(index);
        list->activated(index);
        QApplication::processEvents();  // includes the repaint
    }
};

void BM_SwitchGroup(benchmark::State& state) {
    Fixture f;
    int i = 0;
    for (auto _ : state) {
        f.choose("Combo6", i);
        i = (i + 1) % 12;
    }
}
BENCHMARK(BM_SwitchGroup)->Unit(benchmark::kMillisecond);

void BM_SwitchMode(benchmark::State& state) {
    Fixture f;
    int mode = 1;
    for (auto _ : state) {
        f.choose("Combo2", mode);
        mode = 1 - mode;
    }
}
BENCHMARK(BM_SwitchMode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGuiBenchmarks(argc, argv);
}
