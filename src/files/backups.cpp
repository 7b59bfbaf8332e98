#include "files/backups.h"

#include "files/fileguard.h"
#include "files/safewrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zelt {

namespace {

const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QString kSuffix = QStringLiteral(".bin");
const QString kChecksumSuffix = QStringLiteral(".sha256");
// The program's folder inside the per-user data folder, and the backups' folder inside it.
const QString kDataFolder = QStringLiteral("ZELT");
const QString kBackupFolder = QStringLiteral("backups");
constexpr int kHashHexDigits = 64;
constexpr qint64 kChecksumFileLimit = 4096;  // a checksum line is far shorter

QByteArray Sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The line sha256sum prints for a file: the hash, two blanks, the file's name.
QByteArray ChecksumLine(const QByteArray& hexHash, const QString& fileName) {
    return hexHash + "  " + QFile::encodeName(fileName) + '\n';
}

// The hash at the start of a checksum file, lower case; empty when there is none.
QByteArray HashOfChecksumFile(const QString& path) {
    if (KindOf(path) != FileKind::Regular) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = f.read(kChecksumFileLimit).trimmed();
    const QByteArray hash = text.left(kHashHexDigits).toLower();
    if (hash.size() != kHashHexDigits) return {};
    for (const char c : hash)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
    // The hash ends where the name begins (sha256sum puts a blank, or " *", between them).
    if (text.size() > kHashHexDigits && text.at(kHashHexDigits) != ' ') return {};
    return hash;
}

QByteArray FileStart(const QString& path, qint64 limit) {
    if (KindOf(path) != FileKind::Regular) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(limit) : QByteArray();
}

// Newest first by the backup's own time stamp (the time in its name), then by name.
bool NewerFirst(const BackupEntry& a, const BackupEntry& b) {
    if (a.when != b.when) return a.when > b.when;
    // Of one second, the later save has the higher number.
    if (a.number != b.number) return a.number > b.number;
    return a.path > b.path;
}

// A time stamp later than this after now comes from a clock set wrong: such a backup is not
// taken to be newer than the backups made now.
constexpr qint64 kClockSlackSecs = 24 * 3600;

// The order in which backups keep their places: those stamped up to now (and a day of clock
// slack) newest first, then those stamped further in the future, the nearest first.
bool KeptFirst(const BackupEntry& a, const BackupEntry& b, const QDateTime& latest) {
    const bool aFuture = a.when > latest, bFuture = b.when > latest;
    if (aFuture != bFuture) return bFuture;
    if (aFuture && a.when != b.when) return a.when < b.when;
    return NewerFirst(a, b);
}

// The system's text for an error number.
[[maybe_unused]] QString SystemReason(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

// Puts the finished file temp at path without ever replacing a file there: false with
// *taken set when the name is taken, false with the reason otherwise.
bool PlaceNew(QTemporaryFile& temp, const QString& path, bool* taken, QString* reason) {
    *taken = false;
#ifdef Q_OS_UNIX
    // A hard link is made only when the name is free, in one step: two programs saving at the
    // same moment never get the same name.
    if (::link(QFile::encodeName(temp.fileName()).constData(),
               QFile::encodeName(path).constData()) == 0)
        return true;
    if (errno == EEXIST) {
        *taken = true;
        return false;
    }
    // File systems without hard links: a rename that refuses a taken name.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        *reason = SystemReason(errno);
        return false;
    }
#endif
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        *taken = true;
        return false;
    }
    // The temporary file's own rename: it closes the handle the temporary file keeps open
    // (Windows renames no open file) and never falls back to copying. The renamed file is the
    // backup now, which the temporary file must not remove.
    if (temp.rename(path)) {
        temp.setAutoRemove(false);
        return true;
    }
    *reason = temp.errorString();
    return false;
}

// name with ".n" before its ".bin", in place of a number it had.
QString Numbered(const QString& name, int n) {
    static const QRegularExpression number(QStringLiteral("(\\.\\d+)?\\.bin$"));
    QString base = name;
    base.remove(number);
    return base + QStringLiteral(".%1").arg(n) + kSuffix;
}

// A model text as it may appear in a file name: letters, digits, "-" and "_" only.
}  // namespace

QString BackupStore::ModelInName(const QString& model) {
    QString out;
    for (const QChar c : model.trimmed()) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('-') || c == QLatin1Char('_');
        out += plain ? c : QLatin1Char('_');
    }
    return out.isEmpty() ? QStringLiteral("unknown") : out;
}

BackupStore::BackupStore(QString folder) : folder_(std::move(folder)) {}

QString BackupStore::DefaultFolder() {
    // The generic location plus the program's own folder: the application data location would
    // add both the organisation and the application name, which are the same word here.
    const QDir base(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return base.filePath(kDataFolder + QLatin1Char('/') + kBackupFolder);
}

QString BackupStore::LegacyFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(kBackupFolder);
}

QString BackupStore::PreparedDefaultFolder() {
    const QString folder = DefaultFolder();
    const QString legacy = LegacyFolder();
    if (QDir::cleanPath(legacy) != QDir::cleanPath(folder) && QFileInfo(legacy).isDir()) {
        BackupStore(folder).adopt(legacy);
        // The doubled application folder goes too once it is empty.
        QDir().rmdir(QFileInfo(QDir::cleanPath(legacy)).path());
    }
    return folder;
}

QString BackupStore::ChecksumPath(const QString& backupPath) {
    return backupPath + kChecksumSuffix;
}

QString BackupStore::FileName(const QString& model, const QDateTime& when) {
    return when.toString(kTimeFormat) + QLatin1Char('-') + ModelInName(model) + kSuffix;
}

bool BackupStore::ParseFileName(const QString& name, BackupEntry* entry) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{8}-\\d{6})-([A-Za-z0-9_-]+)(\\.\\d+)?\\.bin$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch()) return false;
    const QDateTime when = QDateTime::fromString(m.captured(1), kTimeFormat);
    if (!when.isValid()) return false;
    if (entry) {
        entry->when = when;
        entry->model = m.captured(2);
        entry->number = m.captured(3).isEmpty() ? 0 : m.captured(3).mid(1).toInt();
    }
    return true;
}

bool BackupStore::save(const RadioImage& image, const QString& model, const QDateTime& when,
                       QString* savedPath, QString* error, QStringList* removed) {
    BackupSaveReport report;
    const bool ok = save(image, model, when, &report);
    if (savedPath) *savedPath = report.path;
    if (error) *error = report.error;
    if (removed) *removed = report.removed;
    return ok;
}

bool BackupStore::save(const RadioImage& image, const QString& model, const QDateTime& when,
                       BackupSaveReport* report) {
    BackupSaveReport local;
    BackupSaveReport& r = report ? *report : local;
    r = BackupSaveReport();
    const auto fail = [&r](const QString& why) {
        r.error = why;
        return false;
    };
    if (IsSpecialFile(folder_) && KindOf(folder_) != FileKind::Folder)
        return fail(
            QStringLiteral("%1 is %2, not a folder").arg(folder_, KindText(KindOf(folder_))));
    if (!QDir().mkpath(folder_)) {
        const QString parent = QFileInfo(QDir::cleanPath(folder_)).absolutePath();
        QString why = WhyNoFileCanBeMade(parent);
        if (why.isEmpty()) why = QStringLiteral("the folder cannot be made");
        return fail(QStringLiteral("cannot create %1: %2").arg(folder_, why));
    }
    // The bytes are written whole to a temporary file first, then placed under the first free
    // name: a backup of the same second (another read, another program) gets ".1", ".2", ...
    // and nothing is ever replaced.
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), int(image.size()));
    QTemporaryFile temp(QDir(folder_).filePath(QStringLiteral(".backup-XXXXXX")));
    if (!temp.open()) {
        QString why = WhyNoFileCanBeMade(folder_);
        if (why.isEmpty()) why = temp.errorString();
        return fail(QStringLiteral("cannot write in %1: %2").arg(folder_, why));
    }
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return fail(QStringLiteral("cannot write in %1: %2").arg(folder_, temp.errorString()));
#ifdef Q_OS_UNIX
    if (::fsync(temp.handle()) != 0)
        return fail(QStringLiteral("cannot write in %1: %2").arg(folder_, SystemReason(errno)));
#endif
    temp.close();
    const QString first = FileName(model, when);
    QString name = first, path;
    constexpr int kMaxNumber = 1000;
    for (int n = 1;; ++n) {
        path = QDir(folder_).filePath(name);
        bool taken = false;
        QString why;
        // A checksum left without its backup keeps its name taken too.
        const QString sum = ChecksumPath(path);
        if (!QFileInfo::exists(sum) && !QFileInfo(sum).isSymLink() &&
            PlaceNew(temp, path, &taken, &why))
            break;
        if (!taken && !why.isEmpty())
            return fail(QStringLiteral("cannot write %1: %2").arg(path, why));
        if (n > kMaxNumber)
            return fail(QStringLiteral("cannot write %1: every numbered name is taken").arg(path));
        name = Numbered(first, n);
    }
    // The checksum names this backup's own bytes; it never replaces another file.
    QString why;
    if (!WriteFileSafely(ChecksumPath(path), ChecksumLine(Sha256Hex(bytes), name), &why)) {
        // A backup without the checksum it was written with would read as not checked: keep
        // neither.
        QFile::remove(path);
        return fail(QStringLiteral("cannot write %1: %2").arg(ChecksumPath(path), why));
    }
    r.path = path;
    r.removed = prune(path, &r.skipped);
    return true;
}

QList<BackupEntry> BackupStore::list(QStringList* skipped) const {
    QList<BackupEntry> out;
    const QDir dir(folder_);
    // FIFOs, devices and sockets are listed too, so that they can be told about; none is opened.
    const QStringList names =
        dir.entryList({QStringLiteral("*.bin")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names) {
        BackupEntry e;
        if (!ParseFileName(name, &e)) continue;
        e.path = dir.filePath(name);
        const FileKind kind = KindOf(e.path);
        if (kind != FileKind::Regular) {
            if (skipped) *skipped << e.path;
            continue;
        }
        const QString sum = ChecksumPath(e.path);
        if (IsSpecialKind(KindOf(sum)) && skipped) *skipped << sum;
        const QFileInfo info(e.path);
        e.size = info.size();
        e.made = info.lastModified();
        e.check = CheckBackup(e.path, FileStart(e.path, kImageSize + 1));
        out.append(e);
    }
    std::sort(out.begin(), out.end(), NewerFirst);
    return out;
}

QStringList BackupStore::prune(const QString& keep, QStringList* skipped) const {
    QList<BackupEntry> all = list(skipped);
    const QDateTime latest = QDateTime::currentDateTime().addSecs(kClockSlackSecs);
    std::stable_sort(all.begin(), all.end(), [&latest](const BackupEntry& a, const BackupEntry& b) {
        return KeptFirst(a, b, latest);
    });
    const bool keepListed =
        std::any_of(all.cbegin(), all.cend(), [&](const BackupEntry& e) { return e.path == keep; });
    // The backup to keep takes one of the places, wherever its time puts it.
    int places = keepListed ? kKeep - 1 : kKeep;
    QStringList removed;
    for (const BackupEntry& e : all) {
        if (e.path == keep) continue;
        if (places > 0) {
            --places;
            continue;
        }
        if (!QFile::remove(e.path)) continue;
        removed << e.path;
        // Only a plain file is a checksum to go with it.
        const QString sum = ChecksumPath(e.path);
        if (KindOf(sum) == FileKind::Regular) QFile::remove(sum);
    }
    return removed;
}

int BackupStore::adopt(const QString& from) {
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(folder_)) return 0;
    const QDir target(folder_);
    int moved = 0;
    for (const QString& name : source.entryList({QStringLiteral("*.bin")}, QDir::Files)) {
        if (!ParseFileName(name, nullptr)) continue;
        // A name that is taken gets a number: nothing already in the folder is replaced.
        QString newName = name;
        for (int n = 1; QFileInfo::exists(target.filePath(newName)) ||
                        QFileInfo::exists(ChecksumPath(target.filePath(newName)));
             ++n)
            newName = Numbered(name, n);
        const QString src = source.filePath(name), dst = target.filePath(newName);
        const QDateTime made = QFileInfo(src).lastModified();
        if (!QFile::rename(src, dst)) continue;  // left where it was, not lost
        ++moved;
        // A move between file systems is a copy: the backup keeps the time it was made.
        QFile file(dst);
        if (QFileInfo(dst).lastModified() != made && file.open(QIODevice::ReadWrite))
            file.setFileTime(made, QFileDevice::FileModificationTime);
        const QString oldSum = ChecksumPath(src), newSum = ChecksumPath(dst);
        if (!QFileInfo::exists(oldSum)) continue;
        // The checksum keeps its hash (it is never computed again from bytes that may have
        // changed) and names the file as it is called now.
        const QByteArray hash = HashOfChecksumFile(oldSum);
        if (newName == name || hash.isEmpty()) {
            QFile::rename(oldSum, newSum);
        } else if (WriteFileSafely(newSum, ChecksumLine(hash, newName))) {
            QFile::remove(oldSum);
        }
    }
    prune(QString(), nullptr);
    // The old folder goes when nothing is left in it (rmdir removes only an empty folder).
    QDir().rmdir(from);
    return moved;
}

BackupCheck CheckBackup(const QString& path, const QByteArray& bytes, QString* skipped) {
    const QString sumPath = BackupStore::ChecksumPath(path);
    const FileKind sumKind = KindOf(sumPath);
    if (IsSpecialKind(sumKind) && skipped) *skipped = sumPath;
    // A FIFO or device would block the read: only a plain checksum file is opened.
    if (sumKind != FileKind::Regular)
        return bytes.size() == kImageSize ? BackupCheck::NotChecked : BackupCheck::Damaged;
    const QByteArray hash = HashOfChecksumFile(sumPath);
    if (bytes.size() != kImageSize || hash.isEmpty() || hash != Sha256Hex(bytes))
        return BackupCheck::Damaged;
    return BackupCheck::Intact;
}

bool WriteImageFile(const QString& path, const RadioImage& image, QString* error) {
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), int(image.size()));
    return WriteFileSafely(path, bytes, error);
}

bool ReadImageFromFile(const QString& path, RadioImage& image) {
    if (KindOf(path) != FileKind::Regular) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.read(kImageSize + 1);
    if (bytes.size() != kImageSize) return false;
    std::copy(bytes.cbegin(), bytes.cend(), image.begin());
    return true;
}

}  // namespace zelt
