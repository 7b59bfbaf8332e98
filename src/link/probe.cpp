/*
 * Runs the probe as a state machine driven by the port's receive handler and the timer's time-out.
 * start opens the port and sends the handshake, and each send records the stage and arms the
 * timer. OnReceive moves from Handshake to Identity to End on matching replies, while OnTimeout
 * repeats a request, restarts from the handshake or gives up. stage_ is the shared state, and Idle
 * means no probe is running. finish is the one exit that closes the port and reports result_.
 */
#include "link/probe.h"

#include "link/protocol.h"
#include "model/codeplug.h"

namespace zelt {

QString ProbeOutcomeName(ProbeOutcome outcome) {
    switch (outcome) {
        case ProbeOutcome::Found:
            return QStringLiteral("found");
        case ProbeOutcome::NoReply:
            return QStringLiteral("no-reply");
        case ProbeOutcome::Garbage:
            return QStringLiteral("garbage");
        case ProbeOutcome::OtherModel:
            return QStringLiteral("other-model");
        case ProbeOutcome::IncompatibleFirmware:
            return QStringLiteral("incompatible-firmware");
        case ProbeOutcome::CannotOpenPort:
            return QStringLiteral("no-port");
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return QStringLiteral("no-reply");
}

RadioProbe::RadioProbe(LinkPort& port, LinkTimer& timer) : port_(port), timer_(timer) {
    port_.setReceiveHandler([this] { OnReceive(); });
    timer_.setHandler([this] { OnTimeout(); });
}

// The handlers capture this, so clearing them keeps a late receive or time-out from calling into a
// destroyed probe.
RadioProbe::~RadioProbe() {
    port_.setReceiveHandler({});
    timer_.setHandler({});
    timer_.disarm();
}

void RadioProbe::start(int portNumber, const QString& devicePath) {
    // A second start while running is ignored, so the exchange under way and its single onFinished
    // call are left alone.
    if (running()) return;
    result_ = ProbeResult{};
    inProgramMode_ = false;
    garbageSeen_ = false;
    // For example, retries = 2 allows three rounds that start from "PROGRAM".
    roundsLeft_ = retries;
    if (port_.isOpen()) port_.close();
    if (!port_.open(portNumber, devicePath)) {
        // stage_ stays Idle, so running() is false and the timer was never armed.
        result_.outcome = ProbeOutcome::CannotOpenPort;
        if (onFinished) onFinished(result_);
        return;
    }
    repeats_ = 0;
    send(Stage::Handshake);
}

void RadioProbe::send(Stage stage) {
    stage_ = stage;
    // The timer is armed before the frame goes out, so a reply that is handled at once finds it
    // armed and disarms it.
    timer_.arm(kWaitTimeout);
    switch (stage) {
        case Stage::Handshake:
            SendFrame(port_, HandshakeFrame(), proto::kHandshakeReplyLen);
            break;
        case Stage::Identity:
            SendFrame(port_, IdentityRequestFrame(), proto::kIdentityReplyLen);
            break;
        case Stage::End:
            SendFrame(port_, EndFrame(), proto::kAckLen);
            break;
        case Stage::Idle:
            break;
    }
}

void RadioProbe::OnReceive() {
    const QByteArray reply = port_.ReadAllBytes();
    // The bytes are read before the stage check, so anything arriving while idle is drained rather
    // than left for the next probe.
    if (stage_ == Stage::Idle || reply.isEmpty()) return;
    switch (stage_) {
        case Stage::Handshake:
            if (IsHandshakeReply(reply)) {
                timer_.disarm();
                // Once set, "END" is owed even if the identity stage later fails; giveUp relies on
                // this.
                inProgramMode_ = true;
                // The identity request gets its own single repeat.
                repeats_ = 0;
                send(Stage::Identity);
                return;
            }
            break;
        case Stage::Identity:
            if (IsIdentityReply(reply)) {
                timer_.disarm();
                checkIdentity(reply);
                return;
            }
            break;
        case Stage::End:
            if (IsAck(reply)) {
                timer_.disarm();
                finish();
                return;
            }
            // Whatever answers "END" no longer changes the diagnosis.
            return;
        case Stage::Idle:
            return;
    }
    garbageSeen_ = true;  // not the reply that was due; the timer decides what follows
}

void RadioProbe::checkIdentity(const QByteArray& reply) {
    LinkState link;
    Codeplug identity;
    ParseIdentity(reply, link, identity);
    result_.model = link.RadioModelText;
    result_.firmware = identity.CurDataVer;
    // The identity reply has passed IsIdentityReply in OnReceive, so its 16 bytes cover this
    // offset.
    result_.flags = std::uint8_t(reply.at(proto::kFlagsOffset));
    result_.expectedModel = expectedModel;
    // A model mismatch wins over the firmware check, and an empty firmwareOk accepts any firmware.
    if (result_.model != expectedModel)
        result_.outcome = ProbeOutcome::OtherModel;
    else if (firmwareOk && !firmwareOk(result_.firmware))
        result_.outcome = ProbeOutcome::IncompatibleFirmware;
    else
        result_.outcome = ProbeOutcome::Found;
    // The outcome is already stored; "END" only ends programming mode, and finish reports result_
    // after the ack or the time-out.
    send(Stage::End);
}

void RadioProbe::OnTimeout() {
    timer_.disarm();
    if (stage_ == Stage::Idle) return;
    // Bytes too few for the receive threshold are still no reply.
    if (!port_.ReadAllBytes().isEmpty() && stage_ != Stage::End) garbageSeen_ = true;
    switch (stage_) {
        case Stage::Handshake:
        case Stage::Identity:
            // Trace with retries = 1 and a silent radio: the handshake is sent, repeated once,
            // restarted (roundsLeft_ 1 to 0), repeated once, and then giveUp follows. That is four
            // handshakes in all.
            if (repeats_ < 1) {
                ++repeats_;
                send(stage_);
                return;
            }
            if (roundsLeft_ > 0) {
                --roundsLeft_;
                repeats_ = 0;
                // A restart returns to the handshake even when the identity request was the one
                // left unanswered.
                send(Stage::Handshake);
                return;
            }
            giveUp();
            return;
        case Stage::End:
            // A missing acknowledgement of "END" does not change what was found.
            finish();
            return;
        case Stage::Idle:
            return;
    }
}

void RadioProbe::giveUp() {
    // giveUp is reached only from Handshake or Identity, where no identity has been accepted, so
    // only the outcome is reported.
    result_ = ProbeResult{};
    result_.outcome = garbageSeen_ ? ProbeOutcome::Garbage : ProbeOutcome::NoReply;
    if (inProgramMode_) {
        send(Stage::End);
        return;
    }
    finish();
}

void RadioProbe::finish() {
    timer_.disarm();
    // Idle is set and the port closed before the callback, so onFinished sees running() false and
    // may call start again.
    stage_ = Stage::Idle;
    if (port_.isOpen()) port_.close();
    if (onFinished) onFinished(result_);
}

}  // namespace zelt
