// The virtual radio: its answers byte for byte, its fault injection, and its pseudo-terminal.
#include "radiosim/radioprotocol.h"
#include "radiosim/virtualradio.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <random>

using namespace zelt::sim;

namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

// A write block as the PC builds it: "W", address, length, data, sum, 06.
QByteArray writeBlock(int addr, const QByteArray& data) {
    QByteArray f;
    f.append('W').append(char(addr >> 8)).append(char(addr & 0xFF)).append(char(data.size()));
    f.append(data);
    f.append(char(RadioProtocol::blockSum(f, int(data.size())))).append('\x06');
    return f;
}

QByteArray readRequest(int addr) {
    QByteArray f("R");
    return f.append(char(addr >> 8)).append(char(addr & 0xFF)).append('\x10');
}

}  // namespace

TEST(RadioProtocol, AnswersEveryFrameWithItsExactReply) {
    RadioProtocol radio;
    radio.identity = Identity{"TAVOUL", "V100", 0x02};
    for (int i = 0; i < 16; ++i) radio.memory[0x1230 + i] = std::uint8_t(i);

    EXPECT_EQ(radio.feed("PROGRAM"), hex("5A5606"));
    EXPECT_EQ(radio.feed(hex("02")), QByteArray("ITAVOUL \0V100\x02\0\0", 16));
    // A blank block reads back with the sum 0x10 + 16 x 0xFF = 0x1000 -> 00.
    EXPECT_EQ(radio.feed(readRequest(0x0000)),
              hex("57000010") + QByteArray(16, '\xFF') + hex("0006"));
    EXPECT_EQ(radio.feed(readRequest(0x1230)),
              hex("57123010000102030405060708090A0B0C0D0E0F") + hex("CA06"));
    // Sixteen zeros at 0x1E00: sum 1E + 00 + 10 = 2E.
    const QByteArray zeros = writeBlock(0x1E00, QByteArray(16, '\0'));
    EXPECT_EQ(zeros, hex("571E0010") + QByteArray(16, '\0') + hex("2E06"));
    EXPECT_EQ(radio.feed(zeros), hex("06"));
    EXPECT_EQ(radio.memory[0x1E00], 0x00);
    EXPECT_EQ(radio.feed("END"), hex("06"));
    EXPECT_EQ(radio.frameLog(),
              (QList<FrameKind>{FrameKind::Handshake, FrameKind::Identity, FrameKind::Read,
                                FrameKind::Read, FrameKind::Write, FrameKind::End}));
}

TEST(RadioProtocol, GathersFramesThatArriveInPieces) {
    RadioProtocol whole, pieces;
    const QByteArray frames = QByteArray("PROGRAM") + hex("02") + readRequest(0x3F30) +
                              writeBlock(0x0100, QByteArray(16, '\x5A')) + "END";
    const QByteArray expected = whole.feed(frames);
    QByteArray got;
    for (char c : frames) got += pieces.feed(QByteArray(1, c));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(pieces.memory, whole.memory);
    EXPECT_EQ(pieces.memory[0x0100], 0x5A);
}

TEST(RadioProtocol, RefusesDamagedWriteBlocksWithoutStoringThem) {
    struct Case {
        const char* name;
        int byteIndex;  // byte of the frame to change
        char value;
    };
    const Case cases[] = {{"sum off by one", 20, '\x01'}, {"no trailing 06", 21, '\x07'}};
    for (const Case& c : cases) {
        RadioProtocol radio;
        const auto before = radio.memory;
        QByteArray frame = writeBlock(0x0200, QByteArray(16, '\x11'));
        frame[c.byteIndex] = char(frame.at(c.byteIndex) + c.value);
        EXPECT_TRUE(radio.feed(frame).isEmpty()) << c.name;
        EXPECT_EQ(radio.memory, before) << c.name;
        EXPECT_EQ(radio.stats().badFrames, 1) << c.name;
        // The radio is not thrown off: the next frame is answered.
        EXPECT_EQ(radio.feed("END"), hex("06")) << c.name;
    }
}

TEST(RadioProtocol, SkipsStrayBytesAndStaleFragments) {
    RadioProtocol radio;
    const auto t0 = RadioProtocol::Clock::now();
    // Noise before a frame, and a frame beginning that went nowhere.
    EXPECT_EQ(radio.feed(hex("00FF13") + "PRO" + "PROGRAM", t0), hex("5A5606"));
    // Out-of-range reads are noise, not frames.
    EXPECT_TRUE(radio.feed(hex("52 3FF8 10"), t0).isEmpty());
    EXPECT_TRUE(radio.feed(hex("52 0000 00"), t0).isEmpty());
    // A write header that promises more than ever comes is forgotten after a quiet gap.
    EXPECT_TRUE(radio.feed(hex("57 0000 10 0102"), t0).isEmpty());
    const auto later = t0 + RadioProtocol::kFrameGap + std::chrono::milliseconds(1);
    EXPECT_EQ(radio.feed("END", later), hex("06"));
}

TEST(RadioProtocol, InjectsTheFaultsItIsGiven) {
    {
        RadioProtocol radio;
        radio.setFaults(Faults{/*silent=*/true});
        EXPECT_TRUE(radio.feed(QByteArray("PROGRAM") + hex("02") + "END").isEmpty());
    }
    {
        RadioProtocol radio;
        Faults f;
        f.dropReplyToFrame = 2;
        radio.setFaults(f);
        EXPECT_EQ(radio.feed("PROGRAM"), hex("5A5606"));
        // The second frame is taken (the block is stored) but its acknowledgement is lost.
        EXPECT_TRUE(radio.feed(writeBlock(0x0010, QByteArray(16, '\x22'))).isEmpty());
        EXPECT_EQ(radio.memory[0x0010], 0x22);
        EXPECT_EQ(radio.feed("END"), hex("06"));
    }
    {
        RadioProtocol radio;
        Faults f;
        f.badChecksumAt = 0x2000;
        radio.setFaults(f);
        const QByteArray good = radio.dataBlock(0x2000, 16);
        QByteArray bad = good;
        bad[20] = char(bad.at(20) + 1);
        EXPECT_EQ(radio.feed(readRequest(0x2000)), bad);
        EXPECT_EQ(radio.feed(readRequest(0x2000)), good);  // only once
    }
    {
        RadioProtocol radio;
        Faults f;
        f.ignoreEnd = true;
        radio.setFaults(f);
        EXPECT_EQ(radio.feed("PROGRAM"), hex("5A5606"));
        EXPECT_TRUE(radio.feed("END").isEmpty());
    }
}

TEST(RadioProtocol, GarbageIsSeededAndBounded) {
    Faults f;
    f.garbageRate = 1.0;
    f.garbageBudget = 3;
    f.garbageSeed = 42;
    RadioProtocol a, b;
    a.setFaults(f);
    b.setFaults(f);
    QByteArray outA, outB;
    for (int i = 0; i < 6; ++i) {
        outA += a.feed(readRequest(0x0100));
        outB += b.feed(readRequest(0x0100));
    }
    EXPECT_EQ(outA, outB);
    EXPECT_EQ(a.stats().damagedReplies, 3);
    // After the budget is spent, replies are clean again.
    EXPECT_EQ(a.feed(readRequest(0x0100)), a.dataBlock(0x0100, 16));
}

TEST(RadioProtocol, RandomInputNeverBreaksIt) {
    std::mt19937 rng(7);
    RadioProtocol radio;
    const auto t0 = RadioProtocol::Clock::now();
    for (int round = 0; round < 2000; ++round) {
        QByteArray noise(std::uniform_int_distribution<int>(1, 40)(rng), '\0');
        for (char& c : noise) c = char(std::uniform_int_distribution<int>(0, 255)(rng));
        radio.feed(noise, t0);
    }
    // Whatever the noise left behind, a quiet gap and a fresh handshake get an answer.
    EXPECT_EQ(radio.feed("PROGRAM", t0 + std::chrono::seconds(1)), hex("5A5606"));
}

namespace {

// Writes a frame to the port and collects the reply until it has n bytes or time runs out.
QByteArray exchange(QSerialPort& port, const QByteArray& frame, int n) {
    if (!frame.isEmpty()) {
        port.write(frame);
        port.waitForBytesWritten(1000);
    }
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < n && t.elapsed() < 2000) {
        if (port.bytesAvailable() > 0 || port.waitForReadyRead(100)) got += port.readAll();
    }
    return got;
}

bool openPort(QSerialPort& port, const QString& path) {
    port.setPortName(path);
    port.setBaudRate(9600);
    if (!port.open(QIODevice::ReadWrite)) return false;
    port.clear();
    return true;
}

}  // namespace

TEST(VirtualRadio, ServesAClientThroughItsPseudoTerminal) {
    VirtualRadio radio;
    QString error;
    ASSERT_TRUE(radio.start(&error)) << error.toStdString();
    ASSERT_TRUE(radio.devicePath().startsWith("/dev/"));

    Memory mem = radio.memory();
    mem[0x0040] = 0xAB;
    radio.setMemory(mem);
    {
        QSerialPort port;
        ASSERT_TRUE(openPort(port, radio.devicePath())) << port.errorString().toStdString();
        EXPECT_EQ(exchange(port, "PROGRAM", 3), hex("5A5606"));
        const QByteArray block = exchange(port, readRequest(0x0040), 22);
        ASSERT_EQ(block.size(), 22);
        EXPECT_EQ(quint8(block.at(4)), 0xAB);
        EXPECT_EQ(exchange(port, writeBlock(0x0050, QByteArray(16, '\x33')), 1), hex("06"));
        port.close();
    }
    EXPECT_EQ(radio.memory()[0x0050], 0x33);

    // A second client after the first has gone is served the same way.
    QSerialPort again;
    ASSERT_TRUE(openPort(again, radio.devicePath()));
    EXPECT_EQ(exchange(again, "END", 1), hex("06"));
    EXPECT_EQ(radio.stats().frames, 4);
    again.close();
    radio.stop();
    EXPECT_FALSE(radio.isRunning());
}

TEST(VirtualRadio, PacedRadioStillAnswersFramesSentByteByByte) {
    VirtualRadio radio;
    radio.setPaced(true);
    ASSERT_TRUE(radio.start());
    QSerialPort port;
    ASSERT_TRUE(openPort(port, radio.devicePath()));
    for (char c : QByteArray("PROGRAM")) {
        port.write(&c, 1);
        port.waitForBytesWritten(100);
    }
    EXPECT_EQ(exchange(port, QByteArray(), 3), hex("5A5606"));
}
