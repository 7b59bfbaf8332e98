// Frames, reply recognition, identity parsing, block storing and progress rounding.
#include "link/protocol.h"
#include "model/codeplug.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace zelt {
namespace {

// Golden frames are written as hex text, so each expectation shows the exact bytes that go on the
// line.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Prepares the full read range, then places the expected block at addr; the cases below show that
// the expected block is 16 bytes long, since an 8-byte block at the right address is refused.
LinkState At(int addr) {
    LinkState link;
    link.prepare(proto::kReadEndAddr);
    link.LinkAddr = addr;
    return link;
}

TEST(LinkProtocol, FramesHaveTheirGoldenBytes) {
    EXPECT_EQ(HandshakeFrame(), Hex("50524F4752414D"));
    EXPECT_EQ(IdentityRequestFrame(), Hex("02"));
    EXPECT_EQ(EndFrame(), Hex("454E44"));
    // A read request is a command byte, the big-endian address and the length: 0x3F30 and 16
    // appear as 3F30 and 10.
    EXPECT_EQ(ReadRequestFrame(0x3F30, 16), Hex("523F3010"));

    RadioImage image;
    image.fill(0xAB);
    // Only the 16 bytes at 0x1E00 differ from the 0xAB fill, so the expected frame proves that the
    // data is copied from exactly that slice of the image.
    std::fill(image.begin() + 0x1E00, image.begin() + 0x1E10, std::uint8_t(0));
    const QByteArray zeros = WriteBlockFrame(0x1E00, 16, image);
    // A write block is the four-byte header, sixteen data bytes, a checksum byte and a trailing
    // 06.
    EXPECT_EQ(zeros, Hex("571E0010") + QByteArray(16, '\0') + Hex("2E06"));

    const QByteArray ffs = BlockFrame(0x0000, QByteArray(16, '\xFF'));
    EXPECT_EQ(ffs, Hex("57000010") + QByteArray(16, '\xFF') + Hex("0006"));
    // BlockChecksum of this whole frame gives 0x00, the same value the frame carries in its
    // checksum byte.
    EXPECT_EQ(BlockChecksum(ffs), 0x00);
}

TEST(LinkProtocol, WriteBlockOutsideTheImageIsNotBuilt) {
    RadioImage image{};
    // A block must lie wholly inside the image: 0x3FF0 plus 16 ends exactly at the image end and
    // is built, while 0x3FF1 would run one byte past it; a negative address or a zero length also
    // gives an empty frame.
    EXPECT_FALSE(WriteBlockFrame(0x3FF0, 16, image).isEmpty());
    EXPECT_TRUE(WriteBlockFrame(0x3FF1, 16, image).isEmpty());
    EXPECT_TRUE(WriteBlockFrame(-16, 16, image).isEmpty());
    EXPECT_TRUE(WriteBlockFrame(0, 0, image).isEmpty());
}

TEST(LinkProtocol, RepliesAreClassifiedInOrder) {
    const LinkState link = At(0x0020);
    const QByteArray block20 = BlockFrame(0x0020, QByteArray(16, '\x11'));
    QByteArray badSum = block20;
    // Byte 20 follows the four header bytes and sixteen data bytes, so it is the checksum byte;
    // raising it by one must make the block unrecognised.
    badSum[20] = char(badSum.at(20) + 1);
    QByteArray noTrailer = block20;
    // Byte 21 is the trailing 06.
    noTrailer[21] = 0x07;
    QByteArray identityOther(16, '\x00');
    // Sixteen bytes, the identity length, but with a first byte other than 0x49, so the first byte
    // is checked and not only the size.
    identityOther[0] = 'J';

    struct Case {
        const char* name;
        QByteArray reply;
        ReplyKind kind;
    };
    const Case cases[] = {
        {"ack", Hex("06"), ReplyKind::Ack},
        {"ack doubled", Hex("0606"), ReplyKind::None},
        {"handshake", Hex("5A5606"), ReplyKind::Handshake},
        {"handshake with an extra byte", Hex("5A560600"), ReplyKind::None},
        {"handshake short", Hex("5A56"), ReplyKind::None},
        {"identity, any contents", Hex("49") + QByteArray(15, '\xEE'), ReplyKind::Identity},
        {"identity with another first byte", identityOther, ReplyKind::None},
        {"identity one byte short", Hex("49") + QByteArray(14, 'x'), ReplyKind::None},
        {"block expected", block20, ReplyKind::Block},
        {"block for another address", BlockFrame(0x0010, QByteArray(16, '\x11')), ReplyKind::None},
        {"block with another length", BlockFrame(0x0020, QByteArray(8, '\x11')), ReplyKind::None},
        {"block with checksum off by one", badSum, ReplyKind::None},
        {"block without trailing 06", noTrailer, ReplyKind::None},
        {"block cut short", block20.left(21), ReplyKind::None},
        {"block header only", Hex("57002010"), ReplyKind::None},
        {"empty", QByteArray(), ReplyKind::None},
    };
    // Each reply must match its kind exactly: any extra, missing or altered byte, or a block whose
    // address or length differs from what the link expects, gives None.
    for (const Case& c : cases) EXPECT_EQ(ClassifyReply(c.reply, link), c.kind) << c.name;
}

TEST(LinkProtocol, IdentityFillsModelVersionAndFlags) {
    struct Case {
        QByteArray reply;
        QString model;
        QString version;
        bool tv;
        bool tone;
    };
    QByteArray nulInside = IdentityReplyFrame("TAVXOUL", "V101", 0x01);
    // Index 4 lies inside the model text, which starts after the first byte, so the model is cut
    // at the NUL and reads "TAV"; the other cases show that trailing spaces are dropped, that bit
    // 0 of the flags sets TVFunctionOk and that bit 1 sets ToneFunctionOk.
    nulInside[4] = '\0';
    const Case cases[] = {
        {IdentityReplyFrame("TAVOUL", "V100", 0x03), "TAVOUL", "V100", true, true},
        {IdentityReplyFrame("TAVOUL ", "V102", 0x02), "TAVOUL", "V102", false, true},
        {nulInside, "TAV", "V101", true, false},
        {IdentityReplyFrame("X", "V1", 0xFC), "X", "V1", false, false},
    };
    for (const Case& c : cases) {
        LinkState link;
        Codeplug cp;
        ParseIdentity(c.reply, link, cp);
        EXPECT_EQ(link.RadioModelText, c.model);
        EXPECT_EQ(cp.CurDataVer, c.version);
        EXPECT_EQ(link.TVFunctionOk, c.tv);
        EXPECT_EQ(link.ToneFunctionOk, c.tone);
    }
}

TEST(LinkProtocol, StoreBlockWritesOnlyAnAcceptedBlockAtItsAddress) {
    RadioImage image;
    image.fill(0xFF);
    const LinkState link = At(0x0020);
    QByteArray data;
    for (int i = 0; i < 16; ++i) data.append(char(i + 1));

    // A block for 0x0010 while 0x0020 is expected is refused and leaves every byte of the image as
    // it was.
    EXPECT_FALSE(StoreBlock(BlockFrame(0x0010, data), link, image));
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](auto b) { return b == 0xFF; }));

    // An accepted block fills exactly 0x0020 to 0x002F, and the bytes on either side keep their
    // 0xFF.
    ASSERT_TRUE(StoreBlock(BlockFrame(0x0020, data), link, image));
    EXPECT_EQ(image[0x001F], 0xFF);
    EXPECT_EQ(image[0x0020], 0x01);
    EXPECT_EQ(image[0x002F], 0x10);
    EXPECT_EQ(image[0x0030], 0xFF);
}

TEST(LinkProtocol, NextBlockWalksTheTransferRange) {
    for (const auto& [end, blocks, last] :
         {std::tuple{proto::kReadEndAddr, 1024, 0x3FF0}, {proto::kWriteEndAddr, 1012, 0x3F30}}) {
        LinkState link;
        link.prepare(end);
        int count = 0;
        int lastAddr = -1;
        // NextBlock starts at 0 and advances 16 bytes a call, so the read range up to 0x3FF0 takes
        // 1024 blocks, and the write range stops at 0x3F30 after 1012.
        while (link.NextBlock()) {
            if (count == 0) {
                EXPECT_EQ(link.LinkAddr, 0);
            }
            lastAddr = link.LinkAddr;
            ++count;
        }
        EXPECT_EQ(count, blocks);
        EXPECT_EQ(lastAddr, last);
    }
}

TEST(LinkProtocol, ProgressRoundsHalvesToEven) {
    // The percent is addr * 100 / end, with halves rounded to even and the result clamped to
    // 0..100: 0x0050 of the read end 0x3FF0 is 0.49 and gives 0, while -16, and 0x4000 past the
    // write end, are pulled back to 0 and 100.
    EXPECT_EQ(ProgressPercent(0x0050, proto::kReadEndAddr), 0);  // 0.49
    EXPECT_EQ(ProgressPercent(0x0060, proto::kReadEndAddr), 1);  // 0.59
    EXPECT_EQ(ProgressPercent(0x3FF0, proto::kReadEndAddr), 100);
    EXPECT_EQ(ProgressPercent(0x3F30, proto::kWriteEndAddr), 100);
    EXPECT_EQ(ProgressPercent(1, 40), 2);   // 2.5 -> 2
    EXPECT_EQ(ProgressPercent(3, 40), 8);   // 7.5 -> 8
    EXPECT_EQ(ProgressPercent(1, 200), 0);  // 0.5 -> 0
    EXPECT_EQ(ProgressPercent(3, 200), 2);  // 1.5 -> 2
    EXPECT_EQ(ProgressPercent(-16, proto::kReadEndAddr), 0);
    EXPECT_EQ(ProgressPercent(0x4000, proto::kWriteEndAddr), 100);
}

// Random replies against random link states: classification, identity parsing and block
// storing never touch anything outside the reply or the addressed block.
TEST(LinkProtocol, GarbageNeverReachesOutsideTheFrameOrTheImage) {
    // A fixed seed makes every round replayable; the addresses include negative, unaligned and
    // past-the-end values and the lengths include 0 and 255, so the bounds checks are reached.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    const int addrs[] = {-16, -1, 0, 0x10, 0x3F30, 0x3FF0, 0x3FF1, 0x3FFF, 0x4000, 0xFFF0};
    const int lens[] = {16, 0, 1, 255};
    for (int round = 0; round < 1500; ++round) {
        LinkState link;
        link.LinkAddr = addrs[round % std::size(addrs)];
        link.LinkBlockLen = lens[(round / 7) % std::size(lens)];
        QByteArray reply;
        const int len = std::uniform_int_distribution<int>(0, 300)(rng);
        for (int i = 0; i < len; ++i) reply.append(char(byte(rng)));
        // Every third reply is a well-formed block frame, often for the expected address.
        if (round % 3 == 0) {
            // Rounds divisible by three alternate between the expected address and a random
            // multiple of 256, and the data is cut to at most LinkBlockLen bytes.
            const int addr = (round % 2) ? link.LinkAddr : byte(rng) << 8;
            reply = BlockFrame(addr, reply.left(std::max(0, link.LinkBlockLen)));
        }
        RadioImage image;
        image.fill(0x5A);
        Codeplug cp;
        // The results of these two calls are not checked; they only have to run on any input.
        ClassifyReply(reply, link);
        ParseIdentity(reply, link, cp);
        const bool stored = StoreBlock(reply, link, image);
        // When nothing is stored both bounds are 0, so the second check covers the whole image;
        // when a block is stored, its range must lie inside the image and every byte outside it
        // must keep the 0x5A fill.
        const int from = stored ? link.LinkAddr : 0;
        const int to = stored ? link.LinkAddr + link.LinkBlockLen : 0;
        ASSERT_TRUE(from >= 0 && to <= kImageSize) << "round " << round;
        const auto untouched = [](auto b) { return b == 0x5A; };
        ASSERT_TRUE(std::all_of(image.begin(), image.begin() + from, untouched)) << round;
        ASSERT_TRUE(std::all_of(image.begin() + to, image.end(), untouched)) << round;
    }
}

}  // namespace
}  // namespace zelt
