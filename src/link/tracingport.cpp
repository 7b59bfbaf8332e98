/*
 * Writes trace lines and wraps a port and a timer so their traffic is reported to a TraceSink.
 * TraceLog stamps each line with milliseconds since its construction and appends it unbuffered.
 * The wrappers forward every call unchanged. Their constructors take over the inner object's
 * callback, and their destructors clear it.
 */
#include "link/tracingport.h"

namespace zelt {

TraceLog::TraceLog(const QString& path) : file_(path) {
    // Unbuffered: each line reaches the file as it is written, even if the program dies.
    file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered);
    clock_.start();
}

QByteArray TraceLog::Hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toUpper();
}

void TraceLog::line(const QByteArray& text) {
    // After the first failed write, no more lines are attempted.
    if (!file_.isOpen() || writeFailed()) return;
    const QByteArray bytes = QByteArray::number(clock_.elapsed()) + ' ' + text + '\n';
    if (file_.write(bytes) != bytes.size()) {
        writeError_ = file_.errorString();
        // A short write can leave errorString() empty. The fallback text makes sure writeFailed()
        // still becomes true.
        if (writeError_.isEmpty()) writeError_ = QStringLiteral("the line was not written whole");
    }
}

void TraceLog::frame(char direction, const QByteArray& bytes) {
    line(QByteArray(1, direction) + ' ' + Hex(bytes));
}

void TraceLog::timeout() {
    line(QByteArrayLiteral("! timeout"));
}

TracingPort::TracingPort(LinkPort& inner, TraceSink& log) : inner_(inner), log_(log) {
    // Receive notifications from the inner port are raised again through this wrapper's own
    // handler.
    inner_.setReceiveHandler([this] { notifyReceive(); });
}

TracingPort::~TracingPort() {
    // Clearing the handler stops the inner port from calling a lambda that holds a destroyed this.
    inner_.setReceiveHandler({});
}

bool TracingPort::open(int portNumber, const QString& devicePath) {
    return inner_.open(portNumber, devicePath);
}

void TracingPort::close() {
    inner_.close();
}

bool TracingPort::isOpen() const {
    return inner_.isOpen();
}

void TracingPort::SetReceiveThreshold(int count) {
    inner_.SetReceiveThreshold(count);
}

void TracingPort::ClearBuffers() {
    inner_.ClearBuffers();
}

void TracingPort::WriteBytes(const QByteArray& bytes) {
    inner_.WriteBytes(bytes);
    // The frame is logged after the write call returns, so the line's time follows the write.
    log_.frame('>', bytes);
}

QByteArray TracingPort::ReadAllBytes() {
    const QByteArray bytes = inner_.ReadAllBytes();
    // Empty reads produce no line.
    if (!bytes.isEmpty()) log_.frame('<', bytes);
    return bytes;
}

TracingTimer::TracingTimer(LinkTimer& inner, TraceSink& log) : inner_(inner), log_(log) {
    inner_.setHandler([this] {
        // The timeout line is written before fire(), so it comes before any frame the timeout
        // handler sends.
        log_.timeout();
        fire();
    });
}

TracingTimer::~TracingTimer() {
    inner_.setHandler({});
}

void TracingTimer::arm(std::chrono::milliseconds interval) {
    inner_.arm(interval);
}

void TracingTimer::disarm() {
    inner_.disarm();
}

bool TracingTimer::isArmed() const {
    return inner_.isArmed();
}

}  // namespace zelt
