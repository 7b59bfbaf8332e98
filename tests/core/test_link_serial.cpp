// The serial link port: port numbering and resolving, the open failure message, and the receive
// threshold over a real pseudo-terminal.
#include "app/appstate.h"
#include "link/protocol.h"
#include "link/serialport.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX  // the receive tests run over a pseudo-terminal
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <chrono>
#include <functional>

namespace zelt::test {
namespace {

using namespace std::chrono_literals;

TEST(LinkPorts, DevicesGetStableNumbersInTheirOwnRanges) {
    struct Case {
        const char* name;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {"COM3", 3, "COM3"},
        {"COM12", 12, "COM12"},
        {"ttyS0", 1, "COM1 (ttyS0)"},
        {"ttyS4", 5, "COM5 (ttyS4)"},
        {"ttyUSB0", 101, "COM101 (ttyUSB0)"},
        {"ttyUSB99", 200, "COM200 (ttyUSB99)"},
        {"ttyACM2", 203, "COM203 (ttyACM2)"},
        {"ttyAMA0", 301, "COM301 (ttyAMA0)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PortNumberForDevice(c.name), c.number) << c.name;
        EXPECT_EQ(PortEntryText(c.name), c.text) << c.name;
    }
    // Names outside the families (or beyond their ranges) are hashed into 1000..9999.
    for (const char* name : {"rfcomm0", "ttyS100", "ttyS01", "ttyUSB", "cu.usbserial-1410"}) {
        const int n = PortNumberForDevice(name);
        EXPECT_GE(n, 1000) << name;
        EXPECT_LT(n, 10000) << name;
        EXPECT_EQ(PortNumberForDevice(name), n);
    }
    EXPECT_EQ(PortNumberForDevice(QString()), 0);
}

class ListOf : public PortLister {
  public:
    QList<SerialPortEntry> entries;
    QList<SerialPortEntry> ports() const override { return entries; }
};

TEST(LinkPorts, PortNumbersResolveThroughTheListFirst) {
    ListOf list;
    list.entries = {MakePortEntry("ttyUSB0", "/dev/ttyUSB0"),
                    MakePortEntry("rfcomm0", "/dev/rfcomm0")};
    EXPECT_EQ(DeviceForPortNumber(101, list), "/dev/ttyUSB0");
    EXPECT_EQ(DeviceForPortNumber(PortNumberForDevice("rfcomm0"), list), "/dev/rfcomm0");
    EXPECT_EQ(DeviceForPortNumber(0, list), QString());
#ifndef Q_OS_WIN
    EXPECT_EQ(DeviceForPortNumber(5, list), "/dev/ttyS4");  // not listed: by its range
    EXPECT_EQ(DeviceForPortNumber(202, list), "/dev/ttyACM1");
    EXPECT_EQ(DeviceForPortNumber(999, list), QString());
#else
    // Windows names any port by its number, listed or not.
    EXPECT_EQ(DeviceForPortNumber(5, list), "COM5");
    EXPECT_EQ(DeviceForPortNumber(999, list), "COM999");
#endif
}

TEST(LinkPorts, PortThatCannotOpenTellsTheUser) {
    ScriptedPrompter prompter;
    const Messenger user{&prompter, 1};
    ListOf none;
    SerialLinkPort port(&none);
    for (const auto& [number, path] : {std::pair{1, QStringLiteral("/nonexistent/tty-zelt")},
                                       std::pair{0, QString()}, std::pair{999, QString()}}) {
        prompter.clear();
        EXPECT_FALSE(OpenLinkPort(port, number, path, user));
        EXPECT_FALSE(port.isOpen());
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text, "Cannot Open Communication Port.");
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
    }
}

#ifdef Q_OS_UNIX
// Runs the event loop until cond holds or the deadline passes.
bool RunUntil(const std::function<bool()>& cond, std::chrono::milliseconds deadline) {
    QElapsedTimer clock;
    clock.start();
    while (!cond()) {
        if (clock.elapsed() > deadline.count()) return false;
        QEventLoop loop;
        QTimer::singleShot(5ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// A pseudo-terminal whose device side the port opens; the test writes the radio's bytes to the
// master side and keeps its own slave descriptor open so the master never sees EIO.
struct Pty {
    int master = -1;
    int slave = -1;
    QString path;
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        path = QString::fromLocal8Bit(ptsname(master));
        slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        termios t{};
        if (slave >= 0 && tcgetattr(slave, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(slave, TCSANOW, &t);
        }
    }
    ~Pty() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    bool ok() const { return master >= 0 && slave >= 0; }
    void send(const QByteArray& bytes) const {
        ASSERT_EQ(::write(master, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    QByteArray receive(int count) const {
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (out.size() < count && clock.elapsed() < 2000) {
            QCoreApplication::processEvents();  // lets the port flush its write buffer
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                char buf[64];
                const auto n = ::read(master, buf, sizeof buf);
                if (n > 0) out.append(buf, int(n));
            }
        }
        return out;
    }
};

TEST(LinkSerialPort, ThresholdNotifiesOncePerCompleteReplyArrivingInPieces) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    pty.send("stale");  // arrived while the port was closed: must not count
    SerialLinkPort port;
    QList<QByteArray> replies;
    port.setReceiveHandler([&] { replies.append(port.ReadAllBytes()); });
    ASSERT_TRUE(port.open(0, pty.path)) << port.errorString().toStdString();

    port.SetReceiveThreshold(16);
    port.WriteBytes(QByteArray("\x02", 1));
    EXPECT_EQ(pty.receive(1), QByteArray("\x02", 1));

    const QByteArray identity = IdentityReplyFrame("TAVOUL", "V100", 0x03);
    pty.send(identity.left(5));
    RunUntil([] { return false; }, 100ms);
    EXPECT_TRUE(replies.isEmpty());
    pty.send(identity.mid(5, 6));
    pty.send(identity.mid(11));
    ASSERT_TRUE(RunUntil([&] { return !replies.isEmpty(); }, 2000ms));
    RunUntil([] { return false; }, 50ms);
    EXPECT_EQ(replies, QList<QByteArray>{identity});

    // The next frame: bytes waiting from before are discarded, the threshold is the new length.
    port.SetReceiveThreshold(3);
    port.ClearBuffers();
    for (const char* piece : {"\x5A", "\x56", "\x06"}) {
        pty.send(QByteArray(piece, 1));
        RunUntil([] { return false; }, 20ms);
    }
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 2; }, 2000ms));
    EXPECT_EQ(replies.last(), QByteArray("\x5A\x56\x06", 3));
    RunUntil([] { return false; }, 50ms);
    EXPECT_EQ(replies.size(), 2);
}

TEST(LinkSerialPort, VanishedDeviceClosesThePort) {
    auto pty = std::make_unique<Pty>();
    ASSERT_TRUE(pty->ok());
    SerialLinkPort port;
    int notifications = 0;
    port.setReceiveHandler([&] {
        ++notifications;
        port.ReadAllBytes();
    });
    ASSERT_TRUE(port.open(0, pty->path));
    pty.reset();  // both ends of the other side go away
    EXPECT_TRUE(RunUntil([&] { return !port.isOpen(); }, 2000ms));
    EXPECT_EQ(notifications, 0);
}

#endif  // Q_OS_UNIX

}  // namespace
}  // namespace zelt::test
