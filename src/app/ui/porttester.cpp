/*
 * Chains a serial port, a timer, a tracer and a radio probe: the probe talks through tracing
 * wrappers, so its traffic and timing are traced. start sets the expected model and the firmware
 * check, opens a trace, and closes it before calling done.
 */
#include "app/ui/porttester.h"

#include "app/appstate.h"
#include "model/codeplug.h"
#include "model/versionrules.h"

namespace zelt {

PortTester::PortTester(const PortLister* lister, TraceLog* trace)
    : serial_(lister), tracer_(TraceStore(TraceStore::DefaultFolder()), trace) {
    tracingPort_ = std::make_unique<TracingPort>(serial_, tracer_);
    tracingTimer_ = std::make_unique<TracingTimer>(timer_, tracer_);
    probe_ = std::make_unique<RadioProbe>(*tracingPort_, *tracingTimer_);
}

PortTester::~PortTester() {
    // The probe goes first because it holds references to the wrappers around the port.
    probe_.reset();
    serial_.close();
}

void PortTester::start(const AppState& app, int portNumber, const QString& devicePath,
                       std::function<void(const ProbeResult&)> done) {
    // A start made during a probe is ignored, and its done is never called.
    if (running()) return;
    probe_->expectedModel = CutAtNul(app.doc.cp.ModelSign);
    // The table is copied so the check does not depend on app after start returns.
    const VersionTable versions = app.versions;
    probe_->firmwareOk = [versions](const QString& firmware) {
        return VerCompatible(versions, kDataVersion, firmware);
    };
    probe_->onFinished = [this, done = std::move(done)](const ProbeResult& result) {
        tracer_.end(ProbeOutcomeName(result.outcome));
        if (done) done(result);
    };
    tracer_.begin(QStringLiteral("probe"));
    probe_->start(portNumber, devicePath);
}

}  // namespace zelt
