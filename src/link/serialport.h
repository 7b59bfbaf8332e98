// The link port on a real serial device, and the list of serial ports with their numbers.
//
// Port numbers: the user picks a port by number (1 = COM1). Windows names ports "COMn" and n is
// the number. Elsewhere each device gets a number derived from its name alone, so the same
// device keeps its number across runs and plug-ins:
//
//   device name        number
//   COM<n>             n
//   ttyS<k>            1 + k      (k = 0..99)
//   ttyUSB<k>          101 + k    (k = 0..99)
//   ttyACM<k>          201 + k    (k = 0..99)
//   ttyAMA<k>          301 + k    (k = 0..99)
//   anything else      1000 + (32-bit FNV-1a hash of the name) mod 9000
//
// and is listed as "COM<number> (<device name>)", e.g. "COM101 (ttyUSB0)", followed by what the
// device is when the platform says ("COM101 (ttyUSB0) — USB serial CH340 (1a86:7523)").
//
// A port also has a stable identity, the same whatever number the system gives the device next
// time: on Linux its name in /dev/serial/by-id, elsewhere its USB serial number, else its USB
// vendor, product and location.
#pragma once

#include "link/linkport.h"

#include <QList>
#include <QSerialPort>

#include <memory>
#include <optional>

namespace zelt {

class SystemFacts;

// The highest port number the numbering above gives ("COM32767"); 0 means none chosen.
constexpr int kMaxPortNumber = 32767;

struct SerialPortEntry {
    int number = 0;          // the port number, 1 = COM1
    QString portName;        // e.g. "ttyUSB0" or "COM3"
    QString systemLocation;  // e.g. "/dev/ttyUSB0" or "\\.\COM3"
    QString text;            // the list entry, e.g. "COM101 (ttyUSB0)" or "COM3"
    QString description;     // what the device is, e.g. "USB serial CH340 (1a86:7523)"
    QString stableId;        // e.g. "usb-1a86_USB_Serial-if00-port0"; empty when unknown
    bool usb = false;        // a USB device
    bool noUart = false;     // a legacy ttyS entry with no UART behind it
};

// The serial ports present on the machine, in the order the platform lists them.
class PortLister {
  public:
    virtual ~PortLister() = default;
    virtual QList<SerialPortEntry> ports() const = 0;
};

// The platform's list (QSerialPortInfo). Pseudo-terminals are never listed: use a device path.
// sysRoot and devRoot are where /sys and /dev live (tests point them at a scratch tree).
class SystemPortLister : public PortLister {
  public:
    explicit SystemPortLister(QString sysRoot = QStringLiteral("/sys"),
                              QString devRoot = QStringLiteral("/dev"));
    QList<SerialPortEntry> ports() const override;

  private:
    QString sysRoot_;
    QString devRoot_;
};

// The ports to offer: USB devices first (each group in the platform's order), without the
// legacy ttyS entries that have no UART unless it is port keepNumber.
QList<SerialPortEntry> UsablePorts(const QList<SerialPortEntry>& ports, int keepNumber);
// Whether the ttyS device has a UART: a driver bound in sysfs and a port type other than 0
// (unknown). Devices of other names always count as having one.
bool HasUart(const QString& sysRoot, const QString& portName);
// The /dev/serial/by-id name of a device, empty when it has none.
QString SerialByIdName(const QString& devRoot, const QString& systemLocation);
// What a USB serial bridge is, from its vendor and product ids: "USB serial CH340 (1a86:7523)".
QString UsbDescription(quint16 vendorId, quint16 productId, const QString& platformText);

// The number of a device by its name (see the table above); 0 for an empty name.
int PortNumberForDevice(const QString& portName);
// The list entry for a device: "COM<n>" for Windows names, "COM<n> (<name>)" otherwise.
QString PortEntryText(const QString& portName);
// A list entry for a device name.
SerialPortEntry MakePortEntry(const QString& portName, const QString& systemLocation);
// The device to open for a port number: the listed port with that number, else the device
// name the numbering gives back (ttyS/ttyUSB/ttyACM/ttyAMA ranges, or "COM<n>" on Windows);
// empty when there is none.
QString DeviceForPortNumber(int number, const PortLister& lister);
// The listed port with the stable identity id, if one is listed.
std::optional<SerialPortEntry> PortWithIdentity(const QString& id, const PortLister& lister);

// The device a name the user gave leads to, the one name the port, its lock, the port doctor
// and every message use:
//
//   given                          device
//   /dev/serial/by-id/usb-...      the device the link leads to, e.g. /dev/ttyUSB0
//   ./pyB, ../pyB, /tmp/pyB        that path from the current folder, links followed
//   ttyS0, pts/7                   /dev/ttyS0, /dev/pts/7 (a bare name is under /dev, unless
//                                  only the current folder holds it)
//   COM5 (not Windows)             the device the port numbering gives (COM101 -> /dev/ttyUSB0)
//   COM5, \\.\COM5 (Windows)     COM5
//
// A name that leads nowhere keeps its full path ("/dev/ttyUSB9"); empty stays empty. lister
// resolves COM names (null: the system's list).
QString ResolvePortDevice(const QString& given, const PortLister* lister = nullptr);

// The link port on QSerialPort. QSerialPort has no receive threshold: the notification is
// given once when at least the threshold is waiting, and checked again after every read.
//
// The port opens the device ResolvePortDevice names, so two links to one device share its lock
// file, and takes an exclusive flock() on it besides. It does not open a file that is no serial
// device, nor a device another process holds (PortHolder), which the port doctor then names.
class SerialLinkPort : public LinkPort {
  public:
    // lister resolves port numbers, facts tell what a device is and who holds it; null means
    // the system's. Both must outlive the port.
    explicit SerialLinkPort(const PortLister* lister = nullptr, const SystemFacts* facts = nullptr);
    ~SerialLinkPort() override;

    bool open(int portNumber, const QString& devicePath) override;
    void close() override;
    bool isOpen() const override;
    void SetReceiveThreshold(int count) override;
    void ClearBuffers() override;
    void WriteBytes(const QByteArray& bytes) override;
    QByteArray ReadAllBytes() override;

    QString lastDevice() const override { return lastDevice_; }
    // The last error text of the serial port, for diagnostics.
    QString errorString() const { return serial_.errorString(); }

  private:
    void checkThreshold();
    void onError(QSerialPort::SerialPortError error);

    bool mayOpen(const QString& device);

    QSerialPort serial_;
    SystemPortLister systemLister_;
    const PortLister* lister_;
    std::unique_ptr<SystemFacts> systemFacts_;
    const SystemFacts* facts_;
    QString lastDevice_;
    int threshold_ = 1;
    bool inNotification_ = false;
    bool recheckQueued_ = false;
};

}  // namespace zelt
