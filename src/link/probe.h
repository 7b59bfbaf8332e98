// Probe: asks whatever is on a port whether it is a radio of this program, without reading or
// writing its memory. It sends "PROGRAM", the identity request and "END" (the opening and the
// close of every read and write) and reports what it found:
//
//   Found                 the handshake and identity were answered by the expected model with
//                         a firmware this program works with
//   NoReply               nothing came back at all
//   Garbage               bytes came back, but never the reply that was due
//   OtherModel            an identity reply with another model text
//   IncompatibleFirmware  the expected model with a firmware this program does not work with
//   CannotOpenPort        the port could not be opened
//
// Each of the two requests is sent once more after a silent reply time-out, as in a read; with
// `retries` the whole exchange starts again from "PROGRAM" that many more times. "END" is sent
// once the radio has answered the handshake, whatever the identity says, so the radio leaves
// its programming mode.
#pragma once

#include "link/linkport.h"
#include "link/linktimer.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace zelt {

enum class ProbeOutcome {
    Found,
    NoReply,
    Garbage,
    OtherModel,
    IncompatibleFirmware,
    CannotOpenPort
};

// "found", "no-reply", "garbage", "other-model", "incompatible-firmware", "no-port": the
// outcome in a trace's name and the log.
QString ProbeOutcomeName(ProbeOutcome outcome);

struct ProbeResult {
    ProbeOutcome outcome = ProbeOutcome::NoReply;
    // From the identity reply, when one came (OtherModel, IncompatibleFirmware, Found).
    QString model;
    QString firmware;
    std::uint8_t flags = 0;
    // The model this program works with (OtherModel).
    QString expectedModel;
};

class RadioProbe {
  public:
    static constexpr std::chrono::milliseconds kWaitTimeout{300};

    // port and timer must outlive the probe; the probe installs its handlers on both.
    RadioProbe(LinkPort& port, LinkTimer& timer);
    ~RadioProbe();
    RadioProbe(const RadioProbe&) = delete;
    RadioProbe& operator=(const RadioProbe&) = delete;

    // What a radio of this program says about itself.
    QString expectedModel;
    std::function<bool(const QString& firmware)> firmwareOk = [](const QString&) { return true; };
    int retries = 0;
    // Called once when the probe has ended and the port is closed.
    std::function<void(const ProbeResult&)> onFinished;

    // Opens the port (devicePath when not empty, else portNumber) and sends "PROGRAM". When the
    // port cannot be opened, onFinished(CannotOpenPort) is called before it returns.
    void start(int portNumber, const QString& devicePath);
    bool running() const { return stage_ != Stage::Idle; }

    // Handlers, connected by the probe itself; tests may call them directly.
    void OnReceive();
    void OnTimeout();

  private:
    enum class Stage { Idle, Handshake, Identity, End };
    void send(Stage stage);
    void checkIdentity(const QByteArray& reply);
    void giveUp();
    void finish();

    LinkPort& port_;
    LinkTimer& timer_;
    Stage stage_ = Stage::Idle;
    int repeats_ = 0;     // silent repeats of the current request
    int roundsLeft_ = 0;  // restarts from "PROGRAM" still allowed
    bool inProgramMode_ = false;
    bool garbageSeen_ = false;
    ProbeResult result_;
};

}  // namespace zelt
