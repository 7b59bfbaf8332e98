/*
 * Acts as the radio for one programming session: feed appends the PC's bytes to a pending buffer,
 * then calls parseOne repeatedly, which recognises one frame at the head of the buffer, consumes
 * it and builds the radio's answer. When the head can start no frame, feed drops one byte and
 * tries again, so parsing resynchronises on the next frame's first byte. Answers pass through
 * answer, which applies the configured faults before appending them to the output. setFaults
 * resets the frame count and reseeds the generator that drives random damage, so a run with the
 * same faults and input repeats exactly.
 */
#include "radiosim/radioprotocol.h"

#include "model/bytes.h"

#include <algorithm>

namespace zelt::sim {

namespace {

// Frames from the PC:
//   "PROGRAM"                                   handshake        -> 5A 56 06
//   02                                          identity request -> 16-byte identity reply
//   52 addrHi addrLo len                        read request     -> data block
//   57 addrHi addrLo len data[len] sum 06       write block      -> 06
//   "END"                                       end              -> 06
// A data block has the write block's layout; sum covers addrHi .. the last data byte.
constexpr char kHandshake[] = "PROGRAM";
constexpr char kEnd[] = "END";
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kIdentityRequest = 0x02;
constexpr std::uint8_t kRead = 'R';
constexpr std::uint8_t kWrite = 'W';
constexpr int kHeaderLen = 4;  // command, address (big-endian), length
// Four header bytes plus the sum and the trailing 06: a 16-byte block is a 22-byte frame.
constexpr int kBlockOverhead = 6;

const QByteArray& handshakeReply() {
    static const QByteArray r("\x5A\x56\x06", 3);
    return r;
}

// Cuts to len and fills with blanks, so "V1" with len 4 gives "V1  " and "TOOLONGMODEL" with len 7
// gives "TOOLONG".
QByteArray padded(const QByteArray& text, int len) {
    QByteArray out = text.left(len);
    out.append(QByteArray(len - out.size(), ' '));
    return out;
}

}  // namespace

RadioProtocol::RadioProtocol() : rng_(1) {
    memory.fill(0xFF);
    // Every byte reads FF except the 256 bytes from 0x3D00 to 0x3DFF, which read 0.
    std::fill(memory.begin() + 0x3D00, memory.begin() + 0x3E00, std::uint8_t(0));
}

void RadioProtocol::setFaults(const Faults& faults) {
    faults_ = faults;
    // Restarting the count makes dropReplyToFrame count from the first frame after this call.
    frameNo_ = 0;
    rng_.seed(faults.garbageSeed);
}

void RadioProtocol::clearLog() {
    frameLog_.clear();
    stats_ = Stats{};
}

std::uint8_t RadioProtocol::blockSum(const QByteArray& frame, int len) {
    unsigned sum = 0;
    // Indices 1 to len + 3 cover the address, the length and the data; for len 2 that is bytes 1
    // to 5.
    for (int i = 1; i <= len + 3; ++i) sum += std::uint8_t(frame.at(i));
    return std::uint8_t(sum & 0xFF);
}

QByteArray RadioProtocol::identityReply() const {
    // Zero-filled, so byte 8 and the two spare bytes stay 0.
    QByteArray r(reply::kIdentityLen, '\0');
    r[0] = 'I';
    r.replace(reply::kModelOffset, reply::kModelLen, padded(identity.model, reply::kModelLen));
    r.replace(reply::kVersionOffset, reply::kVersionLen,
              padded(identity.version, reply::kVersionLen));
    r[reply::kFlagsOffset] = char(identity.flags);
    return r;
}

QByteArray RadioProtocol::dataBlock(int addr, int len) const {
    QByteArray r(len + kBlockOverhead, '\0');
    auto* p = reinterpret_cast<unsigned char*>(r.data());
    p[0] = kWrite;
    bytes::putBE16(p + 1, std::uint16_t(addr));
    p[3] = std::uint8_t(len);
    std::copy_n(memory.begin() + addr, len, p + kHeaderLen);
    // The sum is taken from r itself, so it must come after the header and data are written.
    p[len + 4] = blockSum(r, len);
    p[len + 5] = kAck;
    return r;
}

QByteArray RadioProtocol::feed(const QByteArray& bytes, Clock::time_point now) {
    // A stale partial frame is dropped before the new bytes join it, so they are parsed from a
    // fresh start.
    if (!pending_.isEmpty() && now - lastByte_ > kFrameGap) {
        stats_.droppedBytes += int(pending_.size());
        pending_.clear();
    }
    pending_.append(bytes);
    lastByte_ = now;

    QByteArray out;
    // Done moves on to the next frame, Bad drops the head byte and retries, NeedMore keeps the
    // partial frame for the next feed.
    for (;;) {
        const Parse p = parseOne(out);
        if (p == Parse::NeedMore) break;
        if (p == Parse::Bad) {
            pending_.remove(0, 1);
            ++stats_.droppedBytes;
        }
    }
    return out;
}

RadioProtocol::Parse RadioProtocol::parseOne(QByteArray& out) {
    if (pending_.isEmpty()) return Parse::NeedMore;
    const auto* p = reinterpret_cast<const unsigned char*>(pending_.constData());
    const int have = int(pending_.size());

    // A fixed text frame: compares what has arrived so far with the text.
    auto textFrame = [&](const char* text, int len) {
        // Only the bytes received so far are compared: "PRO" waits for more, "PRX" is Bad at once.
        const int n = std::min(have, len);
        if (pending_.left(n) != QByteArray(text, n)) return Parse::Bad;
        return have < len ? Parse::NeedMore : Parse::Done;
    };
    auto countFrame = [&](FrameKind kind) {
        ++frameNo_;
        ++stats_.frames;
        if (frameLog_.size() < kFrameLogCapacity) frameLog_.append(kind);
        // A frame whose reply is dropped is still counted and logged.
        return frameNo_ != faults_.dropReplyToFrame;
    };

    switch (p[0]) {
        case kHandshake[0]: {
            const Parse r = textFrame(kHandshake, 7);
            if (r != Parse::Done) return r;
            pending_.remove(0, 7);
            if (countFrame(FrameKind::Handshake)) answer(out, handshakeReply());
            return Parse::Done;
        }
        case kEnd[0]: {
            const Parse r = textFrame(kEnd, 3);
            if (r != Parse::Done) return r;
            pending_.remove(0, 3);
            if (countFrame(FrameKind::End) && !faults_.ignoreEnd) answer(out, QByteArray(1, kAck));
            return Parse::Done;
        }
        case kIdentityRequest:
            pending_.remove(0, 1);
            if (countFrame(FrameKind::Identity)) answer(out, identityReply());
            return Parse::Done;
        case kRead:
        case kWrite: {
            // A frame that runs past memory is Bad: address 0x3FF0 with length 0x20 ends at
            // 0x4010, beyond 0x4000.
            if (have < kHeaderLen) return Parse::NeedMore;
            const int addr = bytes::getBE16(p + 1);
            const int len = p[3];
            if (len == 0 || len > kMaxBlockLen || addr + len > kMemorySize) return Parse::Bad;
            if (p[0] == kRead) {
                pending_.remove(0, kHeaderLen);
                // The read request is consumed even when no reply is built.
                if (!countFrame(FrameKind::Read)) return Parse::Done;
                QByteArray block = dataBlock(addr, len);
                // The fault fires once: the sum byte is raised by one and the setting is cleared.
                if (addr == faults_.badChecksumAt) {
                    block[len + 4] = char(block.at(len + 4) + 1);
                    faults_.badChecksumAt = -1;
                }
                answer(out, block);
                return Parse::Done;
            }
            const int frameLen = len + kBlockOverhead;
            if (have < frameLen) return Parse::NeedMore;
            const bool good = p[len + 4] == blockSum(pending_, len) && p[len + 5] == kAck;
            // A dropped or altered write still counts as good and is acknowledged, so the PC
            // cannot tell.
            if (good && addr != faults_.dropWriteAt) {
                std::copy_n(p + kHeaderLen, len, memory.begin() + addr);
                if (addr == faults_.alterWriteAt)
                    for (int i = 0; i < len; ++i) memory[std::size_t(addr + i)] ^= 0xFF;
            }
            // The frame is consumed whether it was good or not.
            pending_.remove(0, frameLen);
            if (!good) {
                // A damaged block is not stored and not answered; the PC times out.
                ++stats_.badFrames;
                return Parse::Done;
            }
            if (countFrame(FrameKind::Write)) answer(out, QByteArray(1, kAck));
            return Parse::Done;
        }
        default:
            return Parse::Bad;
    }
}

void RadioProtocol::answer(QByteArray& out, QByteArray reply) {
    if (faults_.silent) return;
    if (faults_.garbageReplies) {
        // 0x55 0xAA ... starts no reply and has no trailing 06.
        for (int i = 0; i < reply.size(); ++i) reply[i] = char(i % 2 ? 0xAA : 0x55);
        ++stats_.damagedReplies;
    }
    // The generator is drawn from only while budget and rate are both positive.
    if (faults_.garbageBudget > 0 && faults_.garbageRate > 0.0 &&
        std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < faults_.garbageRate) {
        --faults_.garbageBudget;
        damage(reply);
        ++stats_.damagedReplies;
    }
    // Damaged replies are counted here too.
    ++stats_.replies;
    out.append(reply);
}

void RadioProtocol::damage(QByteArray& reply) {
    auto randomBytes = [this](int lo, int hi) {
        QByteArray b(std::uniform_int_distribution<int>(lo, hi)(rng_), '\0');
        for (char& c : b) c = char(std::uniform_int_distribution<int>(0, 255)(rng_));
        return b;
    };
    // Each of the five kinds of damage is equally likely.
    switch (std::uniform_int_distribution<int>(0, 4)(rng_)) {
        case 0:  // something else entirely
            reply = randomBytes(1, 24);
            break;
        case 1:  // noise before the reply
            reply.prepend(randomBytes(1, 8));
            break;
        case 2:  // noise after the reply
            reply.append(randomBytes(1, 8));
            break;
        case 3: {  // one byte changed
            const int i = std::uniform_int_distribution<int>(0, int(reply.size()) - 1)(rng_);
            reply[i] = char(reply.at(i) ^ std::uniform_int_distribution<int>(1, 255)(rng_));
            break;
        }
        default:  // cut short
            // At least one byte is cut, so a single 06 acknowledgement becomes empty.
            reply.truncate(std::uniform_int_distribution<int>(0, int(reply.size()) - 1)(rng_));
            break;
    }
}

}  // namespace zelt::sim
