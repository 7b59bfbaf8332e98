// Whole reads and writes through the link engine, the serial port and a pseudo-terminal to the
// virtual radio.
//
//   BM_ReadUnpaced / BM_WriteUnpaced: the radio answers at once, so the time per exchange is
//   the program's own overhead per frame (engine, serial port, kernel and radio thread).
//   BM_ReadPaced: every byte takes its 10 bits at 9600 baud in both directions; the whole read
//   should take the wire time, 1024 x (4 + 22) bytes plus handshake, identity and "END" (31
//   bytes), about 27.7 s. Run it on its own: --benchmark_filter=BM_ReadPaced
//   BM_VerifiedWritePaced: a write followed by its verify pass (a whole read compared with what
//   was sent), paced; the target is 1.03 x the wire time of a write plus a read,
//   1.03 x (24.25 s + 27.73 s). Run it on its own: --benchmark_filter=BM_VerifiedWritePaced
#include "app/appstate.h"
#include "app/headless.h"
#include "app/startup.h"
#include "link/verify.h"
#include "radiosim/virtualradio.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <vector>

namespace {

using namespace zelt;

constexpr double kByteSeconds = 10.0 / 9600.0;
constexpr int kReadExchanges = 1024 + 3;  // blocks, handshake, identity, "END"
constexpr int kWriteExchanges = 1012 + 3;
constexpr int kReadWireBytes = 1024 * (4 + 22) + (7 + 3) + (1 + 16) + (3 + 1);
constexpr int kWriteWireBytes = 1012 * (22 + 1) + (7 + 3) + (1 + 16) + (3 + 1);

// Answers every question with its "go on" button.
class GoOnPrompter : public Prompter {
  public:
    MsgAnswer ask(Msg, const QString&, MsgButtons buttons, MsgIcon) override {
        switch (buttons) {
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel:
                return MsgAnswer::No;
            case MsgButtons::RetryCancel:
                return MsgAnswer::Cancel;
            default:
                return MsgAnswer::Ok;
        }
    }
};

struct Bench {
    GoOnPrompter prompter;
    AppState app;
    sim::VirtualRadio radio;
    HeadlessTransfer transfer{app};

    explicit Bench(bool paced) {
        app.prompter = &prompter;
        InitStartUpState(app, QStringLiteral(ZELT_ROOT_DIR "/V100"), false);
        radio.setPaced(paced);
        radio.start();
        app.PortPath = radio.devicePath();
    }

    bool run(bool write) { return transfer.run(write); }

    // A write whose completion waits for the read-back, as zelt-cli write --verify does it.
    bool verifiedWrite() {
        transfer.engine().announceCompletion = false;
        if (!transfer.run(true)) return false;
        const RadioImage sent = transfer.engine().image();
        if (!transfer.verifyRead()) return false;
        return CompareWritten(sent, transfer.engine().image()).ok();
    }
};

void RunTransfers(benchmark::State& state, bool paced, bool write, int exchanges) {
    Bench b(paced);
    for (auto _ : state) {
        if (!b.run(write)) {
            state.SkipWithError("the transfer failed");
            break;
        }
    }
    state.counters["exchanges"] = exchanges;
    state.counters["per_exchange"] =
        benchmark::Counter(double(exchanges) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadUnpaced(benchmark::State& state) {
    RunTransfers(state, false, false, kReadExchanges);
}
BENCHMARK(BM_ReadUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_WriteUnpaced(benchmark::State& state) {
    RunTransfers(state, false, true, kWriteExchanges);
}
BENCHMARK(BM_WriteUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ReadPaced(benchmark::State& state) {
    RunTransfers(state, true, false, kReadExchanges);
    const double wire = kReadWireBytes * kByteSeconds;
    state.counters["wire_s"] = wire;
}
BENCHMARK(BM_ReadPaced)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_VerifiedWritePaced(benchmark::State& state) {
    Bench b(true);
    const double wire = (kWriteWireBytes + kReadWireBytes) * kByteSeconds;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!b.verifiedWrite()) {
            state.SkipWithError("the verified write failed");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["wire_s"] = wire;
    state.counters["target_s"] = 1.03 * (24.25 + 27.73);
    // What the program and the virtual radio add to the wire time, per request and reply.
    if (state.iterations() > 0)
        state.counters["overhead_us_per_exchange"] = (seconds / double(state.iterations()) - wire) *
                                                     1e6 / (kWriteExchanges + kReadExchanges);
}
BENCHMARK(BM_VerifiedWritePaced)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Unless a filter names it, the paced read (half a minute) is left out.
    std::vector<char*> args(argv, argv + argc);
    char defaultFilter[] = "--benchmark_filter=Unpaced";
    const bool filtered = std::any_of(args.begin() + 1, args.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_filter", 18) == 0;
    });
    if (!filtered) args.push_back(defaultFilter);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
