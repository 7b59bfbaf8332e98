// The port doctor's answers from fixed system facts and from a scratch /proc, /sys and /dev; the
// port list's filtering, order and printout; the packaged udev rule; and a real pseudo-terminal
// that an ordinary user may not open.
#include "app/appstate.h"
#include "app/linkhost.h"
#include "app/port_texts.h"
#include "app/settings.h"
#include "link/portdoctor.h"
#include "link/serialport.h"
#include "test_cli_support.h"
#include "test_fake_facts.h"
#include "test_link_fakes.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <map>

using namespace zelt;
using namespace zelt::test;

namespace {

const QString kUsb0 = QStringLiteral("/dev/ttyUSB0");

// A port whose open fails on a known device, as a real one that cannot be opened does.
class FailingPort : public FakePort {
  public:
    QString device;
    QString lastDevice() const override { return device; }
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Each trouble gives its own answer, in both languages, through the open of a radio operation.
TEST(PortDoctor, TheFourAnswersAfterTheCannotOpenMessage) {
    struct Case {
        const char* what;
        std::function<void(FakeFacts&)> setUp;
        QStringList english;  // parts the English answer must hold
        QStringList chinese;
    };
    const QString perm = QStringLiteral("sudo usermod -aG uucp alice");
    const Case cases[] = {
        {"permission",
         [](FakeFacts& f) {
             f.devices[kUsb0] = {true, false, QStringLiteral("uucp"), true, true};
         },
         {kUsb0, "\"uucp\"", perm, "log in again"},
         {kUsb0, "“uucp”", perm, "重新登录"}},
        {"busy, holder in the lock file",
         [](FakeFacts& f) {
             f.devices[kUsb0] = {true, true, QStringLiteral("dialout")};
             f.locks[kUsb0] = 4242;
             f.procs = {{1, "systemd"}, {4242, "minicom"}};
         },
         {"minicom (process 4242)"},
         {"minicom（进程 4242）"}},
        {"busy, holder by its open descriptor",
         [](FakeFacts& f) {
             f.devices[kUsb0] = {true, true, QStringLiteral("dialout")};
             f.openBy[kUsb0] = {977};
             f.procs = {{977, "screen"}};
         },
         {"screen (process 977)"},
         {"screen（进程 977）"}},
        {"busy, holder unknown",
         [](FakeFacts& f) {
             f.devices[kUsb0] = {true, true, QStringLiteral("dialout")};
         },
         {"another program holds it"},
         {"另一个程序占用了它"}},
        {"missing",
         [](FakeFacts& f) {
             f.present = {"COM1 (ttyS0)", "COM102 (ttyUSB1) — USB serial CH340"};
         },
         {"not there", "unplugged", "COM102 (ttyUSB1) — USB serial CH340", "COM1 (ttyS0)"},
         {"不存在", "COM102 (ttyUSB1)"}},
        {"ModemManager on a USB serial bridge",
         [](FakeFacts& f) {
             f.devices[kUsb0] = {true, true, QStringLiteral("dialout")};
             f.procs = {{612, "ModemManager"}};
             f.usb = {kUsb0};
         },
#ifdef Q_OS_LINUX
         {"another program holds it", "ModemManager is running", "70-zelt-cable.rules"},
         {"ModemManager 正在运行", "70-zelt-cable.rules"}},
#else
         // Only Linux has programs that grab new serial devices: the busy answer alone.
         {"another program holds it"},
         {"另一个程序占用了它"}},
#endif
    };
    for (const Case& c : cases) {
        for (int lang : {1, 2}) {
            FakeFacts facts;
            c.setUp(facts);
            ScriptedPrompter prompter;
            AppState app;
            app.prompter = &prompter;
            app.LangIndex = lang;
            app.systemFacts = &facts;
            app.PortPath = kUsb0;
            FailingPort port;
            port.openOk = false;
            port.device = kUsb0;
            AppLinkHost host(app);
            EXPECT_FALSE(host.OpenPort(port));
            ASSERT_EQ(prompter.shown.size(), 1) << c.what;
            const QString text = prompter.shown[0].text;
            EXPECT_EQ(prompter.shown[0].id, Msg::CannotOpenPort);
            EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Error);
            EXPECT_TRUE(text.startsWith(MsgText(Msg::CannotOpenPort, lang) + "\n\n"))
                << text.toStdString();
            for (const QString& part : lang == 1 ? c.english : c.chinese)
                EXPECT_TRUE(text.contains(part)) << c.what << ": " << text.toStdString();
            // Never root, never loosening the device's mode.
            EXPECT_FALSE(text.contains("chmod")) << c.what;
            EXPECT_FALSE(text.contains(QRegularExpression("sudo (?!usermod)"))) << c.what;
#ifndef Q_OS_LINUX
            EXPECT_FALSE(text.contains("70-zelt-cable.rules")) << c.what;
#endif
        }
    }
}

#ifdef Q_OS_WIN
// Windows has no device file for a COM port: the port list tells whether it exists, under its
// name or its location, and one that exists but does not open is held by another program,
// which the system does not name.
TEST(PortDoctor, HostFactsOnWindowsFindThePortInThePortList) {
    class Listed : public PortLister {
      public:
        QList<SerialPortEntry> ports() const override {
            return {MakePortEntry(QStringLiteral("COM3"), QStringLiteral("\\\\.\\COM3"))};
        }
    } lister;
    const HostSystemFacts facts(QStringLiteral("/proc"), DefaultLockDirs(), QStringLiteral("/sys"),
                                &lister);
    for (const char* name : {"COM3", "\\\\.\\COM3", "com3"}) {
        const DeviceFacts d = facts.device(QString::fromLatin1(name));
        EXPECT_TRUE(d.exists && d.accessible) << name;
    }
    const PortDiagnosis held = DiagnosePort(QStringLiteral("\\\\.\\COM3"), facts);
    EXPECT_EQ(held.trouble, PortTrouble::Busy);
    EXPECT_EQ(held.holderPid, 0);
    const PortDiagnosis missing = DiagnosePort(QStringLiteral("\\\\.\\COM9"), facts);
    EXPECT_EQ(missing.trouble, PortTrouble::Missing);
    EXPECT_EQ(missing.present, QStringList{QStringLiteral("COM3")});
    EXPECT_FALSE(facts.device(QStringLiteral("COM31")).exists);
}
#else
// The real facts read from a scratch /proc and lock folder: the lock file first, then the open
// descriptors, and this process never counts as the holder.
TEST(PortDoctor, HostFactsFindTheHolderInLockFilesAndOpenDescriptors) {
    QTemporaryDir dir;
    const QString proc = dir.filePath("proc"), lock = dir.filePath("lock");
    const QString device = dir.filePath("ttyUSB7");
    writeFile(device, "");
    writeFile(proc + "/4242/comm", "minicom\n");
    writeFile(proc + "/977/comm", "screen\n");
    QDir().mkpath(proc + "/977/fd");
    ASSERT_TRUE(QFile::link(device, proc + "/977/fd/3"));
    QDir().mkpath(lock);
    const HostSystemFacts facts(proc, {lock});

    auto holder = PortHolder(device, facts);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->pid, 977);
    EXPECT_EQ(holder->name, "screen");

    writeFile(lock + "/LCK..ttyUSB7", "      5151\n");  // stale: no such process
    EXPECT_EQ(PortHolder(device, facts)->pid, 977);
    writeFile(lock + "/LCK..ttyUSB7", "      4242 minicom root\n");
    holder = PortHolder(device, facts);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->pid, 4242);
    EXPECT_EQ(holder->name, "minicom");

    EXPECT_FALSE(PortHolder(dir.filePath("ttyUSB8"), facts).has_value());
    EXPECT_FALSE(facts.device(dir.filePath("ttyUSB8")).exists);
    const DeviceFacts d = facts.device(device);
    EXPECT_TRUE(d.exists);
    EXPECT_FALSE(d.group.isEmpty());
}
#endif

// Legacy ttyS entries count only with a UART behind them; USB devices come first; the saved
// port stays even without a UART.
TEST(PortList, UartCheckOrderAndTheSavedPort) {
    QTemporaryDir sys;
    const QString tty = sys.path() + "/class/tty/";
    writeFile(tty + "ttyS0/device/driver/bind", "");
    writeFile(tty + "ttyS0/type", "4\n");
    writeFile(tty + "ttyS1/device/driver/bind", "");
    writeFile(tty + "ttyS1/type", "0\n");
    writeFile(tty + "ttyS2/type", "4\n");  // no driver
    EXPECT_TRUE(HasUart(sys.path(), "ttyS0"));
    EXPECT_FALSE(HasUart(sys.path(), "ttyS1"));
    EXPECT_FALSE(HasUart(sys.path(), "ttyS2"));
    EXPECT_TRUE(HasUart(sys.path(), "ttyUSB0"));

    auto entry = [](const char* name, bool usb, bool noUart) {
        SerialPortEntry e = MakePortEntry(name, QStringLiteral("/dev/") + name);
        e.usb = usb;
        e.noUart = noUart;
        return e;
    };
    const QList<SerialPortEntry> raw = {entry("ttyS0", false, false), entry("ttyS1", false, true),
                                        entry("ttyUSB3", true, false),
                                        entry("ttyACM0", true, false), entry("ttyS2", false, true)};
    auto names = [](const QList<SerialPortEntry>& l) {
        QStringList n;
        for (const auto& e : l) n << e.portName;
        return n;
    };
    EXPECT_EQ(names(UsablePorts(raw, 0)), QStringList({"ttyUSB3", "ttyACM0", "ttyS0"}));
    EXPECT_EQ(names(UsablePorts(raw, 3)), QStringList({"ttyUSB3", "ttyACM0", "ttyS0", "ttyS2"}));
}

TEST(PortList, StableIdentityAndWhatTheDeviceIs) {
#ifndef Q_OS_WIN
    // udev's links in /dev/serial/by-id; Windows names a cable by its serial number instead.
    QTemporaryDir dev;
    writeFile(dev.filePath("ttyUSB1"), "");
    QDir().mkpath(dev.filePath("serial/by-id"));
    ASSERT_TRUE(QFile::link(dev.filePath("ttyUSB1"),
                            dev.filePath("serial/by-id/usb-1a86_USB_Serial-if00-port0")));
    EXPECT_EQ(SerialByIdName(dev.path(), dev.filePath("ttyUSB1")),
              "usb-1a86_USB_Serial-if00-port0");
    EXPECT_EQ(SerialByIdName(dev.path(), dev.filePath("ttyUSB2")), QString());
#endif

    EXPECT_EQ(UsbDescription(0x1a86, 0x7523, "USB Serial"), "USB serial CH340 (1a86:7523)");
    EXPECT_EQ(UsbDescription(0x0403, 0x6015, QString()), "USB serial FT-X (0403:6015)");
    EXPECT_EQ(UsbDescription(0x1234, 0xabcd, "Gadget"), "Gadget (1234:abcd)");

    // The saved cable is found under whatever number it has now.
    class Listed : public PortLister {
      public:
        QList<SerialPortEntry> list;
        QList<SerialPortEntry> ports() const override { return list; }
    } lister;
    SerialPortEntry moved = MakePortEntry("ttyUSB1", "/dev/ttyUSB1");
    moved.stableId = "usb-1a86_USB_Serial-if00-port0";
    lister.list = {MakePortEntry("ttyS0", "/dev/ttyS0"), moved};
    ASSERT_TRUE(PortWithIdentity("usb-1a86_USB_Serial-if00-port0", lister).has_value());
    EXPECT_EQ(PortWithIdentity("usb-1a86_USB_Serial-if00-port0", lister)->number, 102);
    EXPECT_FALSE(PortWithIdentity("usb-other", lister).has_value());
    EXPECT_FALSE(PortWithIdentity(QString(), lister).has_value());

    ScriptedPrompter prompter;
    AppState app;
    app.prompter = &prompter;
    app.ComPort = 101;
    app.PortStableId = moved.stableId;
    app.portLister = &lister;
    FakePort port;
    AppLinkHost host(app);
    EXPECT_TRUE(host.OpenPort(port));
    EXPECT_EQ(port.lastPath, "/dev/ttyUSB1");
    EXPECT_EQ(app.ComPort, 102);
    EXPECT_EQ(PortStatusText(app), "COM102");
    app.PortPath = "/dev/pts/7";
    EXPECT_EQ(PortStatusText(app), "COM /dev/pts/7");
}

TEST(PortList, PrintedUnderAHeaderWithWhoHoldsEachPort) {
    SerialPortEntry usb = MakePortEntry("ttyUSB0", "/dev/ttyUSB0");
    usb.stableId = "usb-1a86_USB_Serial-if00-port0";
    usb.description = "USB serial CH340 (1a86:7523)";
    usb.text += " — " + usb.description;
    const SerialPortEntry s0 = MakePortEntry("ttyS0", "/dev/ttyS0");
    const SerialPortEntry s1 = MakePortEntry("ttyS1", "/dev/ttyS1");
    const QString text = txt::ports::PortList(
        {usb, s0, s1},
        [](const SerialPortEntry& e) -> std::optional<ProcessFacts> {
            if (e.portName == "ttyUSB0") return ProcessFacts{4242, "minicom"};
            if (e.portName == "ttyS1") return ProcessFacts{77, QString()};
            return std::nullopt;
        },
        1);
    EXPECT_EQ(text,
              "Port              Device        Identity                        Description        "
              "           State\n"
              "COM101 (ttyUSB0)  /dev/ttyUSB0  usb-1a86_USB_Serial-if00-port0  USB serial CH340 "
              "(1a86:7523)  in use by minicom (4242)\n"
              "COM1 (ttyS0)      /dev/ttyS0    -                               -                 "
              "            free\n"
              "COM2 (ttyS1)      /dev/ttyS1    -                               -                 "
              "            in use by process 77\n");
    EXPECT_EQ(txt::ports::PortList({}, {}, 1), "No serial ports found.\n");

    // The tool on this machine: the header and a line per port, or that there is none.
    const CliResult r = RunCli({"ports"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    if (lines[0] == "No serial ports found.") return;
    EXPECT_TRUE(lines[0].startsWith("Port  ")) << lines[0].toStdString();
    for (const QString& line : lines.mid(1)) {
        EXPECT_TRUE(line.startsWith("COM")) << line.toStdString();
        EXPECT_TRUE(line.endsWith("free") || line.contains(" in use by ")) << line.toStdString();
    }
}

// Every programming cable's bridge gets uaccess and is kept from ModemManager, on its tty.
TEST(UdevRule, TagsEveryCableBridge) {
    QFile f(QStringLiteral(ZELT_SOURCE_DIR "/packaging/70-zelt-cable.rules"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList rules;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith('#') && line.contains("idVendor")) rules << line;
    }
    // CH34x, PL2303 and its G series, CP210x, FTDI: the chips in the kernel's serial drivers.
    const char* const ids[][2] = {
        {"1a86", "7523"}, {"1a86", "7522"}, {"1a86", "5523"}, {"1a86", "55d3"}, {"1a86", "55d4"},
        {"067b", "2303"}, {"067b", "23a3"}, {"067b", "23b3"}, {"067b", "23c3"}, {"067b", "23d3"},
        {"067b", "23e3"}, {"067b", "23f3"}, {"10c4", "ea60"}, {"10c4", "ea70"}, {"10c4", "ea71"},
        {"0403", "6001"}, {"0403", "6010"}, {"0403", "6011"}, {"0403", "6014"}, {"0403", "6015"}};
    EXPECT_EQ(rules.size(), int(std::size(ids)));
    for (const auto& id : ids) {
        const QString match =
            QStringLiteral("ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\"").arg(id[0], id[1]);
        const QStringList hit = rules.filter(match);
        ASSERT_EQ(hit.size(), 1) << id[0] << ":" << id[1];
        const QString& rule = hit[0];
        EXPECT_TRUE(rule.startsWith("SUBSYSTEM==\"tty\"")) << rule.toStdString();
        EXPECT_TRUE(rule.contains("TAG+=\"uaccess\"")) << rule.toStdString();
        EXPECT_TRUE(rule.contains("ENV{ID_MM_DEVICE_IGNORE}=\"1\"")) << rule.toStdString();
        EXPECT_FALSE(rule.contains("MODE")) << rule.toStdString();
        EXPECT_FALSE(rule.contains("GROUP")) << rule.toStdString();
        // Matched by the chip only: no device name catches every ttyACM or ttyUSB.
        EXPECT_FALSE(rule.contains("KERNEL")) << rule.toStdString();
        // The port list names the chip too.
        const QString description = UsbDescription(QString(id[0]).toUShort(nullptr, 16),
                                                   QString(id[1]).toUShort(nullptr, 16), {});
        EXPECT_FALSE(description.startsWith("USB serial (")) << description.toStdString();
    }
}

#ifdef Q_OS_UNIX
// A real pseudo-terminal the user "nobody" may not open: the tool names the device's group and
// the command that adds the user to it, and no such command when the group may only write.
TEST(PortDoctor, RealDeviceWithoutPermissionNamesItsGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the device to another user";
    const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
    if (runuser.isEmpty()) GTEST_SKIP() << "runuser missing";
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody";
    // A group nobody is not in, and not the one serial devices usually have, so the answer must
    // come from the device itself.
    const struct group* grp = nullptr;
    for (const char* name : {"games", "video", "audio", "users", "plugdev"}) {
        const struct group* g = ::getgrnam(name);
        if (!g || g->gr_gid == nobody->pw_gid) continue;
        bool member = false;
        for (char** m = g->gr_mem; *m; ++m) member = member || QByteArray(*m) == "nobody";
        if (!member) {
            grp = g;
            break;
        }
    }
    if (!grp) GTEST_SKIP() << "no scratch group";
    const QString group = QString::fromLocal8Bit(grp->gr_name);

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QByteArray slave = ::ptsname(master);
    ASSERT_EQ(::chown(slave.constData(), 0, grp->gr_gid), 0);
    ASSERT_EQ(::chmod(slave.constData(), 0660), 0);

    // The tool and its installation copied where the other user can reach them: the build tree
    // may lie in a folder only its owner may enter.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir root(scratch.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("V100")) && root.mkpath(QStringLiteral("language")));
    const QDir built(InstallRootDir());
    for (const char* file : {"Version.ini", "language/mysetup.ini"})
        ASSERT_TRUE(
            QFile::copy(built.filePath(QLatin1String(file)), root.filePath(QLatin1String(file))));
    const QString tool = root.filePath(QStringLiteral("V100/zelt-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELT_CLI_PATH), tool));
    for (const QString& folder : {root.path(), root.filePath("V100"), root.filePath("language")})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(tool).constData(), 0755), 0);

    auto probeAsNobody = [&] {
        QProcess p;
        p.start(runuser,
                {"-u", "nobody", "--", tool, "probe", "--port", QString::fromLocal8Bit(slave)});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 1);
        return QString::fromLocal8Bit(p.readAllStandardError());
    };
    const QString err = probeAsNobody();
    EXPECT_TRUE(err.startsWith("Cannot Open Communication Port.")) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromLocal8Bit(slave))) << err.toStdString();
    EXPECT_TRUE(err.contains("\"" + group + "\"")) << err.toStdString();
    EXPECT_TRUE(err.contains("sudo usermod -aG " + group + " nobody")) << err.toStdString();
    EXPECT_TRUE(err.contains("log in again")) << err.toStdString();

    // A group that may only write (as a terminal's tty group may) is no group to join.
    ASSERT_EQ(::chmod(slave.constData(), 0620), 0);
    const QString writeOnly = probeAsNobody();
    ::close(master);
    EXPECT_FALSE(writeOnly.contains("usermod")) << writeOnly.toStdString();
    EXPECT_TRUE(writeOnly.contains("\"" + group + "\" may not both read and write it"))
        << writeOnly.toStdString();
    EXPECT_TRUE(writeOnly.contains("administrator")) << writeOnly.toStdString();
}
#endif

// The chosen port's identity is written beside its number and read back at the next start,
// and the start's rewrite of the settings file keeps it.
TEST(PortSetting, StableIdentityRoundTrip) {
    ScratchInstall inst;
    inst.writeFile(QStringLiteral("language/mysetup.ini"),
                   "[language]\nIsFirstRun=0\ncomPort=3\nHandshaking=0\nStopBit=1\n"
                   "CurrentLanguage=1\n");
    AppState app;
    app.programDir = inst.programDir();
    ASSERT_TRUE(WritePortSetting(app.settingsLocation(), 101, "usb-1a86_USB_Serial-if00-port0"));
    LoadSettings(app);
    EXPECT_EQ(app.ComPort, 101);
    EXPECT_EQ(app.PortStableId, "usb-1a86_USB_Serial-if00-port0");
    AppState again;
    again.programDir = inst.programDir();
    LoadSettings(again);
    EXPECT_EQ(again.PortStableId, "usb-1a86_USB_Serial-if00-port0");
}
