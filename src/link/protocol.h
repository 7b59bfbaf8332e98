// The programming protocol: the frames the PC sends, the replies it accepts, and the link state
// that says which block is in flight.
//
// PC frame                                       reply
//   "PROGRAM"  50 52 4F 47 52 41 4D                5A 56 06                      (3 bytes)
//   identity   02                                  49 + 15 bytes (below)         (16 bytes)
//   read       52 addrHi addrLo len                data block                    (len + 6)
//   write      block frame (below)                 06                            (1 byte)
//   "END"      45 4E 44                            06                            (1 byte)
//
// Block frame (write block from the PC, data block from the radio), addresses big-endian:
//
//   0      1       2       3     4 .. len+3     len+4      len+5
//   +------+-------+-------+-----+------------+----------+------+
//   | 57   | addrH | addrL | len | data bytes | checksum | 06   |
//   +------+-------+-------+-----+------------+----------+------+
//   checksum = low 8 bits of the sum of bytes 1 .. len+3
//
// Identity reply:
//
//   0      1 .. 7       8     9 .. 12     13      14  15
//   +------+------------+-----+-----------+-------+-------+
//   | 49   | model text | --  | version   | flags | --    |
//   +------+------------+-----+-----------+-------+-------+
//   flags: bit 0 broadcast/weather (TV) function, bit 1 CTCSS/DCS
#pragma once

#include "model/image.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zelt {

class Codeplug;
class LinkPort;

namespace proto {
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kIdentityRequest = 0x02;
constexpr std::uint8_t kIdentityMark = 0x49;  // "I"
constexpr std::uint8_t kReadCommand = 0x52;   // "R"
constexpr std::uint8_t kBlockMark = 0x57;     // "W"

constexpr int kAckLen = 1;
constexpr int kHandshakeReplyLen = 3;
constexpr int kIdentityReplyLen = 16;
constexpr int kBlockOverhead = 6;  // mark, address (2), length, checksum, 06

// Block frame offsets.
constexpr int kBlockAddrOffset = 1;
constexpr int kBlockLenOffset = 3;
constexpr int kBlockDataOffset = 4;

// Identity reply offsets.
constexpr int kModelOffset = 1;
constexpr int kModelLen = 7;
constexpr int kVersionOffset = 9;
constexpr int kVersionLen = 4;
constexpr int kFlagsOffset = 13;
constexpr std::uint8_t kFlagTvFunction = 0x01;
constexpr std::uint8_t kFlagToneFunction = 0x02;

constexpr int kBlockLen = 16;
constexpr int kReadEndAddr = kImageReadEnd;    // a read moves blocks 0x0000 .. 0x3FF0
constexpr int kWriteEndAddr = kImageWriteEnd;  // a write moves blocks 0x0000 .. 0x3F30
}  // namespace proto

// Which block is in flight and what the radio said about itself.
struct LinkState {
    int LinkAddr = -proto::kBlockLen;  // address of the block in flight
    int LinkBlockLen = proto::kBlockLen;
    int LinkEndAddr = proto::kReadEndAddr;  // first address no longer transferred
    QString RadioModelText;
    bool TVFunctionOk = false;
    bool ToneFunctionOk = false;

    // Sets up a transfer up to endAddr: block length 16, LinkAddr one block before 0x0000.
    void prepare(int endAddr);
    // LinkAddr += LinkBlockLen; true while the new address is below LinkEndAddr (a block to
    // move), false when "END" is due.
    bool NextBlock();
};

// Frames sent by the PC.
QByteArray HandshakeFrame();        // "PROGRAM"
QByteArray IdentityRequestFrame();  // 02
QByteArray ReadRequestFrame(int addr, int len);
QByteArray EndFrame();  // "END"
// A block frame with the given data bytes (the write block, and the radio's data block).
// addr is taken modulo 0x10000, the length byte is data.size() (at most 255 bytes are used).
QByteArray BlockFrame(int addr, const QByteArray& data);
// The write block for image[addr .. addr + len - 1]; empty when that range is not inside the
// image or len is not 1..255.
QByteArray WriteBlockFrame(int addr, int len, const RadioImage& image);
// An identity reply as the radio sends it: model padded with blanks to 7 characters, version
// padded to 4.
QByteArray IdentityReplyFrame(const QByteArray& model, const QByteArray& version,
                              std::uint8_t flags);

// Low 8 bits of the sum of frame[1 .. size - 3]; 0 for frames shorter than 4 bytes.
std::uint8_t BlockChecksum(const QByteArray& frame);

// Reply tests, applied in this order by ClassifyReply.
bool IsAck(const QByteArray& reply);
bool IsHandshakeReply(const QByteArray& reply);
bool IsIdentityReply(const QByteArray& reply);
// A well-formed data block for link.LinkAddr and link.LinkBlockLen with a correct checksum.
bool IsBlockReply(const QByteArray& reply, const LinkState& link);
// A well-formed block frame for any address (mark, length, trailing 06, checksum).
bool IsWellFormedBlock(const QByteArray& frame);

enum class ReplyKind { None, Ack, Handshake, Identity, Block };
ReplyKind ClassifyReply(const QByteArray& reply, const LinkState& link);

// Takes the model text, version text and feature flags of an identity reply into the link
// state and the codeplug's CurDataVer. Does nothing unless IsIdentityReply(reply).
void ParseIdentity(const QByteArray& reply, LinkState& link, Codeplug& cp);
// Copies the data bytes of an accepted data block to image[LinkAddr ..]. Returns false (and
// changes nothing) unless IsBlockReply(reply, link) and the block lies inside the image.
bool StoreBlock(const QByteArray& reply, const LinkState& link, RadioImage& image);

// Sets the receive threshold to the expected reply length, discards both buffers and writes
// the frame.
void SendFrame(LinkPort& port, const QByteArray& frame, int expectedReplyLen);

// percent = addr * 100 / endAddr, rounded to the nearest whole number with halves to the even
// neighbour, kept within 0..100. 0 when endAddr <= 0.
int ProgressPercent(int addr, int endAddr);

}  // namespace zelt
