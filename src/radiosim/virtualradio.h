// A virtual radio behind a pseudo-terminal: the program (or a test) opens devicePath() as its
// serial port and talks to it exactly as to a radio on a programming cable.
//
// The radio serves from its own thread, so a caller may block (on a child process, a benchmark
// loop, a test waiting for an outcome) while its serial port talks to the radio. It keeps the
// device side of the pseudo-terminal open itself, so a client closing its port never leaves
// the radio reading end-of-file in a loop.
#pragma once

#include "radiosim/radioprotocol.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace zelt::sim {

class VirtualRadio {
  public:
    // One byte on the wire at 9600 baud, 8N1: a start bit, 8 data bits and a stop bit.
    static constexpr std::chrono::nanoseconds kByteTime{10 * 1'000'000'000LL / 9600};

    VirtualRadio();
    ~VirtualRadio();
    VirtualRadio(const VirtualRadio&) = delete;
    VirtualRadio& operator=(const VirtualRadio&) = delete;

    // Creates the pseudo-terminal, makes its device side raw and starts answering. When it
    // returns true the device can be opened and written at once.
    bool start(QString* error = nullptr);
    void stop();
    bool isRunning() const { return thread_.joinable(); }
    // The device to open as serial port, e.g. "/dev/pts/7".
    QString devicePath() const { return path_; }

    // Paced: every byte, in both directions, takes its time on a 9600-baud wire.
    void setPaced(bool paced) { paced_ = paced; }
    void setIdentity(const Identity& identity);
    void setFaults(const Faults& faults);
    Memory memory() const;
    void setMemory(const Memory& memory);
    Stats stats() const;
    QList<FrameKind> frameLog() const;
    void clearLog();

  private:
    using Clock = std::chrono::steady_clock;
    void serve();
    // Sleeps until the deadline; false when the radio is being stopped.
    bool waitUntil(Clock::time_point deadline);
    bool send(const QByteArray& bytes, Clock::time_point& wireFree);
    bool writeSome(const char* data, int len, int& written);

    mutable std::mutex mutex_;
    RadioProtocol protocol_;
    std::thread thread_;
    std::atomic<bool> paced_{false};
    int master_ = -1;
    int slave_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    QString path_;
};

}  // namespace zelt::sim
