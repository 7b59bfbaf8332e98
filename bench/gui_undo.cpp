// The edit pipeline with the channel window open on a full group (every group holds 40
// channels), offscreen: a typed frequency (the check, the command, the notifier and the
// window's redraw of the row), its undo and its redo each stay under 1 ms; the undo of a whole
// group's deletion, with the window drawn again, under one frame (16 ms).
#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/ui/editorhost.h"
#include "gui_bench_support.h"
#include "model/defaults.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace {

struct Fixture : benchsupport::ChannelWindowRig {
    Fixture() : ChannelWindowRig(1) {}
    zelt::ChannelRef shownChannel(int number) const {
        const int mode = app.doc.cp.RadioSet.WorkMode;
        return {mode, app.doc.cp.RadioSet.CurGroup[mode], number};
    }
    // Deletes every channel of the shown group as one command.
    void deleteShownGroup() {
        const zelt::ChannelRef ch = shownChannel(0);
        history.push(new zelt::ReplaceChannelsCommand(
            app.doc, zelt::EditKind::DeleteChannel, [ch](zelt::Codeplug& cp) {
                for (int s = 1; s <= zelt::kSlots; ++s) cp.ChInfo(ch.mode, s, ch.group) = {};
                cp.RadioSet.ChCount[ch.mode][ch.group] = 0;
            }));
        QApplication::processEvents();
    }
    // Types a frequency into row 7, alternating between two values so each one is an edit.
    void typeFrequency(bool second) {
        zelt::EnterChannelFrequency(history, app.user(), shownChannel(7),
                                    second ? QStringLiteral("28.305") : QStringLiteral("28.405"));
        QApplication::processEvents();  // includes the repaint
    }
};

void BM_TypedFrequency(benchmark::State& state) {
    Fixture f;
    bool second = false;
    for (auto _ : state) {
        f.typeFrequency(second);
        second = !second;
    }
}
BENCHMARK(BM_TypedFrequency)->Unit(benchmark::kMicrosecond);

// The same entry as a user makes it in the grid: Enter on row 7 opens the entry box, its text
// is typed, Enter stores it and moves to row 8 (the keyboard moving between the grid and the
// box, the delegate, the model's setData, the command, the redraw of the row and of the details).
void BM_TypedFrequencyInTheGrid(benchmark::State& state) {
    Fixture f;
    auto* grid = f.win->findChild<QTableView*>(QStringLiteral("Grid1"));
    const QModelIndex cell = grid->model()->index(6, 0);
    auto press = [](QWidget* w) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(w, &enter);
    };
    bool second = false;
    for (auto _ : state) {
        grid->setCurrentIndex(cell);
        press(grid);
        auto* box = f.win->findChild<QLineEdit*>(QStringLiteral("Text1"));
        box->setText(second ? QStringLiteral("28.305") : QStringLiteral("28.405"));
        press(box);
        QApplication::processEvents();  // includes the repaint
        second = !second;
    }
}
BENCHMARK(BM_TypedFrequencyInTheGrid)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoTypedFrequency(benchmark::State& state) {
    Fixture f;
    f.typeFrequency(false);
    for (auto _ : state) {
        f.history.undo();
        QApplication::processEvents();
        f.history.redo();
        QApplication::processEvents();
    }
    state.counters["per step"] = benchmark::Counter(
        double(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoRedoTypedFrequency)->Unit(benchmark::kMicrosecond);

void BM_UndoGroupDeletion(benchmark::State& state) {
    Fixture f;
    f.deleteShownGroup();
    for (auto _ : state) {
        f.history.undo();
        QApplication::processEvents();  // includes the repaint
        state.PauseTiming();
        f.history.redo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoGroupDeletion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGuiBenchmarks(argc, argv);
}
