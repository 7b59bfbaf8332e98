// libFuzzer harness on the backups folder: a folder of odd entries (backups and checksums with
// odd dates and numbers, short images, FIFOs, folders and links under backup names, names that
// are no backup's, files with any modification time) is listed, then a backup is saved into it.
//
// Input: byte 0 gives the number of entries (0..255); each entry takes 4 bytes: its kind, the
// shape of its name, a day offset and a second offset. Two bytes after the entries give the
// saved backup's day offset. Checked after every input: the save succeeds and its backup is
// intact, the list is ordered newest first by the backups' own time stamps, at most the newest
// 50 backups remain (the one just saved among them), every file that is not a backup is still
// there and every removal was reported. A FIFO that is opened hangs the harness.
#include "files/backups.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using zelt::BackupCheck;
using zelt::BackupEntry;
using zelt::BackupStore;

const QDateTime kBase(QDate(2026, 6, 1), QTime(12, 0, 0));

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "backups fuzz: %s\n", what);
    std::abort();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The entry's name: a backup of that time, a numbered one, a checksum (of a backup of that
// time), a backup name with an impossible date, or a name that is not a backup's.
QString entryName(std::uint8_t shape, const QDateTime& when) {
    const QString plain = BackupStore::FileName(QStringLiteral("TAVOUL"), when);
    switch (shape % 6) {
        case 0:
            return plain;
        case 1:
            return plain.left(plain.size() - 4) + QStringLiteral(".%1.bin").arg(shape % 4);
        case 2:
            return BackupStore::ChecksumPath(plain);
        case 3:
            return QStringLiteral("20261399-250000-TAVOUL.bin");
        case 4:
            return QStringLiteral("notes-%1.bin").arg(shape);
        default:
            return BackupStore::FileName(QStringLiteral("X%1").arg(shape), when);
    }
}

void makeEntry(const QDir& dir, const QString& name, std::uint8_t kind, const QDateTime& made) {
    const QString path = dir.filePath(name);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return;
    switch (kind % 6) {
        case 0:
            writeFile(path, QByteArray(zelt::kImageSize, char(kind)));
            break;
        case 1:
            writeFile(path, QByteArray(kind % 64, 'x'));
            break;
        case 2:
#ifdef Q_OS_UNIX
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
#endif
            break;
        case 3:
            dir.mkdir(name);
            break;
        case 4:
            QFile::link(dir.filePath(QStringLiteral("../outside")), path);
            break;
        default:
            QFile::link(QStringLiteral("/nonexistent/target"), path);
            break;
    }
    QFile f(path);
    if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink() && f.open(QIODevice::ReadWrite))
        f.setFileTime(made, QFileDevice::FileModificationTime);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Never destroyed: libFuzzer ends the process with exit(), after Qt's own globals are gone.
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 0;
    const QDir top(tmp.path());
    top.mkdir(QStringLiteral("backups"));
    writeFile(top.filePath(QStringLiteral("outside")), QByteArray(zelt::kImageSize, 'o'));
    const QDir dir(top.filePath(QStringLiteral("backups")));

    const std::size_t count = data[0];
    std::size_t at = 1;
    for (std::size_t i = 0; i < count && at + 4 <= size; ++i, at += 4) {
        const QDateTime when =
            kBase.addDays(int(std::int8_t(data[at + 2])) * 97).addSecs(int(data[at + 3]) % 3);
        const QDateTime made = kBase.addDays(int(std::int8_t(data[at + 3])) * 131);
        makeEntry(dir, entryName(data[at + 1], when), data[at], made);
    }
    const int savedDays = at + 2 <= size ? int(std::int16_t(data[at] | (data[at + 1] << 8))) : 0;
    const QStringList before =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);

    BackupStore store(dir.path());
    store.list();
    zelt::RadioImage image{};
    image.fill(0x5A);
    zelt::BackupSaveReport report;
    const QDateTime when = kBase.addDays(savedDays % 40000);
    check(store.save(image, QStringLiteral("TAVOUL"), when, &report), "the save failed");
    check(QFileInfo(report.path).isFile(), "no backup where the save said");

    const QList<BackupEntry> all = store.list();
    check(all.size() <= BackupStore::kKeep, "more backups than are kept");
    bool savedListed = false;
    for (int i = 0; i < all.size(); ++i) {
        if (i > 0) check(all.at(i - 1).when >= all.at(i).when, "the list is not newest first");
        if (all.at(i).path == report.path) {
            savedListed = true;
            check(all.at(i).check == BackupCheck::Intact, "the saved backup is not intact");
        }
    }
    check(savedListed, "the saved backup is not listed");
    for (const QString& name : before) {
        const QString path = dir.filePath(name);
        if (report.removed.contains(path) || report.removed.contains(path.chopped(7))) {
            check(!QFileInfo(path).isFile() || QFileInfo(path).isSymLink() ||
                      !report.removed.contains(path),
                  "a backup reported removed is still there");
            continue;
        }
        check(QFileInfo::exists(path) || QFileInfo(path).isSymLink(),
              "a file went without being reported");
    }
    return 0;
}
