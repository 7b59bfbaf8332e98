// The port dialog's "Test": the probe on a port of its own (never the engine's, whose handlers
// the probe would replace). Its trace is kept with the transfers' (TraceStore), and goes to the
// program's own trace too when it runs with one.
#pragma once

#include "link/linktimer.h"
#include "link/probe.h"
#include "link/serialport.h"
#include "link/tracestore.h"
#include "link/tracingport.h"

#include <functional>
#include <memory>

namespace zelt {

struct AppState;

class PortTester {
  public:
    // lister and trace may be null; both must outlive the tester.
    PortTester(const PortLister* lister, TraceLog* trace);
    ~PortTester();
    PortTester(const PortTester&) = delete;
    PortTester& operator=(const PortTester&) = delete;

    // Probes devicePath when it is not empty, else port number `portNumber`, for the app's
    // model and firmware table. done is called once, with the port closed again.
    void start(const AppState& app, int portNumber, const QString& devicePath,
               std::function<void(const ProbeResult&)> done);
    bool running() const { return probe_ && probe_->running(); }
    // The device the test tried to open.
    QString lastDevice() const { return serial_.lastDevice(); }

  private:
    SerialLinkPort serial_;
    QtLinkTimer timer_;
    TransferTracer tracer_;
    std::unique_ptr<TracingPort> tracingPort_;
    std::unique_ptr<TracingTimer> tracingTimer_;
    std::unique_ptr<RadioProbe> probe_;
};

}  // namespace zelt
