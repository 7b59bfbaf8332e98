#include "app/ui/porttester.h"

#include "app/appstate.h"
#include "model/codeplug.h"
#include "model/versionrules.h"

namespace zelt {

PortTester::PortTester(const PortLister* lister, TraceLog* trace) : serial_(lister) {
    if (trace) {
        tracingPort_ = std::make_unique<TracingPort>(serial_, *trace);
        tracingTimer_ = std::make_unique<TracingTimer>(timer_, *trace);
    }
    probe_ = std::make_unique<RadioProbe>(
        tracingPort_ ? static_cast<LinkPort&>(*tracingPort_) : serial_,
        tracingTimer_ ? static_cast<LinkTimer&>(*tracingTimer_) : timer_);
}

PortTester::~PortTester() {
    probe_.reset();
    serial_.close();
}

void PortTester::start(const AppState& app, int portNumber, const QString& devicePath,
                       std::function<void(const ProbeResult&)> done) {
    if (running()) return;
    probe_->expectedModel = CutAtNul(app.doc.cp.ModelSign);
    const VersionTable versions = app.versions;
    probe_->firmwareOk = [versions](const QString& firmware) {
        return VerCompatible(versions, kDataVersion, firmware);
    };
    probe_->onFinished = std::move(done);
    probe_->start(portNumber, devicePath);
}

}  // namespace zelt
