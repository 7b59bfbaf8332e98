// One name for one device: what the user gave (a bare name, a path, a link, a COM name) leads
// to the device the port opens, the port's lock belongs to that device, whatever name another
// opener used, and the port doctor's answer is about that device.
#include "app/appstate.h"
#include "app/port_texts.h"
#include "link/portdoctor.h"
#include "link/serialport.h"
#include "test_fake_facts.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace zelt::test {
namespace {

class ListOf : public PortLister {
  public:
    QList<SerialPortEntry> entries;
    QList<SerialPortEntry> ports() const override { return entries; }
};

// Sets the current folder for the test's lifetime.
class InFolder {
  public:
    explicit InFolder(const QString& dir) : old_(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~InFolder() { QDir::setCurrent(old_); }

  private:
    QString old_;
};

#ifndef Q_OS_WIN
TEST(PortNames, EveryFormLeadsToTheDeviceOpened) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The scratch folder as the system names it (a temporary folder may itself be a link).
    const QString root = QFileInfo(scratch.path()).canonicalFilePath();
    const QDir dir(root);
    QFile(dir.filePath("ttyUSB0")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(dir.mkpath("serial/by-id") && dir.mkpath("sub"));
    ASSERT_TRUE(QFile::link(dir.filePath("ttyUSB0"),
                            dir.filePath("serial/by-id/usb-1a86_USB_Serial-if00-port0")));
    ASSERT_TRUE(QFile::link("ttyUSB0", dir.filePath("pyB")));  // relative link
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));
    const InFolder here(dir.filePath("sub"));
    ListOf list;
    list.entries = {MakePortEntry("ttyUSB0", dir.filePath("ttyUSB0"))};

    const QString usb0 = dir.filePath("ttyUSB0");
    const struct {
        QString given;
        QString device;
    } cases[] = {
        {"tty", "/dev/tty"},  // the system's, not a file of that name in the current folder
        {"ttyS0", "/dev/ttyS0"},
        {"pts/7", "/dev/pts/7"},
        {"/dev/ttyS0", "/dev/ttyS0"},
        {dir.filePath("serial/by-id/usb-1a86_USB_Serial-if00-port0"), usb0},
        {"../pyB", usb0},
        {"../sub/../serial/by-id/usb-1a86_USB_Serial-if00-port0", usb0},
        {"../dangling", dir.filePath("dangling")},  // leads nowhere: the link is named
        {"COM101", usb0},                           // the port list's name for it
        {"COM5", "/dev/ttyS4"},
        {"", ""},
    };
    QFile(dir.filePath("sub/tty")).open(QIODevice::WriteOnly);
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePortDevice(c.given, &list), c.device) << c.given.toStdString();

    // A bare name only the current folder holds is that file.
    QFile(dir.filePath("sub/pyC")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ResolvePortDevice("pyC", &list), dir.filePath("sub/pyC"));

    // The status bar names the device, not the link.
    AppState app;
    app.portLister = &list;
    app.PortPath = "../pyB";
    EXPECT_EQ(PortStatusText(app), "COM " + usb0);
}
#else
TEST(PortNames, WindowsNamesStayComNames) {
    EXPECT_EQ(ResolvePortDevice("COM5"), "COM5");
    EXPECT_EQ(ResolvePortDevice("\\\\.\\COM12"), "COM12");
}
#endif

#ifdef Q_OS_LINUX
// What the user gave, through the one name of its device, to the doctor's exact answer: group
// advice only for a group that may read and write (never tty or root), the cable rule where it
// helps, brltty only when it holds or just took the device, ModemManager only when it runs.
TEST(PortDoctor, AnswersFromTheNameGivenToTheLastLine) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir dir(QFileInfo(scratch.path()).canonicalFilePath());
    QFile(dir.filePath("ttyUSB3")).open(QIODevice::WriteOnly);
    QDir().mkpath(dir.filePath("serial/by-id"));
    ASSERT_TRUE(QFile::link(dir.filePath("ttyUSB3"), dir.filePath("serial/by-id/usb-cable")));
    ASSERT_TRUE(QFile::link(dir.filePath("ttyUSB3"), dir.filePath("pyB")));
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString rule = "/usr/lib/udev/rules.d/70-zelt-cable.rules";
    const QString busyTail = " Close that program and try again.";
    const QString mask =
        "To keep it from taking cables, mask the service unit that starts it:\n"
        "    sudo systemctl mask %1\n"
        "then unplug the cable and plug it in again. This is undone with:\n"
        "    sudo systemctl unmask %1\n"
        "Do not take this step if a braille display is used on this computer: the display would "
        "stop working.";
    const QString admin = "Ask the administrator of this computer for access to serial devices.";
    const QString modemManager =
        "ModemManager is running and may be taking hold of USB serial devices such as this "
        "cable. This program's package installs a udev rule (70-zelt-cable.rules) that tells "
        "ModemManager to leave programming cables alone and gives the logged-in user access to "
        "them; it applies when the cable is plugged in again.";
    struct Case {
        const char* what;
        QString given;
        // Sets up the facts of the device the name leads to and of the name as given.
        std::function<void(FakeFacts&, const QString& device, const QString& given)> setUp;
        QStringList lines;  // the English answer, %D standing for the device
    };
    const Case cases[] = {
        {"bare name, group may read and write",
         "ttyS0",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.devices[d] = {true, false, "dialout", true, true};
         },
         {"This user may not open %D: it belongs to the group \"dialout\". Add the user to that "
          "group:",
          "    sudo usermod -aG dialout alice",
          "then log out and log in again: the new group counts only from a new login."}},
        {"relative link: its device's holder, not the link's",
         "./pyB",
         [](FakeFacts& f, const QString& d, const QString& given) {
             f.devices[d] = {true, true, "dialout", true, true};
             f.openBy[d] = {977};
             f.openBy[given] = {1};
             f.procs = {{1, "systemd"}, {977, "screen"}};
         },
         {"%D is in use by screen (process 977)." + busyTail}},
        {"by-id link, group may only read, the rule installed",
         dir.filePath("serial/by-id/usb-cable"),
         [&](FakeFacts& f, const QString& d, const QString&) {
             f.devices[d] = {true, false, "uucp", true, false};
             f.usb = {d};
             f.rule = rule;
         },
         {"This user may not open %D: its group \"uucp\" may not both read and write it, so "
          "joining that group would not help.",
          QStringLiteral("The udev rule %1, installed with this program, gives the user logged "
                         "in at this computer's seat access to the cable. Unplug the cable and "
                         "plug it in again. If it still cannot be opened, check that %1 lists "
                         "the cable's USB ids (lsusb shows them) and that this user is logged in "
                         "at the seat, not only over the network.")
              .arg(rule)}},
        {"group may only write, no USB",
         "/dev/ttyS1",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.devices[d] = {true, false, "dialout", true, false};
         },
         {"This user may not open %D: its group \"dialout\" may not both read and write it, so "
          "joining that group would not help.",
          admin}},
        {"tty group, even with read and write",
         "pts/7",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.devices[d] = {true, false, "tty", true, true};
         },
         {"This user may not open %D. Its group \"tty\" is no group to join: its members can "
          "write to other users' terminals.",
          admin}},
        {"root group, USB, no rule installed",
         "ttyUSB0",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.devices[d] = {true, false, "root", true, true};
             f.usb = {d};
         },
         {"This user may not open %D, and no group gives access to it.",
          "This program's udev rule (70-zelt-cable.rules), which gives the user logged in at the "
          "seat access to programming cables, is not installed. Ask the administrator of this "
          "computer to install this program's package or to give this user access to serial "
          "devices."}},
        {"brltty running, another program holding, no ModemManager",
         "ttyUSB0",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.devices[d] = {true, true, "dialout", true, true};
             f.usb = {d};
             f.locks[d] = 4242;
             f.procs = {{4242, "minicom"}, {733, "brltty"}};
             f.ages[733] = 5;
             f.units = {"brltty-udev.service"};
         },
         {"%D is in use by minicom (process 4242)." + busyTail}},
        {"brltty running long before the device went",
         "ttyUSB0",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.usb = {d};
             f.procs = {{733, "brltty"}};
             f.ages[733] = 5000;
             f.units = {"brltty-udev.service"};
         },
         {"%D is not there: was the cable unplugged?", "No serial devices are present now."}},
        {"brltty holding",
         "ttyUSB0",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.devices[d] = {true, true, "dialout", true, true};
             f.usb = {d};
             f.openBy[d] = {733};
             f.procs = {{733, "brltty"}};
             f.units = {"brltty.service", "brltty-udev.service"};
         },
         {"%D is in use by brltty (process 733)." + busyTail,
          "The braille display service (brltty) holds %D. " + mask.arg("brltty-udev.service")}},
        {"brltty just took it, ModemManager running",
         "ttyUSB0",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.usb = {d};
             f.present = {"COM1 (ttyS0)"};
             f.procs = {{612, "ModemManager"}, {733, "brltty"}};
             f.ages[733] = 10;
             f.units = {"brltty-device@.service"};
         },
         {"%D is not there: was the cable unplugged?",
          "Serial devices present now:", "    COM1 (ttyS0)",
          "The braille display service (brltty) started just now and took the cable's USB "
          "serial device: %D vanished. " +
              mask.arg("brltty-device@.service"),
          modemManager}},
        {"not a serial device, though every process has it open",
         "/dev/null",
         [](FakeFacts& f, const QString& d, const QString&) {
             f.devices[d] = {true, true, "root", false, true};
             f.openBy[d] = {1};
             f.procs = {{1, "systemd"}};
         },
         {"%D is not a serial device: choose the port of the programming cable."}},
    };
    for (const Case& c : cases) {
        const QString device = ResolvePortDevice(c.given);
        FakeFacts facts;
        c.setUp(facts, device, c.given);
        const PortDiagnosis d = DiagnosePort(device, facts);
        EXPECT_EQ(txt::ports::Advice(d, 1), c.lines.join('\n').replace("%D", device)) << c.what;
        // The Chinese answer: as many lines, the same commands, the same device.
        const QStringList zh = txt::ports::Advice(d, 2).split('\n');
        const QStringList en = c.lines.join('\n').replace("%D", device).split('\n');
        EXPECT_EQ(zh.size(), en.size()) << c.what;
        EXPECT_EQ(zh.filter(QRegularExpression("^    ")), en.filter(QRegularExpression("^    ")))
            << c.what;
        EXPECT_TRUE(zh.join('\n').contains(device)) << c.what;
    }
    QDir::setCurrent(oldDir);
}
#endif

#ifdef Q_OS_UNIX
// A pseudo-terminal whose master this test holds, as a radio's far end would.
struct Pty {
    int master = -1;
    QString path;
    Pty() {
        // Close-on-exec: a process the test starts must not hold the far end too.
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            path = QString::fromLocal8Bit(::ptsname(master));
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
};

// Two links to one device: the first open holds it, the second is refused until the first
// closes, and both name the device itself.
TEST(PortLock, TwoLinksToOnePtyCannotBothOpenIt) {
    Pty pty;
    ASSERT_FALSE(pty.path.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(pty.path, dir.filePath("by-id-link")));
    ASSERT_TRUE(QFile::link(pty.path, dir.filePath("ttyUSB0")));
    ListOf none;
    SerialLinkPort first(&none), second(&none);
    ASSERT_TRUE(first.open(0, dir.filePath("by-id-link")));
    EXPECT_FALSE(second.open(0, dir.filePath("ttyUSB0")));
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(first.lastDevice(), pty.path);
    EXPECT_EQ(second.lastDevice(), pty.path);
    first.close();
    EXPECT_TRUE(second.open(0, dir.filePath("ttyUSB0")));
}

// A device another process has open is not opened, and the doctor names that process; /dev/null
// (which every process has open), a plain file or a folder is no serial device, not one in use.
TEST(PortLock, DeviceHeldByAnotherProcessIsRefusedAndItsHolderNamed) {
    Pty pty;
    ASSERT_FALSE(pty.path.isEmpty());
    QProcess holder;
    holder.start("/bin/sh",
                 {"-c", QStringLiteral("exec 3<>%1; echo ready; exec sleep 30").arg(pty.path)});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ListOf none;
    SerialLinkPort port(&none);
    EXPECT_FALSE(port.open(0, pty.path));
    AppState app;
    app.LangIndex = 1;
    EXPECT_EQ(
        ExplainPortFailure(app, port.lastDevice()),
        QStringLiteral("%1 is in use by sleep (process %2). Close that program and try again.")
            .arg(pty.path)
            .arg(holder.processId()));
    holder.kill();
    holder.waitForFinished();
    EXPECT_TRUE(port.open(0, pty.path));
    port.close();

    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    for (const QString& notPort : {QStringLiteral("/dev/null"), folder + "/plain", folder}) {
        EXPECT_FALSE(port.open(0, notPort));
        EXPECT_EQ(ExplainPortFailure(app, port.lastDevice()),
                  notPort + " is not a serial device: choose the port of the programming cable.");
    }
}
#endif

}  // namespace
}  // namespace zelt::test
