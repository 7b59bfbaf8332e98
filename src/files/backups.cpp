#include "files/backups.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace zelt {

namespace {

const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QString kSuffix = QStringLiteral(".bin");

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
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("backups"));
}

QString BackupStore::FileName(const QString& model, const QDateTime& when) {
    return when.toString(kTimeFormat) + QLatin1Char('-') + SafeModel(model) + kSuffix;
}

bool BackupStore::ParseFileName(const QString& name, BackupEntry* entry) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{8}-\\d{6})-([A-Za-z0-9_-]+)\\.bin$"));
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
    const QString path = QDir(folder_).filePath(FileName(model, when));
    if (!WriteImageFile(path, image, error)) return false;
    if (savedPath) *savedPath = path;
    prune();
    return true;
}

QList<BackupEntry> BackupStore::list() const {
    QList<BackupEntry> out;
    const QDir dir(folder_);
    const QStringList names = dir.entryList({QStringLiteral("*.bin")}, QDir::Files);
    for (const QString& name : names) {
        BackupEntry e;
        if (!ParseFileName(name, &e)) continue;
        e.path = dir.filePath(name);
        out.append(e);
    }
    // Newest first; the name decides between backups of the same second.
    std::sort(out.begin(), out.end(), [](const BackupEntry& a, const BackupEntry& b) {
        if (a.when != b.when) return a.when > b.when;
        return a.path > b.path;
    });
    return out;
}

void BackupStore::prune() const {
    const QList<BackupEntry> all = list();
    for (int i = kKeep; i < all.size(); ++i) QFile::remove(all.at(i).path);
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
