// The port doctor: when a serial port cannot be opened, finds out why from facts about the
// system (the device's owner and mode, the processes that hold it, the devices present) so the
// user can be told what to do. The facts come through an interface: tests give fixed ones.
//
//   the device does not exist            -> Missing     (and the serial devices present now)
//   a file, a folder, a non-tty device   -> NotSerial
//   this user may not read and write it  -> Permission  (the device's group, whether that group
//                                                        may read and write it, the udev rule)
//   otherwise                            -> Busy        (and the process holding it, if found)
//
// On Linux two programs that take USB serial devices on their own are named besides: the
// braille display service (brltty) only when it holds the device or started just now while
// the device vanished, with its service unit found on this system; ModemManager when it runs
// and the device sits on a USB serial bridge.
#pragma once

#include "link/serialport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelt {

// What the system says about one device file.
struct DeviceFacts {
    bool exists = false;
    bool accessible = false;      // the current user may open it for reading and writing
    QString group;                // the name of the group that owns it (empty: unknown)
    bool serial = true;           // a terminal device: no file, folder or other device
    bool groupReadWrite = false;  // the owning group may read and write it
};

struct ProcessFacts {
    qint64 pid = 0;
    QString name;  // the short process name (Linux: /proc/PID/comm)
};

class SystemFacts {
  public:
    virtual ~SystemFacts() = default;
    virtual DeviceFacts device(const QString& path) const = 0;
    // The login name of the user running the program.
    virtual QString userName() const = 0;
    // The processes running now.
    virtual QList<ProcessFacts> processes() const = 0;
    // The process named in the device's lock file (e.g. /var/lock/LCK..ttyUSB0), if any.
    virtual std::optional<qint64> lockFilePid(const QString& path) const = 0;
    // The processes other than this one with the device open.
    virtual QList<qint64> pidsWithOpen(const QString& path) const = 0;
    // The serial devices present now, as the port list shows them.
    virtual QStringList presentDevices() const = 0;
    // Whether the device sits on a USB serial bridge.
    virtual bool isUsbSerial(const QString& path) const = 0;
    // How long the process has run, in seconds; -1 when unknown.
    virtual qint64 runningSeconds(qint64 pid) const = 0;
    // Whether the system has the service unit (e.g. "brltty-udev.service") installed.
    virtual bool hasServiceUnit(const QString& unit) const = 0;
    // The path of this program's udev rule for cables where udev reads it; empty when absent.
    virtual QString cableRule() const = 0;
};

// The folders serial lock files are kept in (those of the serial port library first).
QStringList DefaultLockDirs();

// The real system: stat(), /proc, the lock-file folders and the platform's port list. On
// Windows, where a COM port has no device file, a port exists when the port list holds it.
class HostSystemFacts : public SystemFacts {
  public:
    // procRoot and lockDirs are where /proc and the lock files live, lister gives the port list
    // (default: the platform's); tests point them elsewhere.
    explicit HostSystemFacts(QString procRoot = QStringLiteral("/proc"),
                             QStringList lockDirs = DefaultLockDirs(),
                             QString sysRoot = QStringLiteral("/sys"),
                             const PortLister* lister = nullptr);
    DeviceFacts device(const QString& path) const override;
    QString userName() const override;
    QList<ProcessFacts> processes() const override;
    std::optional<qint64> lockFilePid(const QString& path) const override;
    QList<qint64> pidsWithOpen(const QString& path) const override;
    QStringList presentDevices() const override;
    bool isUsbSerial(const QString& path) const override;
    qint64 runningSeconds(qint64 pid) const override;
    bool hasServiceUnit(const QString& unit) const override;
    QString cableRule() const override;

  private:
    QString processName(qint64 pid) const;
    bool isTerminal(quint32 major, quint32 minor) const;
    bool servesPty(const QString& fdDir, const QString& ptyIndex) const;
    QString procRoot_;
    QStringList lockDirs_;
    QString sysRoot_;
    SystemPortLister systemLister_;
    const PortLister* lister_;
};

enum class PortTrouble { Unknown, Missing, NotSerial, Permission, Busy };

// What the braille display service did to the device.
enum class BrlttyClaim { None, Holds, JustTook };

// The name of this program's udev rule for cables.
inline constexpr char kCableRuleName[] = "70-zelt-cable.rules";
// brltty's service units, the one udev starts for a new device first.
inline constexpr const char* kBrlttyUnits[] = {"brltty-udev.service", "brltty-device@.service",
                                               "brltty.service"};
// A brltty that started this many seconds before the device was found missing took it.
inline constexpr qint64 kJustStartedSeconds = 120;

struct PortDiagnosis {
    PortTrouble trouble = PortTrouble::Unknown;
    QString device;               // the device that was tried, e.g. "/dev/ttyUSB0"
    QString group;                // Permission: the group owning the device
    bool groupReadWrite = false;  //             whether that group may read and write it
    QString user;                 //             the user who may not open it
    QString rule;                 //             the installed cable rule, empty when absent
    bool usb = false;             // the device sits (or sat) on a USB serial bridge
    QString holderName;           // Busy: the holding process, when found
    qint64 holderPid = 0;         //       and its id (0: not found)
    QStringList present;          // Missing: the serial devices present now
    BrlttyClaim brltty = BrlttyClaim::None;
    QString brlttyUnit;         // brltty's service unit installed here, empty when none
    bool modemManager = false;  // ModemManager runs and the device is USB serial
};

// Why device could not be opened.
PortDiagnosis DiagnosePort(const QString& device, const SystemFacts& facts);

// The process holding device, found through its lock file or else the open descriptors;
// nullopt when none is found.
std::optional<ProcessFacts> PortHolder(const QString& device, const SystemFacts& facts);

}  // namespace zelt
