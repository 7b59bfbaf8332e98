#include "files/fileguard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zelt {

namespace {

// Where a name leads when the file is not there yet: the folder's canonical path (links
// followed) and the file name.
QString placeOf(const QString& path) {
    const QFileInfo fi(path);
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return (dir.isEmpty() ? QDir::cleanPath(fi.absolutePath()) : dir) + QLatin1Char('/') +
           fi.fileName();
}

}  // namespace

FileKind KindOf(const QString& path) {
    if (path.isEmpty()) return FileKind::Missing;
#ifdef Q_OS_UNIX
    struct stat st {};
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
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (hasA != hasB) return false;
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
    const FileKind kind = KindOf(path);
    if (IsSpecialKind(kind)) {
        *reason = QStringLiteral("it is %1").arg(KindText(kind));
        return false;
    }
    if (fi.fileName().isEmpty() || QFile::encodeName(fi.fileName()).size() > 255) {
        *reason = QStringLiteral("the file name is empty or too long");
        return false;
    }
    if (!QFileInfo(fi.absolutePath()).isDir()) {
        *reason = QStringLiteral("the folder %1 does not exist").arg(fi.absolutePath());
        return false;
    }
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

}  // namespace zelt
