#include "files/backups.h"

#include "files/safewrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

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
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(limit) : QByteArray();
}

// Newest made first; the time in the name, then the name, decide between equal times.
bool NewerFirst(const BackupEntry& a, const BackupEntry& b) {
    if (a.made != b.made) return a.made > b.made;
    if (a.when != b.when) return a.when > b.when;
    return a.path > b.path;
}

// name with ".n" before its ".bin", in place of a number it had.
QString Numbered(const QString& name, int n) {
    static const QRegularExpression number(QStringLiteral("(\\.\\d+)?\\.bin$"));
    QString base = name;
    base.remove(number);
    return base + QStringLiteral(".%1").arg(n) + kSuffix;
}

// A model text as it may appear in a file name: letters, digits, "-" and "_" only.
QString SafeModel(const QString& model) {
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

}  // namespace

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
    return when.toString(kTimeFormat) + QLatin1Char('-') + SafeModel(model) + kSuffix;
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
    }
    return true;
}

bool BackupStore::save(const RadioImage& image, const QString& model, const QDateTime& when,
                       QString* savedPath, QString* error) {
    if (!QDir().mkpath(folder_)) {
        if (error) *error = QStringLiteral("cannot create %1").arg(folder_);
        return false;
    }
    const QString name = FileName(model, when);
    const QString path = QDir(folder_).filePath(name);
    if (!WriteImageFile(path, image, error)) return false;
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), int(image.size()));
    if (!WriteFileSafely(ChecksumPath(path), ChecksumLine(Sha256Hex(bytes), name))) {
        // A backup whose checksum belongs to other bytes would read as damaged: keep neither.
        QFile::remove(path);
        QFile::remove(ChecksumPath(path));
        if (error) *error = QStringLiteral("cannot write %1").arg(ChecksumPath(path));
        return false;
    }
    if (savedPath) *savedPath = path;
    prune(path);
    return true;
}

QList<BackupEntry> BackupStore::list() const {
    QList<BackupEntry> out;
    const QDir dir(folder_);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.bin")}, QDir::Files);
    for (const QFileInfo& info : files) {
        BackupEntry e;
        if (!ParseFileName(info.fileName(), &e)) continue;
        e.path = info.filePath();
        e.size = info.size();
        e.made = info.lastModified();
        e.check = CheckBackup(e.path, FileStart(e.path, kImageSize + 1));
        out.append(e);
    }
    std::sort(out.begin(), out.end(), NewerFirst);
    return out;
}

void BackupStore::prune(const QString& keep) const {
    const QList<BackupEntry> all = list();
    const bool keepListed =
        std::any_of(all.cbegin(), all.cend(), [&](const BackupEntry& e) { return e.path == keep; });
    // The backup to keep takes one of the places, wherever its time puts it.
    int places = keepListed ? kKeep - 1 : kKeep;
    for (const BackupEntry& e : all) {
        if (e.path == keep) continue;
        if (places > 0) {
            --places;
            continue;
        }
        QFile::remove(e.path);
        QFile::remove(ChecksumPath(e.path));
    }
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
    prune(QString());
    // The old folder goes when nothing is left in it (rmdir removes only an empty folder).
    QDir().rmdir(from);
    return moved;
}

BackupCheck CheckBackup(const QString& path, const QByteArray& bytes) {
    const QString sumPath = BackupStore::ChecksumPath(path);
    if (!QFileInfo::exists(sumPath))
        return bytes.size() == kImageSize ? BackupCheck::NotChecked : BackupCheck::Damaged;
    const QByteArray hash = HashOfChecksumFile(sumPath);
    if (bytes.size() != kImageSize || hash.isEmpty() || hash != Sha256Hex(bytes))
        return BackupCheck::Damaged;
    return BackupCheck::Intact;
}

bool WriteImageFile(const QString& path, const RadioImage& image, QString* error) {
    QSaveFile f(path);
    auto fail = [&] {
        if (error) *error = f.errorString();
        if (f.isOpen()) f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail();
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), int(image.size()));
    // A failed write or flush must not end in a commit: it would replace the old file with a
    // short one.
    if (f.write(bytes) != bytes.size() || !f.flush() || f.error() != QFileDevice::NoError)
        return fail();
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

bool ReadImageFromFile(const QString& path, RadioImage& image) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.read(kImageSize + 1);
    if (bytes.size() != kImageSize) return false;
    std::copy(bytes.cbegin(), bytes.cend(), image.begin());
    return true;
}

}  // namespace zelt
