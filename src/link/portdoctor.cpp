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
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace zelt {

namespace {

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
    d.serial = S_ISCHR(st.st_mode) && isTerminal(major(st.st_rdev), minor(st.st_rdev));
    d.accessible = ::access(native.constData(), R_OK | W_OK) == 0;
    d.groupReadWrite = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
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

bool HostSystemFacts::isTerminal(quint32 major, quint32 minor) const {
    // /proc/tty/drivers: "name  /dev/path  major  minor-or-range  type", one terminal driver a
    // line. The pseudo-terminal masters and /dev/ptmx are the far ends, not ports.
    QFile f(procRoot_ + QStringLiteral("/tty/drivers"));
    if (!f.open(QIODevice::ReadOnly)) return true;  // nothing to tell by: a device may be one
    const QStringList lines = QString::fromLatin1(f.read(64 * 1024)).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList cols = line.simplified().split(QLatin1Char(' '));
        if (cols.size() < 5 || cols[4] == QLatin1String("system") ||
            cols[4] == QLatin1String("pty:master"))
            continue;
        if (cols[2].toUInt() != major) continue;
        const QStringList range = cols[3].split(QLatin1Char('-'));
        const quint32 first = range[0].toUInt();
        const quint32 last = range.size() > 1 ? range[1].toUInt() : first;
        if (minor >= first && minor <= last) return true;
    }
    return false;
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

bool HostSystemFacts::servesPty(const QString& fdDir, const QString& ptyIndex) const {
    // A process with the pseudo-terminal's master open is its far end (a virtual radio, a
    // terminal), not a program competing for the port. The master's fdinfo names its index.
    static const QRegularExpression indexLine(QStringLiteral("^tty-index:\\s*([0-9]+)\\s*$"),
                                              QRegularExpression::MultilineOption);
    const QFileInfoList fds =
        QDir(fdDir).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fd : fds) {
        if (!fd.isSymLink() || !fd.symLinkTarget().endsWith(QLatin1String("ptmx"))) continue;
        const QString info =
            readSmallFile(QFileInfo(fdDir).path() + QStringLiteral("/fdinfo/") + fd.fileName());
        const auto m = indexLine.match(info);
        if (m.hasMatch() && m.captured(1) == ptyIndex) return true;
    }
    return false;
}

QList<qint64> HostSystemFacts::pidsWithOpen(const QString& path) const {
    QList<qint64> out;
#ifdef Q_OS_UNIX
    // An open descriptor is matched by the file it leads to (device and inode), not by its
    // name: a link, another mount of /dev or another name of the device cannot hide it.
    struct stat want {};
    if (::stat(QFile::encodeName(path).constData(), &want) != 0) return out;
    static const QRegularExpression ptyName(QStringLiteral("^/dev/pts/([0-9]+)$"));
    const auto pty = ptyName.match(canonical(path));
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
            struct stat st {};
            if (::stat(QFile::encodeName(fd.filePath()).constData(), &st) != 0 ||
                st.st_dev != want.st_dev || st.st_ino != want.st_ino)
                continue;
            if (!pty.hasMatch() || !servesPty(fdDir, pty.captured(1))) out.append(pid);
            break;
        }
    }
#else
    Q_UNUSED(path);
#endif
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

qint64 HostSystemFacts::runningSeconds(qint64 pid) const {
#ifdef Q_OS_LINUX
    // /proc/PID/stat: the start time, in clock ticks after boot, is the 22nd field; the fields
    // are counted after the name in parentheses, which may hold spaces.
    const QString stat = readSmallFile(procRoot_ + QLatin1Char('/') + QString::number(pid) +
                                       QStringLiteral("/stat"));
    const int close = stat.lastIndexOf(QLatin1Char(')'));
    const QStringList fields =
        stat.mid(close + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);  // from field 3
    const QString uptime = readSmallFile(procRoot_ + QStringLiteral("/uptime")).section(' ', 0, 0);
    const long ticks = ::sysconf(_SC_CLK_TCK);
    bool okStart = false, okUp = false;
    const qint64 start = fields.size() > 19 ? fields[19].toLongLong(&okStart) : 0;
    const double up = uptime.toDouble(&okUp);
    if (close < 0 || !okStart || !okUp || ticks <= 0) return -1;
    return std::max<qint64>(0, qint64(up) - start / ticks);
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

bool HostSystemFacts::hasServiceUnit(const QString& unit) const {
    for (const char* dir :
         {"/etc/systemd/system", "/usr/lib/systemd/system", "/lib/systemd/system"})
        if (QFileInfo::exists(QLatin1String(dir) + QLatin1Char('/') + unit)) return true;
    return false;
}

QString HostSystemFacts::cableRule() const {
    for (const char* dir : {"/etc/udev/rules.d", "/usr/lib/udev/rules.d", "/lib/udev/rules.d"}) {
        const QString path = QLatin1String(dir) + QLatin1Char('/') + QLatin1String(kCableRuleName);
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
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
    d.usb = facts.isUsbSerial(device);
    if (!dev.exists) {
        d.trouble = PortTrouble::Missing;
        d.present = facts.presentDevices();
    } else if (!dev.serial) {
        d.trouble = PortTrouble::NotSerial;
        return d;
    } else if (!dev.accessible) {
        d.trouble = PortTrouble::Permission;
        d.group = dev.group;
        d.groupReadWrite = dev.groupReadWrite;
        d.user = facts.userName();
        d.rule = facts.cableRule();
    } else {
        d.trouble = PortTrouble::Busy;
        if (const auto holder = PortHolder(device, facts)) {
            d.holderPid = holder->pid;
            d.holderName = holder->name;
        }
    }
#ifdef Q_OS_LINUX
    const QLatin1String brltty("brltty");
    if (d.trouble == PortTrouble::Busy && d.holderName == brltty) d.brltty = BrlttyClaim::Holds;
    const QList<ProcessFacts> running = facts.processes();
    for (const ProcessFacts& p : running) {
        // A brltty started by udev for a cable unbinds its serial driver: the device vanishes.
        if (d.trouble == PortTrouble::Missing && d.usb && p.name == brltty) {
            const qint64 age = facts.runningSeconds(p.pid);
            if (age >= 0 && age <= kJustStartedSeconds) d.brltty = BrlttyClaim::JustTook;
        }
        if (p.name == QLatin1String("ModemManager") && d.usb &&
            d.trouble != PortTrouble::Permission)
            d.modemManager = true;
    }
    if (d.brltty != BrlttyClaim::None) {
        for (const char* unit : kBrlttyUnits) {
            if (facts.hasServiceUnit(QLatin1String(unit))) {
                d.brlttyUnit = QLatin1String(unit);
                break;
            }
        }
    }
#endif
    return d;
}

}  // namespace zelt
