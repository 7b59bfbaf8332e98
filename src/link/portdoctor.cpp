#include "link/portdoctor.h"

#include "link/serialport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelt {

namespace {

// Programs known to open new USB serial devices on their own.
const char* const kGrabbers[] = {"ModemManager", "brltty"};

QString readSmallFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLocal8Bit(f.read(256)).trimmed();
}

QString canonical(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

}  // namespace

QStringList DefaultLockDirs() {
    return {QStringLiteral("/var/lock"),        QStringLiteral("/etc/locks"),
            QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
            QStringLiteral("/run/lock"),        QDir::tempPath()};
}

HostSystemFacts::HostSystemFacts(QString procRoot, QStringList lockDirs, QString sysRoot,
                                 const PortLister* lister)
    : procRoot_(std::move(procRoot)),
      lockDirs_(std::move(lockDirs)),
      sysRoot_(sysRoot),
      systemLister_(std::move(sysRoot)),
      lister_(lister ? lister : &systemLister_) {}

DeviceFacts HostSystemFacts::device(const QString& path) const {
    DeviceFacts d;
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) return d;
    d.exists = true;
    d.accessible = ::access(native.constData(), R_OK | W_OK) == 0;
    if (const struct group* g = ::getgrgid(st.st_gid))
        d.group = QString::fromLocal8Bit(g->gr_name);
    else
        d.group = QString::number(st.st_gid);
#else
    // A COM port is listed under its name ("COM3") and its location ("\\.\COM3"). Nothing
    // keeps a user from a port that exists: one that does not open is held by a program.
    for (const SerialPortEntry& e : lister_->ports()) {
        if (path.compare(e.portName, Qt::CaseInsensitive) == 0 ||
            path.compare(e.systemLocation, Qt::CaseInsensitive) == 0) {
            d.exists = true;
            break;
        }
    }
    d.accessible = d.exists;
#endif
    return d;
}

QString HostSystemFacts::userName() const {
#ifdef Q_OS_UNIX
    if (const struct passwd* pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

QString HostSystemFacts::processName(qint64 pid) const {
    return readSmallFile(procRoot_ + QLatin1Char('/') + QString::number(pid) +
                         QStringLiteral("/comm"));
}

QList<ProcessFacts> HostSystemFacts::processes() const {
    QList<ProcessFacts> out;
    const QStringList dirs = QDir(procRoot_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : dirs) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok) continue;
        out.append({pid, processName(pid)});
    }
    return out;
}

std::optional<qint64> HostSystemFacts::lockFilePid(const QString& path) const {
    // "LCK..ttyUSB0"; a device below a folder of /dev gets "_" for its "/" ("LCK..pts_3").
    QString name = canonical(path);
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    else
        name = QFileInfo(name).fileName();
    const QString lockName =
        QStringLiteral("LCK..") + name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const QString& dir : lockDirs_) {
        QFile f(dir + QLatin1Char('/') + lockName);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.read(64);
        bool ok = false;
        // Lock files start with the pid as text ("      1234\n", "      1234 minicom root\n", or
        // the pid, the program and the host on three lines); very old ones hold a binary int.
        static const QRegularExpression leadingPid(QStringLiteral("^\\s*([0-9]+)\\b"));
        const auto m = leadingPid.match(QString::fromLatin1(bytes));
        qint64 pid = m.hasMatch() ? m.captured(1).toLongLong(&ok) : 0;
        if (!ok && bytes.size() == 4) {
            qint32 raw = 0;
            std::memcpy(&raw, bytes.constData(), 4);
            pid = raw;
            ok = true;
        }
        if (ok && pid > 0) return pid;
    }
    return std::nullopt;
}

QList<qint64> HostSystemFacts::pidsWithOpen(const QString& path) const {
    QList<qint64> out;
    const QString target = canonical(path);
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList dirs = QDir(procRoot_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : dirs) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok || pid == self) continue;
        const QString fdDir = procRoot_ + QLatin1Char('/') + name + QStringLiteral("/fd");
        // Only the processes this user may look into are seen; others are skipped.
        const QFileInfoList fds =
            QDir(fdDir).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& fd : fds) {
            if (fd.isSymLink() && canonical(fd.symLinkTarget()) == target) {
                out.append(pid);
                break;
            }
        }
    }
    return out;
}

QStringList HostSystemFacts::presentDevices() const {
    QStringList out;
    for (const SerialPortEntry& e : UsablePorts(lister_->ports(), 0)) out << e.text;
    return out;
}

bool HostSystemFacts::isUsbSerial(const QString& path) const {
    const QString name = QFileInfo(canonical(path)).fileName();
    const QString sys =
        QFileInfo(sysRoot_ + QStringLiteral("/class/tty/") + name + "/device").canonicalFilePath();
    if (!sys.isEmpty()) return sys.contains(QStringLiteral("/usb"));
    return name.startsWith(QStringLiteral("ttyUSB")) || name.startsWith(QStringLiteral("ttyACM"));
}

std::optional<ProcessFacts> PortHolder(const QString& device, const SystemFacts& facts) {
    const QList<ProcessFacts> running = facts.processes();
    auto named = [&running](qint64 pid) -> std::optional<ProcessFacts> {
        for (const ProcessFacts& p : running)
            if (p.pid == pid) return p;
        return std::nullopt;
    };
    // A lock file whose process has ended is stale: the descriptors decide then.
    if (const std::optional<qint64> locker = facts.lockFilePid(device))
        if (const auto p = named(*locker)) return p;
    const QList<qint64> pids = facts.pidsWithOpen(device);
    if (pids.isEmpty()) return std::nullopt;
    if (const auto p = named(pids.first())) return p;
    return ProcessFacts{pids.first(), QString()};
}

PortDiagnosis DiagnosePort(const QString& device, const SystemFacts& facts) {
    PortDiagnosis d;
    d.device = device;
    const DeviceFacts dev = facts.device(device);
    if (!dev.exists) {
        d.trouble = PortTrouble::Missing;
        d.present = facts.presentDevices();
    } else if (!dev.accessible) {
        d.trouble = PortTrouble::Permission;
        d.group = dev.group;
        d.user = facts.userName();
    } else {
        d.trouble = PortTrouble::Busy;
        if (const auto holder = PortHolder(device, facts)) {
            d.holderPid = holder->pid;
            d.holderName = holder->name;
        }
    }
#ifdef Q_OS_LINUX
    if (d.trouble != PortTrouble::Permission && facts.isUsbSerial(device)) {
        for (const ProcessFacts& p : facts.processes()) {
            for (const char* g : kGrabbers)
                if (p.name == QLatin1String(g)) d.grabber = p.name;
            if (!d.grabber.isEmpty()) break;
        }
    }
#endif
    return d;
}

}  // namespace zelt
