/*
 * Builds the frames the PC sends and tests the radio's replies byte by byte against the proto
 * offsets and lengths. LinkState tracks the block in flight: prepare sets it one block before
 * address 0, and NextBlock advances it before each transfer. A reply must pass IsBlockReply for
 * that address and length before StoreBlock copies its data into the image. SendFrame prepares the
 * port for the reply length before writing, and ProgressPercent turns the current address into a
 * rounded percentage.
 */
#include "link/protocol.h"

#include "link/linkport.h"
#include "model/bytes.h"
#include "model/codeplug.h"

#include <algorithm>

namespace zelt {

namespace {

// The byte is read as unsigned so values of 0x80 and above compare correctly with the proto
// constants. Callers check the size first.
std::uint8_t at(const QByteArray& bytes, int i) {
    return static_cast<std::uint8_t>(bytes.at(i));
}

// The fixed-width field is decoded as Latin-1 and passed through CutAtNul; no trimming happens
// here.
QString textField(const QByteArray& reply, int offset, int len) {
    return CutAtNul(QString::fromLatin1(reply.constData() + offset, len));
}

}  // namespace

void LinkState::prepare(int endAddr) {
    LinkEndAddr = endAddr;
    LinkBlockLen = proto::kBlockLen;
    // With endAddr 0x4000, NextBlock yields 0x0000, 0x0010, … 0x3FF0 and then reaches 0x4000,
    // which returns false.
    LinkAddr = -LinkBlockLen;
}

bool LinkState::NextBlock() {
    LinkAddr += LinkBlockLen;
    return LinkAddr < LinkEndAddr;
}

QByteArray HandshakeFrame() {
    return QByteArrayLiteral("PROGRAM");
}

QByteArray IdentityRequestFrame() {
    return QByteArray(1, char(proto::kIdentityRequest));
}

QByteArray ReadRequestFrame(int addr, int len) {
    QByteArray frame(4, '\0');
    auto* p = reinterpret_cast<unsigned char*>(frame.data());
    p[0] = proto::kReadCommand;
    // Values are masked to fit, so addr 0x10010 is sent as 0x0010 and len 256 as 0.
    bytes::putBE16(p + 1, static_cast<std::uint16_t>(addr & 0xFFFF));
    p[3] = static_cast<unsigned char>(len & 0xFF);
    return frame;
}

QByteArray EndFrame() {
    return QByteArrayLiteral("END");
}

QByteArray BlockFrame(int addr, const QByteArray& data) {
    // The length must fit the single length byte, so longer data is cut to its first 255 bytes.
    const int len = int(std::min<qsizetype>(data.size(), 255));
    QByteArray frame(len + proto::kBlockOverhead, '\0');
    auto* p = reinterpret_cast<unsigned char*>(frame.data());
    p[0] = proto::kBlockMark;
    bytes::putBE16(p + proto::kBlockAddrOffset, static_cast<std::uint16_t>(addr & 0xFFFF));
    p[proto::kBlockLenOffset] = static_cast<unsigned char>(len);
    for (int i = 0; i < len; ++i) p[proto::kBlockDataOffset + i] = at(data, i);
    // The sum covers bytes 1 to len+3, which are already written; the two trailing bytes are
    // outside it.
    p[len + 4] = BlockChecksum(frame);
    p[len + 5] = proto::kAck;
    return frame;
}

QByteArray WriteBlockFrame(int addr, int len, const RadioImage& image) {
    // addr > kImageSize - len is tested instead of addr + len > kImageSize.
    if (len < 1 || len > 255 || addr < 0 || addr > kImageSize - len) return QByteArray();
    return BlockFrame(addr, QByteArray(reinterpret_cast<const char*>(image.data() + addr), len));
}

QByteArray IdentityReplyFrame(const QByteArray& model, const QByteArray& version,
                              std::uint8_t flags) {
    // Bytes 8, 14 and 15 stay zero, and model or version text longer than its field is cut.
    QByteArray reply(proto::kIdentityReplyLen, '\0');
    reply[0] = char(proto::kIdentityMark);
    for (int i = 0; i < proto::kModelLen; ++i)
        reply[proto::kModelOffset + i] = i < model.size() ? model.at(i) : ' ';
    for (int i = 0; i < proto::kVersionLen; ++i)
        reply[proto::kVersionOffset + i] = i < version.size() ? version.at(i) : ' ';
    reply[proto::kFlagsOffset] = char(flags);
    return reply;
}

std::uint8_t BlockChecksum(const QByteArray& frame) {
    unsigned sum = 0;
    // With len 16 the frame has 22 bytes and indexes 1 to 19 are summed; a frame under 4 bytes
    // leaves the loop empty and gives 0.
    for (int i = 1; i <= int(frame.size()) - 3; ++i) sum += at(frame, i);
    return static_cast<std::uint8_t>(sum & 0xFF);
}

bool IsAck(const QByteArray& reply) {
    return reply.size() == proto::kAckLen && at(reply, 0) == proto::kAck;
}

bool IsHandshakeReply(const QByteArray& reply) {
    return reply.size() == proto::kHandshakeReplyLen && at(reply, 0) == 0x5A &&
           at(reply, 1) == 0x56 && at(reply, 2) == proto::kAck;
}

bool IsIdentityReply(const QByteArray& reply) {
    return reply.size() == proto::kIdentityReplyLen && at(reply, 0) == proto::kIdentityMark;
}

bool IsWellFormedBlock(const QByteArray& frame) {
    const int size = int(frame.size());
    // Size and mark are checked first so that reading the length byte stays in range. Then the
    // declared length must match the real size, followed by the trailing ack and the checksum.
    if (size < proto::kBlockOverhead || at(frame, 0) != proto::kBlockMark) return false;
    if (size != at(frame, proto::kBlockLenOffset) + proto::kBlockOverhead) return false;
    if (at(frame, size - 1) != proto::kAck) return false;
    return BlockChecksum(frame) == at(frame, size - 2);
}

bool IsBlockReply(const QByteArray& reply, const LinkState& link) {
    if (!IsWellFormedBlock(reply)) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(reply.constData());
    // A well-formed block for another address or length, such as a late one for an earlier block,
    // is rejected.
    return int(bytes::getBE16(p + proto::kBlockAddrOffset)) == link.LinkAddr &&
           int(p[proto::kBlockLenOffset]) == link.LinkBlockLen;
}

ReplyKind ClassifyReply(const QByteArray& reply, const LinkState& link) {
    if (IsAck(reply)) return ReplyKind::Ack;
    if (IsHandshakeReply(reply)) return ReplyKind::Handshake;
    if (IsIdentityReply(reply)) return ReplyKind::Identity;
    if (IsBlockReply(reply, link)) return ReplyKind::Block;
    return ReplyKind::None;
}

void ParseIdentity(const QByteArray& reply, LinkState& link, Codeplug& cp) {
    // A reply that fails the test leaves both link and cp unchanged.
    if (!IsIdentityReply(reply)) return;
    link.RadioModelText = textField(reply, proto::kModelOffset, proto::kModelLen);
    cp.CurDataVer = textField(reply, proto::kVersionOffset, proto::kVersionLen);
    const std::uint8_t flags = at(reply, proto::kFlagsOffset);
    link.TVFunctionOk = (flags & proto::kFlagTvFunction) != 0;
    link.ToneFunctionOk = (flags & proto::kFlagToneFunction) != 0;
}

bool StoreBlock(const QByteArray& reply, const LinkState& link, RadioImage& image) {
    if (!IsBlockReply(reply, link)) return false;
    const int len = link.LinkBlockLen;
    // Range check for the image index before copying.
    if (link.LinkAddr < 0 || len < 1 || link.LinkAddr > kImageSize - len) return false;
    for (int i = 0; i < len; ++i)
        image[std::size_t(link.LinkAddr + i)] = at(reply, proto::kBlockDataOffset + i);
    return true;
}

void SendFrame(LinkPort& port, const QByteArray& frame, int expectedReplyLen) {
    // Clearing before the write keeps leftover bytes from an earlier exchange from being taken as
    // this frame's reply.
    port.SetReceiveThreshold(expectedReplyLen);
    port.ClearBuffers();
    port.WriteBytes(frame);
}

int ProgressPercent(int addr, int endAddr) {
    if (endAddr <= 0 || addr <= 0) return 0;
    // The product is computed in 64 bits so addr * 100 cannot overflow.
    const long long num = static_cast<long long>(addr) * 100;
    long long q = num / endAddr;
    const long long twiceRest = (num % endAddr) * 2;
    // Example: addr 1 and endAddr 8 give 12 with remainder 4, so twiceRest equals 8 and the even
    // 12 stays (12.5 becomes 12). addr 3 gives 37, which is odd, so it becomes 38.
    if (twiceRest > endAddr || (twiceRest == endAddr && (q % 2) != 0)) ++q;
    return int(std::min<long long>(q, 100));
}

}  // namespace zelt
