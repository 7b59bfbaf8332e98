// probe: asks the device on a port whether it is a radio of this program, and says what it is.
#include "app/headless.h"
#include "app/port_texts.h"
#include "app/safety_texts.h"
#include "cli/cli.h"
#include "cli/linkextras.h"
#include "cli/terminaltext.h"
#include "link/probe.h"
#include "link/serialport.h"
#include "link/tracestore.h"

#include <cstdio>

namespace zelt::cli {

int CmdProbe(const Options& o, const Install& install) {
    int retries = 0;
    if (!RetriesOption(o, &retries)) return UsageError(RetriesError());
    LinkExtras extras;
    // An unopenable trace fails with kExitFailure here, where compare returns kExitUsage.
    if (!extras.setUp(o)) return kExitFailure;
    Session session(install);
    const AppState& app = session.app;

    SerialLinkPort serial;
    QtLinkTimer timer;
    // The probe's trace is kept with the transfers'; --trace gets it too.
    TransferTracer tracer(TraceStore(extras.headless().traceFolder), extras.trace.get());
    TracingPort tracingPort(serial, tracer);
    TracingTimer tracingTimer(timer, tracer);
    RadioProbe probe(tracingPort, tracingTimer);
    // The model expected is the loaded document's ModelSign, cut at its first NUL.
    probe.expectedModel = CutAtNul(app.doc.cp.ModelSign);
    // Firmware counts as matching when the version table pairs it with kDataVersion.
    probe.firmwareOk = [&app](const QString& firmware) {
        return VerCompatible(app.versions, kDataVersion, firmware);
    };
    probe.retries = retries;

    ProbeResult result;
    // The loop runs until onFinished calls end(); the handler is set before start, so the result
    // and the trace's closing line are in place before the loop returns.
    RunMainLoopUntilEnd([&](const std::function<void()>& end) {
        probe.onFinished = [&result, &tracer, end](const ProbeResult& r) {
            result = r;
            tracer.end(ProbeOutcomeName(r.outcome));
            end();
        };
        tracer.begin(QStringLiteral("probe"));
        probe.start(app.ComPort, o.value(QStringLiteral("--port")));
    });

    const bool found = result.outcome == ProbeOutcome::Found;
    // Only a found radio is printed to stdout and exits 0; every other outcome goes to stderr.
    std::FILE* to = found ? stdout : stderr;
    QString text = txt::safety::ProbeLine(result, 1);
    // A port explanation is added only when the serial port recorded the device it tried.
    if (result.outcome == ProbeOutcome::CannotOpenPort && !serial.lastDevice().isEmpty()) {
        const QString why = ExplainPortFailure(app, serial.lastDevice());
        if (!why.isEmpty()) text += QLatin1Char('\n') + why;
    }
    PrintText(to, text + QLatin1Char('\n'));
    return found ? kExitOk : kExitFailure;
}

}  // namespace zelt::cli
