/*
 * Answers questions about a path before it is opened or written: what kind of object the name
 * reaches, whether two names reach one file, whether a folder will take a new file, and whether a
 * link on the way was planted by another user. On Unix the checks call stat, lstat, readlink and
 * open directly. Elsewhere they use QFileInfo and QTemporaryFile, and link checks always pass.
 * CanWriteFile runs the other checks in turn and stops at the first that fails. No state is kept
 * between calls, and trial files are removed before a call returns.
 */
#include "files/fileguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace zelt {

namespace {

// Where a name leads when the file is not there yet: the folder's canonical path (links
// followed) and the file name.
QString placeOf(const QString& path) {
    const QFileInfo fi(path);
    // canonicalFilePath is empty when the folder does not exist, so the cleaned absolute folder
    // stands in: "/a/b/../c/x" with /a/c missing gives "/a/c/x".
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return (dir.isEmpty() ? QDir::cleanPath(fi.absolutePath()) : dir) + QLatin1Char('/') +
           fi.fileName();
}

}  // namespace

FileKind KindOf(const QString& path) {
    if (path.isEmpty()) return FileKind::Missing;
#ifdef Q_OS_UNIX
    struct stat st {};
    // stat follows links, so a link to a FIFO reports Fifo; any failure, a denied permission
    // included, counts as Missing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return FileKind::Missing;
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    if (S_ISFIFO(st.st_mode)) return FileKind::Fifo;
    if (S_ISSOCK(st.st_mode)) return FileKind::Socket;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FileKind::Device;
    return FileKind::Other;
#else
    const QFileInfo fi(path);
    if (!fi.exists()) return FileKind::Missing;
    if (fi.isDir()) return FileKind::Folder;
    return fi.isFile() ? FileKind::Regular : FileKind::Other;
#endif
}

QString KindText(FileKind kind) {
    switch (kind) {
        case FileKind::Folder:
            return QStringLiteral("a folder");
        case FileKind::Fifo:
            return QStringLiteral("a FIFO");
        case FileKind::Socket:
            return QStringLiteral("a socket");
        case FileKind::Device:
            return QStringLiteral("a device");
        default:
            return QStringLiteral("not a plain file");
    }
}

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
#ifdef Q_OS_UNIX
    struct stat sa {};
    struct stat sb {};
    const bool hasA = ::stat(QFile::encodeName(a).constData(), &sa) == 0;
    const bool hasB = ::stat(QFile::encodeName(b).constData(), &sb) == 0;
    // Both exist: device and inode match across hard links, symbolic links and other spellings.
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Only one exists, so they cannot be one file now.
    if (hasA != hasB) return false;
    // Neither exists: they match when both would be created at the same place.
    return placeOf(a) == placeOf(b);
#else
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath().compare(fb.canonicalFilePath(), Qt::CaseInsensitive) == 0;
    if (fa.exists() != fb.exists()) return false;
    return placeOf(a).compare(placeOf(b), Qt::CaseInsensitive) == 0;
#endif
}

bool CanWriteFile(const QString& path, QString* reason) {
    const QFileInfo fi(path);
    QString link;
    // Runs before KindOf because stat would follow a planted link to its target.
    if (FollowsPlantedLink(path, &link)) {
        *reason = PlantedLinkText(link);
        return false;
    }
    const FileKind kind = KindOf(path);
    if (IsSpecialKind(kind)) {
        *reason = QStringLiteral("it is %1").arg(KindText(kind));
        return false;
    }
    // The limit counts encoded bytes, not characters, so a name with many multibyte characters can
    // fail with fewer than 255 of them.
    if (fi.fileName().isEmpty() || QFile::encodeName(fi.fileName()).size() > 255) {
        *reason = QStringLiteral("the file name is empty or too long");
        return false;
    }
    if (!QFileInfo(fi.absolutePath()).isDir()) {
        *reason = QStringLiteral("the folder %1 does not exist").arg(fi.absolutePath());
        return false;
    }
    // Only an existing plain file is tested; a missing file is created by the save.
    if (kind == FileKind::Regular && !fi.isWritable()) {
        *reason = QStringLiteral("the file is read-only");
        return false;
    }
    // The save writes a new file beside the old one and renames it: the folder must take one.
    QTemporaryFile trial(fi.absolutePath() + QStringLiteral("/.zelt-write-test-XXXXXX"));
    if (!trial.open()) {
        *reason = trial.errorString();
        return false;
    }
    return true;
}

bool NameRoundTrips(const QString& path) {
    return QFile::decodeName(QFile::encodeName(path)) == path;
}

bool BytesRoundTrip(const QByteArray& name) {
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

bool FollowsPlantedLink(const QString& path, QString* link) {
#ifdef Q_OS_UNIX
    if (path.isEmpty()) return false;
    // The components still to walk, first at the back; cur is the folder reached so far, with
    // every link before it resolved.
    QStringList todo =
        QFileInfo(path).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Reversed so that takeLast yields the components from the root down.
    std::reverse(todo.begin(), todo.end());
    QString cur = QStringLiteral("/");
    constexpr int kMaxLinks = 40;  // as the kernel: a loop ends here
    int links = 0;
    const auto join = [](const QString& dir, const QString& name) {
        return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
    };
    while (!todo.isEmpty()) {
        const QString part = todo.takeLast();
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            // cur has its links resolved, so ".." climbs the real folder and not the folder that
            // held a link.
            cur = QFileInfo(cur).path();
            continue;
        }
        const QString next = join(cur, part);
        struct stat st {};
        if (::lstat(QFile::encodeName(next).constData(), &st) != 0) return false;
        if (!S_ISLNK(st.st_mode)) {
            cur = next;
            continue;
        }
        struct stat dir {};
        if (::stat(QFile::encodeName(cur).constData(), &dir) != 0) return false;
        // Sticky and writable by every user, the kind of folder the kernel's rule guards.
        const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
        // A link owned by this user or by the folder's owner is followed like any other.
        if (shared && st.st_uid != ::geteuid() && st.st_uid != dir.st_uid) {
            if (link) *link = next;
            return true;
        }
        if (++links > kMaxLinks) return false;  // opening it fails on its own
        QByteArray raw(4096, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(next).constData(), raw.data(), raw.size());
        // A link whose target cannot be read, or is empty, is not reported as planted.
        if (n <= 0) return false;
        raw.truncate(int(n));
        const QString to = QFile::decodeName(raw);
        QStringList parts = to.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        std::reverse(parts.begin(), parts.end());
        // The target's components come before the rest of the path. For "/tmp/x" pointing to
        // "../etc/y", the walk goes to "/", then "etc", then "y".
        todo += parts;
        // An absolute target restarts at the root; a relative one resolves against the link's own
        // folder.
        if (to.startsWith(QLatin1Char('/'))) cur = QStringLiteral("/");
    }
    return false;
#else
    Q_UNUSED(path);
    Q_UNUSED(link);
    return false;
#endif
}

QString PlantedLinkText(const QString& link) {
    return QStringLiteral(
               "%1 is a link that another user made in a shared folder; it is not "
               "followed")
        .arg(link);
}

quint64 FileIdentity(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // stat follows links, so a link reports its target's inode; 0 also means the lookup failed.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return quint64(st.st_ino);
#else
    Q_UNUSED(path);
    return 0;
#endif
}

QString WhyNoFileCanBeMade(const QString& folder) {
#ifdef Q_OS_UNIX
    const QByteArray trial =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".zelt-trial-%1").arg(::getpid())));
    // The process id keeps two running programs from using one trial name, and O_EXCL never opens
    // a file already there.
    const int fd = ::open(trial.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
    // A file system that is full may still take an empty file; one byte shows whether it
    // takes data.
    const bool wrote = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    // errno is saved before close and unlink can overwrite it.
    const int err = errno;
    ::close(fd);
    ::unlink(trial.constData());
    return wrote ? QString() : QString::fromLocal8Bit(std::strerror(err));
#else
    QTemporaryFile trial(QDir(folder).filePath(QStringLiteral(".zelt-trial-XXXXXX")));
    if (!trial.open()) return trial.errorString();
    if (trial.write("x", 1) != 1 || !trial.flush()) return trial.errorString();
    return QString();
#endif
}

QByteArray ReadAtMost(QIODevice& device, qint64 limit) {
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray out;
    // Stops once more than limit bytes are held or a read returns nothing. With limit 1250 and a
    // 2000-byte file, the first read asks min(65536, 1251) = 1251 bytes, and the result of 1251
    // shows the file is too large.
    while (out.size() <= limit) {
        const QByteArray piece = device.read(std::min(kPiece, limit + 1 - qint64(out.size())));
        if (piece.isEmpty()) break;
        out += piece;
    }
    return out;
}

}  // namespace zelt
