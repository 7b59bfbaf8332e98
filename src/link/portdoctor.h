// The port doctor: when a serial port cannot be opened, finds out why from facts about the
// system (the device's owner and mode, the processes that hold it, the devices present) so the
// user can be told what to do. The facts come through an interface: tests give fixed ones.
//
//   the device does not exist            -> Missing     (and the serial devices present now)
//   this user may not read and write it  -> Permission  (and the group that owns the device)
//   otherwise                            -> Busy        (and the process holding it, if found)
//
// On Linux a program that grabs new USB serial devices (ModemManager, brltty) is named
// besides, when one runs and the device sits on a USB serial bridge.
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
    bool accessible = false;  // the current user may open it for reading and writing
    QString group;            // the name of the group that owns it (empty: unknown)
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

  private:
    QString processName(qint64 pid) const;
    QString procRoot_;
    QStringList lockDirs_;
    QString sysRoot_;
    SystemPortLister systemLister_;
    const PortLister* lister_;
};

enum class PortTrouble { Unknown, Missing, Permission, Busy };

struct PortDiagnosis {
    PortTrouble trouble = PortTrouble::Unknown;
    QString device;        // the device that was tried, e.g. "/dev/ttyUSB0"
    QString group;         // Permission: the group owning the device
    QString user;          // Permission: the user to add to it
    QString holderName;    // Busy: the holding process, when found
    qint64 holderPid = 0;  //       and its id (0: not found)
    QStringList present;   // Missing: the serial devices present now
    QString grabber;       // a running ModemManager or brltty, when the device is USB serial
};

// Why device could not be opened.
PortDiagnosis DiagnosePort(const QString& device, const SystemFacts& facts);

// The process holding device, found through its lock file or else the open descriptors;
// nullopt when none is found.
std::optional<ProcessFacts> PortHolder(const QString& device, const SystemFacts& facts);

}  // namespace zelt
