#include "link/serialport.h"

#include "link/portdoctor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#endif

namespace zelt {

namespace {

struct DeviceFamily {
    const char* prefix;
    int firstNumber;
};

// Device families with their own number ranges; each holds indexes 0..kFamilySize-1.
constexpr DeviceFamily kFamilies[] = {
    {"ttyS", 1}, {"ttyUSB", 101}, {"ttyACM", 201}, {"ttyAMA", 301}};
constexpr int kFamilySize = 100;
constexpr int kHashedFirst = 1000;
constexpr int kHashedRange = 9000;

quint32 fnv1a(const QByteArray& bytes) {
    quint32 h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// "COM<n>" with n >= 1, else 0.
int windowsComNumber(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^COM([0-9]{1,5})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(name);
    if (!m.hasMatch()) return 0;
    const int n = m.captured(1).toInt();
    return (n >= 1 && n <= kMaxPortNumber) ? n : 0;
}

}  // namespace

int PortNumberForDevice(const QString& portName) {
    if (portName.isEmpty()) return 0;
    if (const int n = windowsComNumber(portName)) return n;
    for (const DeviceFamily& f : kFamilies) {
        const QString prefix = QLatin1String(f.prefix);
        if (!portName.startsWith(prefix)) continue;
        const QString rest = portName.mid(prefix.size());
        bool ok = false;
        const int k = rest.toInt(&ok);
        // Digits only: "ttyS01" or "ttyS+1" are not the k-th device of the family.
        if (ok && !rest.isEmpty() && rest == QString::number(k) && k >= 0 && k < kFamilySize)
            return f.firstNumber + k;
    }
    return kHashedFirst + int(fnv1a(portName.toUtf8()) % kHashedRange);
}

QString PortEntryText(const QString& portName) {
    const int n = PortNumberForDevice(portName);
    const QString com = QStringLiteral("COM") + QString::number(n);
    if (windowsComNumber(portName)) return com;
    return com + QStringLiteral(" (") + portName + QLatin1Char(')');
}

SerialPortEntry MakePortEntry(const QString& portName, const QString& systemLocation) {
    SerialPortEntry e;
    e.number = PortNumberForDevice(portName);
    e.portName = portName;
    e.systemLocation = systemLocation;
    e.text = PortEntryText(portName);
    return e;
}

namespace {

struct KnownBridge {
    quint16 vendorId;
    quint16 productId;
    const char* chip;
};

// The USB serial bridges programming cables are built on.
constexpr KnownBridge kBridges[] = {
    {0x1a86, 0x7523, "CH340"},    {0x1a86, 0x7522, "CH340"},    {0x1a86, 0x5523, "CH341"},
    {0x1a86, 0x55d3, "CH343"},    {0x1a86, 0x55d4, "CH9102"},   {0x067b, 0x2303, "PL2303"},
    {0x067b, 0x23a3, "PL2303GC"}, {0x067b, 0x23b3, "PL2303GB"}, {0x067b, 0x23c3, "PL2303GT"},
    {0x067b, 0x23d3, "PL2303GL"}, {0x067b, 0x23e3, "PL2303GE"}, {0x067b, 0x23f3, "PL2303GS"},
    {0x10c4, 0xea60, "CP210x"},   {0x10c4, 0xea70, "CP2105"},   {0x10c4, 0xea71, "CP2108"},
    {0x0403, 0x6001, "FT232R"},   {0x0403, 0x6010, "FT2232"},   {0x0403, 0x6011, "FT4232H"},
    {0x0403, 0x6014, "FT232H"},   {0x0403, 0x6015, "FT-X"},
};

QString hex4(quint16 v) {
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0'));
}

}  // namespace

QString UsbDescription(quint16 vendorId, quint16 productId, const QString& platformText) {
    const QString ids = hex4(vendorId) + QLatin1Char(':') + hex4(productId);
    for (const KnownBridge& b : kBridges)
        if (b.vendorId == vendorId && b.productId == productId)
            return QStringLiteral("USB serial %1 (%2)").arg(QLatin1String(b.chip), ids);
    const QString text = platformText.trimmed();
    return text.isEmpty() ? QStringLiteral("USB serial (%1)").arg(ids)
                          : QStringLiteral("%1 (%2)").arg(text, ids);
}

bool HasUart(const QString& sysRoot, const QString& portName) {
    static const QRegularExpression legacy(QStringLiteral("^ttyS[0-9]+$"));
    if (!legacy.match(portName).hasMatch()) return true;
    const QString dir = sysRoot + QStringLiteral("/class/tty/") + portName;
    if (!QFileInfo::exists(dir + QStringLiteral("/device/driver"))) return false;
    QFile type(dir + QStringLiteral("/type"));
    // No type to read: the driver alone decides.
    if (!type.open(QIODevice::ReadOnly)) return true;
    return type.readAll().trimmed() != "0";
}

QString SerialByIdName(const QString& devRoot, const QString& systemLocation) {
    if (systemLocation.isEmpty()) return QString();
    const QString target = QFileInfo(systemLocation).canonicalFilePath();
    if (target.isEmpty()) return QString();
    const QDir byId(devRoot + QStringLiteral("/serial/by-id"));
    for (const QFileInfo& link :
         byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (link.canonicalFilePath() == target) return link.fileName();
    return QString();
}

SystemPortLister::SystemPortLister(QString sysRoot, QString devRoot)
    : sysRoot_(std::move(sysRoot)), devRoot_(std::move(devRoot)) {}

QList<SerialPortEntry> SystemPortLister::ports() const {
    QList<SerialPortEntry> out;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        SerialPortEntry e = MakePortEntry(info.portName(), info.systemLocation());
        e.usb = info.hasVendorIdentifier() && info.hasProductIdentifier();
        if (e.usb) {
            e.description = UsbDescription(info.vendorIdentifier(), info.productIdentifier(),
                                           info.description());
        } else if (!info.description().trimmed().isEmpty()) {
            e.description = info.description().trimmed();
        }
#ifdef Q_OS_LINUX
        e.noUart = !HasUart(sysRoot_, info.portName());
        e.stableId = SerialByIdName(devRoot_, info.systemLocation());
#endif
        if (e.stableId.isEmpty() && e.usb) {
            e.stableId = info.serialNumber().trimmed();
            if (e.stableId.isEmpty())
                e.stableId = hex4(info.vendorIdentifier()) + QLatin1Char(':') +
                             hex4(info.productIdentifier()) + QLatin1Char('@') +
                             info.systemLocation();
        }
        if (!e.description.isEmpty()) e.text += QStringLiteral(" — ") + e.description;
        out.append(e);
    }
    return out;
}

QList<SerialPortEntry> UsablePorts(const QList<SerialPortEntry>& ports, int keepNumber) {
    QList<SerialPortEntry> usb, other;
    for (const SerialPortEntry& e : ports) {
        if (e.noUart && e.number != keepNumber) continue;
        (e.usb ? usb : other).append(e);
    }
    return usb + other;
}

std::optional<SerialPortEntry> PortWithIdentity(const QString& id, const PortLister& lister) {
    if (id.isEmpty()) return std::nullopt;
    for (const SerialPortEntry& e : lister.ports())
        if (e.stableId == id) return e;
    return std::nullopt;
}

QString DeviceForPortNumber(int number, const PortLister& lister) {
    if (number <= 0) return QString();
    const auto entries = lister.ports();
    for (const SerialPortEntry& e : entries)
        if (e.number == number) return e.systemLocation.isEmpty() ? e.portName : e.systemLocation;
#ifdef Q_OS_WIN
    return QStringLiteral("COM") + QString::number(number);
#else
    for (const DeviceFamily& f : kFamilies)
        if (number >= f.firstNumber && number < f.firstNumber + kFamilySize)
            return QStringLiteral("/dev/") + QLatin1String(f.prefix) +
                   QString::number(number - f.firstNumber);
    return QString();
#endif
}

QString ResolvePortDevice(const QString& given, const PortLister* lister) {
    if (given.isEmpty()) return QString();
#ifdef Q_OS_WIN
    Q_UNUSED(lister);
    const QString prefix = QStringLiteral("\\\\.\\");
    return given.startsWith(prefix) ? given.mid(prefix.size()) : given;
#else
    const QDir dev(QStringLiteral("/dev"));
    QString path;
    if (given.startsWith(QLatin1Char('/'))) {
        path = given;
    } else if (given.startsWith(QLatin1String("./")) || given.startsWith(QLatin1String("../"))) {
        path = QDir::current().absoluteFilePath(given);
    } else if (const int n = windowsComNumber(given); n > 0 && !dev.exists(given)) {
        const SystemPortLister system;
        path = DeviceForPortNumber(n, lister ? *lister : system);
        if (path.isEmpty()) path = dev.filePath(given);
    } else if (!dev.exists(given) && QFileInfo::exists(given)) {
        path = QDir::current().absoluteFilePath(given);
    } else {
        path = dev.filePath(given);
    }
    path = QDir::cleanPath(path);
    const QString target = QFileInfo(path).canonicalFilePath();
    return target.isEmpty() ? path : target;
#endif
}

SerialLinkPort::SerialLinkPort(const PortLister* lister, const SystemFacts* facts)
    : lister_(lister ? lister : &systemLister_), facts_(facts) {
    QObject::connect(&serial_, &QSerialPort::readyRead, &serial_, [this] { checkThreshold(); });
    QObject::connect(&serial_, &QSerialPort::errorOccurred, &serial_,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

SerialLinkPort::~SerialLinkPort() {
    setReceiveHandler({});
    serial_.close();
}

bool SerialLinkPort::mayOpen(const QString& device) {
#ifdef Q_OS_UNIX
    if (!facts_) {
        systemFacts_ = std::make_unique<HostSystemFacts>(QStringLiteral("/proc"), DefaultLockDirs(),
                                                         QStringLiteral("/sys"), lister_);
        facts_ = systemFacts_.get();
    }
    const DeviceFacts d = facts_->device(device);
    // A file, a folder or /dev/null is never opened as a port; a device another process uses
    // is left to it, whatever name that process opened it by.
    if (d.exists && !d.serial) return false;
    if (d.exists && PortHolder(device, *facts_)) return false;
#else
    Q_UNUSED(device);
#endif
    return true;
}

bool SerialLinkPort::open(int portNumber, const QString& devicePath) {
    close();
    const QString device = ResolvePortDevice(
        devicePath.isEmpty() ? DeviceForPortNumber(portNumber, *lister_) : devicePath, lister_);
    lastDevice_ = device;
    if (device.isEmpty() || !mayOpen(device)) return false;
    serial_.setPortName(device);
    serial_.setBaudRate(QSerialPort::Baud9600);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setStopBits(QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    serial_.setReadBufferSize(0);  // every read takes everything that is waiting
    threshold_ = 1;
    if (!serial_.open(QIODevice::ReadWrite)) return false;
#ifdef Q_OS_UNIX
    // The lock file is named after the device's path; the flock is on the device itself, so a
    // program that opens it under another name (and takes one too) is kept out as well.
    if (::flock(int(serial_.handle()), LOCK_EX | LOCK_NB) != 0) {
        serial_.close();
        return false;
    }
#endif
    // Bytes that arrived while the port was closed belong to nobody.
    serial_.clear();
    return true;
}

void SerialLinkPort::close() {
    if (serial_.isOpen()) serial_.close();
}

bool SerialLinkPort::isOpen() const {
    return serial_.isOpen();
}

void SerialLinkPort::SetReceiveThreshold(int count) {
    threshold_ = std::max(1, count);
    // Bytes already in the port's buffer get no readyRead of their own: check them once the
    // caller returns. Bytes still in the system's buffer announce themselves, so nothing is
    // queued for them (a queued event per frame would delay every exchange).
    if (!recheckQueued_ && serial_.isOpen() && serial_.bytesAvailable() >= threshold_) {
        recheckQueued_ = true;
        QTimer::singleShot(0, &serial_, [this] {
            recheckQueued_ = false;
            checkThreshold();
        });
    }
}

void SerialLinkPort::ClearBuffers() {
    if (serial_.isOpen()) serial_.clear();
}

void SerialLinkPort::WriteBytes(const QByteArray& bytes) {
    if (!serial_.isOpen()) return;
    serial_.write(bytes);
    // Hand the frame to the system now rather than on the next pass of the event loop, so
    // the radio's reply is not delayed by whatever else the loop has queued.
    serial_.flush();
}

QByteArray SerialLinkPort::ReadAllBytes() {
    return serial_.isOpen() ? serial_.readAll() : QByteArray();
}

void SerialLinkPort::checkThreshold() {
    // One notification per threshold reached; a handler that sends the next frame from inside
    // the notification must not be notified again from within itself.
    if (inNotification_) return;
    inNotification_ = true;
    while (serial_.isOpen() && serial_.bytesAvailable() >= threshold_) {
        const qint64 before = serial_.bytesAvailable();
        notifyReceive();
        // A handler that read nothing would be notified forever; bytes that came in after a
        // partial read are checked again.
        if (!serial_.isOpen() || serial_.bytesAvailable() >= before) break;
    }
    inNotification_ = false;
}

void SerialLinkPort::onError(QSerialPort::SerialPortError error) {
    // The device went away or cannot be read: without closing, the error repeats in a tight
    // loop. The operation's reply timer then decides what happens.
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) close();
}

}  // namespace zelt
