// The radio's side of the programming protocol, without any I/O: bytes from the PC go in,
// the bytes the radio answers come out. The virtual radio (virtualradio.h) puts it behind a
// pseudo-terminal; tests can drive it directly.
#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>

namespace zelt::sim {

constexpr int kMemorySize = 0x4000;
using Memory = std::array<std::uint8_t, kMemorySize>;

// What the radio says about itself in its 16-byte identity reply:
//
//   0    1        8    9       13     14  15
//   +----+--------+----+-------+------+---+---+
//   | 49 | model  | ?? |version| flags|  spare |
//   +----+--------+----+-------+------+--------+
//        7 chars       4 chars
struct Identity {
    QByteArray model = "TAVOUL";  // padded with blanks (cut) to 7 characters
    QByteArray version = "V100";  // padded with blanks (cut) to 4 characters
    std::uint8_t flags = 0x03;    // bit 0 weather/TV function, bit 1 CTCSS/DCS
};

namespace reply {
constexpr int kModelOffset = 1;
constexpr int kModelLen = 7;
constexpr int kModelCharOffset = 8;
constexpr int kVersionOffset = 9;
constexpr int kVersionLen = 4;
constexpr int kFlagsOffset = 13;
constexpr int kIdentityLen = 16;
}  // namespace reply

// Faults the radio can be told to make. Frame numbers count complete frames received since
// the faults were set, from 1.
struct Faults {
    bool silent = false;       // answers nothing at all
    int dropReplyToFrame = 0;  // no answer to this frame (0: none)
    int badChecksumAt = -1;    // the next data block read from this address carries a wrong sum
    bool ignoreEnd = false;    // "END" is never acknowledged
    // Write blocks for these addresses are acknowledged but not stored (drop) or stored with
    // every data byte inverted (alter); -1: none.
    int dropWriteAt = -1;
    int alterWriteAt = -1;
    // Every reply is replaced by as many bytes that are no reply at all (a device that is not
    // the radio).
    bool garbageReplies = false;
    // Random damage to replies: each reply is damaged with this probability (0..1), at most
    // garbageBudget times, from a generator seeded with garbageSeed.
    double garbageRate = 0.0;
    int garbageBudget = 0;
    std::uint32_t garbageSeed = 1;
};

// Counters for tests and the benchmark.
struct Stats {
    int frames = 0;        // complete, well-formed frames received
    int badFrames = 0;     // write blocks refused for their sum or trailer
    int droppedBytes = 0;  // bytes thrown away while looking for a frame
    int replies = 0;       // replies sent (damaged ones included)
    int damagedReplies = 0;
};

// Frame kinds in the order received, for tests that check an exchange.
enum class FrameKind { Handshake, Identity, Read, Write, End };

class RadioProtocol {
  public:
    using Clock = std::chrono::steady_clock;
    // A partial frame left alone for longer than this is thrown away when new bytes arrive,
    // so stray bytes never swallow the PC's next frame for good.
    static constexpr std::chrono::milliseconds kFrameGap{50};
    static constexpr int kMaxBlockLen = 64;
    static constexpr int kFrameLogCapacity = 4096;

    RadioProtocol();

    Memory memory;
    Identity identity;

    void setFaults(const Faults& faults);
    const Faults& faults() const { return faults_; }
    const Stats& stats() const { return stats_; }
    const QList<FrameKind>& frameLog() const { return frameLog_; }
    void clearLog();

    // Takes bytes from the PC that arrived at `now` and returns everything the radio answers.
    QByteArray feed(const QByteArray& bytes, Clock::time_point now = Clock::now());

    // The reply frames, built exactly as the radio sends them.
    QByteArray identityReply() const;
    QByteArray dataBlock(int addr, int len) const;
    // Low 8 bits of the sum of frame[1 .. len + 3] of a block frame ("W", addr, len, data).
    static std::uint8_t blockSum(const QByteArray& frame, int len);

  private:
    enum class Parse { NeedMore, Bad, Done };
    Parse parseOne(QByteArray& out);
    void answer(QByteArray& out, QByteArray reply);
    void damage(QByteArray& reply);

    QByteArray pending_;
    Clock::time_point lastByte_{};
    Faults faults_;
    Stats stats_;
    int frameNo_ = 0;
    QList<FrameKind> frameLog_;
    std::mt19937 rng_;
};

}  // namespace zelt::sim
