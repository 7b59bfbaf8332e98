#include "link/serialport.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QTimer>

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

QList<SerialPortEntry> SystemPortLister::ports() const {
    QList<SerialPortEntry> out;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos)
        out.append(MakePortEntry(info.portName(), info.systemLocation()));
    return out;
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

SerialLinkPort::SerialLinkPort(const PortLister* lister)
    : lister_(lister ? lister : &systemLister_) {
    QObject::connect(&serial_, &QSerialPort::readyRead, &serial_, [this] { checkThreshold(); });
    QObject::connect(&serial_, &QSerialPort::errorOccurred, &serial_,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

SerialLinkPort::~SerialLinkPort() {
    setReceiveHandler({});
    serial_.close();
}

bool SerialLinkPort::open(int portNumber, const QString& devicePath) {
    close();
    const QString device =
        devicePath.isEmpty() ? DeviceForPortNumber(portNumber, *lister_) : devicePath;
    if (device.isEmpty()) return false;
    serial_.setPortName(device);
    serial_.setBaudRate(QSerialPort::Baud9600);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setStopBits(QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    serial_.setReadBufferSize(0);  // every read takes everything that is waiting
    threshold_ = 1;
    if (!serial_.open(QIODevice::ReadWrite)) return false;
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
