// One name for one device: what the user gave (a bare name, a path, a link, a COM name) leads
// to the device the port opens, and the port's lock belongs to that device, whatever name
// another opener used.
#include "app/appstate.h"
#include "app/port_texts.h"
#include "link/portdoctor.h"
#include "link/serialport.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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
