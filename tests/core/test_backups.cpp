// The backup store (names, listing, the cap on kept backups, checked writes) and the comparison
// behind verify after write.
#include "app/safety_texts.h"
#include "files/backups.h"
#include "full_disk.h"
#include "link/verify.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zelt;

namespace {

RadioImage Filled(std::uint8_t value) {
    RadioImage image;
    image.fill(value);
    return image;
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QDateTime kNoon(QDate(2026, 12, 13), QTime(12, 0, 0));

}  // namespace

TEST(Backups, NameCarriesTimeAndAFileSafeModel) {
    struct Case {
        const char* model;
        const char* name;
    };
    const Case cases[] = {
        {"TAVOUL", "20261213-120000-TAVOUL.bin"},
        {"../x y", "20261213-120000-___x_y.bin"},  // the radio's text never makes a path
        {"", "20261213-120000-unknown.bin"},
    };
    for (const Case& c : cases) EXPECT_EQ(BackupStore::FileName(c.model, kNoon), c.name);

    BackupEntry e;
    ASSERT_TRUE(BackupStore::ParseFileName("20261213-235959-TAVOUL.bin", &e));
    EXPECT_EQ(e.when, QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)));
    EXPECT_EQ(e.model, "TAVOUL");
    ASSERT_TRUE(BackupStore::ParseFileName("20261213-235959-TAVOUL.2.bin", &e));
    EXPECT_EQ(e.model, "TAVOUL");  // a backup moved in beside one of the same name
    for (const char* bad : {"20261313-120000-TAVOUL.bin", "20261213-120000.bin",
                            "20261213-120000-TAVOUL.dat", "notes-TAVOUL.bin"})
        EXPECT_FALSE(BackupStore::ParseFileName(bad, nullptr)) << bad;
}

TEST(Backups, SavesTheImageAndListsNewestFirst) {
    QTemporaryDir tmp;
    BackupStore store(tmp.filePath("deep/backups"));  // created on first use
    QString saved, error;
    ASSERT_TRUE(store.save(Filled(0x11), "TAVOUL", kNoon, &saved, &error)) << error.toStdString();
    ASSERT_TRUE(store.save(Filled(0x22), "OTHER", kNoon.addSecs(90)));
    EXPECT_EQ(FileBytes(saved), QByteArray(kImageSize, '\x11'));

    const QList<BackupEntry> all = store.list();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].model, "OTHER");
    EXPECT_EQ(all[0].when, kNoon.addSecs(90));
    EXPECT_EQ(all[1].path, saved);
    RadioImage back{};
    ASSERT_TRUE(ReadImageFromFile(all[0].path, back));
    EXPECT_EQ(back, Filled(0x22));
}

// Sets a file's modification time: the time the cap counts a backup as made.
static void SetMade(const QString& path, const QDateTime& made) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(made, QFileDevice::FileModificationTime));
}

// The cap goes by each backup's own time stamp, whatever times the files carry: files touched
// to 2099 never push out the backups just made, and every removal is reported.
TEST(Backups, KeepsTheNewestFiftyByTheirOwnTimeAndSaysWhatWent) {
    QTemporaryDir tmp;
    BackupStore store(tmp.path());
    QFile other(tmp.filePath("notes.bin"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime future(QDate(2099, 1, 1), QTime(0, 0));
    for (int i = 0; i < BackupStore::kKeep; ++i) {
        QString path;
        ASSERT_TRUE(store.save(Filled(std::uint8_t(i)), "TAVOUL", kNoon.addDays(-100 + i), &path));
        SetMade(path, future.addSecs(i));
    }
    QStringList removed;
    for (int i = 0; i < 3; ++i) {
        QStringList went;
        ASSERT_TRUE(store.save(Filled(0xF0), "TAVOUL", now.addSecs(i), nullptr, nullptr, &went));
        removed += went;
    }
    const QList<BackupEntry> all = store.list();
    ASSERT_EQ(all.size(), BackupStore::kKeep);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(all.at(i).when.toString("yyyyMMdd-HHmmss"),
                  now.addSecs(2 - i).toString("yyyyMMdd-HHmmss"));
    // The three oldest by their names went, each with its checksum, and were named.
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << tmp.filePath(BackupStore::FileName("TAVOUL", kNoon.addDays(-100 + i)));
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(QFile::exists(tmp.filePath("notes.bin")));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 2 * BackupStore::kKeep + 1);
}

// Backups whose names carry later dates (a clock set ahead) never push out the backups made
// now: they rank after them, the farthest ahead first to go.
TEST(Backups, BackupsStampedInTheFutureNeverPushOutThoseMadeNow) {
    QTemporaryDir tmp;
    BackupStore store(tmp.path());
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < BackupStore::kKeep; ++i)
        ASSERT_TRUE(store.save(Filled(1), "TAVOUL", now.addYears(50).addSecs(i)));
    QStringList fresh;
    for (int i = 0; i < 3; ++i) {
        QString path;
        ASSERT_TRUE(store.save(Filled(2), "TAVOUL", now.addSecs(-i), &path));
        fresh << path;
    }
    const QList<BackupEntry> all = store.list();
    ASSERT_EQ(all.size(), BackupStore::kKeep);
    for (const QString& path : fresh) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    for (int i = 47; i < 50; ++i)
        EXPECT_FALSE(QFile::exists(
            tmp.filePath(BackupStore::FileName("TAVOUL", now.addYears(50).addSecs(i)))));
}

// Two reads in the same second, in one program or two at once, keep two backups, each with
// the checksum of its own bytes.
TEST(Backups, TwoReadsInOneSecondKeepTwoBackupsEachWithItsOwnChecksum) {
    QTemporaryDir tmp;
    BackupStore store(tmp.path());
    QString first, second;
    ASSERT_TRUE(store.save(Filled(0x11), "TAVOUL", kNoon, &first));
    ASSERT_TRUE(store.save(Filled(0x22), "TAVOUL", kNoon, &second));
    EXPECT_EQ(QFileInfo(first).fileName(), "20261213-120000-TAVOUL.bin");
    EXPECT_EQ(QFileInfo(second).fileName(), "20261213-120000-TAVOUL.1.bin");
    EXPECT_EQ(FileBytes(second), QByteArray(kImageSize, '\x22'));

    // Racing saves: eight rounds of two threads saving the same second.
    for (int round = 0; round < 8; ++round) {
        QTemporaryDir race;
        BackupStore a(race.path()), b(race.path());
        std::thread other([&] { a.save(Filled(0x33), "TAVOUL", kNoon); });
        b.save(Filled(0x44), "TAVOUL", kNoon);
        other.join();
        const QList<BackupEntry> all = BackupStore(race.path()).list();
        ASSERT_EQ(all.size(), 2) << round;
        for (const BackupEntry& e : all) EXPECT_EQ(e.check, BackupCheck::Intact) << round;
    }
    const QList<BackupEntry> all = store.list();
    ASSERT_EQ(all.size(), 2);
    for (const BackupEntry& e : all) EXPECT_EQ(e.check, BackupCheck::Intact);
}

// A FIFO named like a backup or a checksum is skipped and named, never opened (it would block).
TEST(Backups, AFifoInTheFolderIsSkippedUnopened) {
#ifdef Q_OS_UNIX
    QTemporaryDir tmp;
    BackupStore store(tmp.path());
    QString kept;
    ASSERT_TRUE(store.save(Filled(0x11), "TAVOUL", kNoon.addSecs(-60), &kept));
    const QString fifoBackup = tmp.filePath("20261213-115800-TAVOUL.bin");
    const QString fifoSum = BackupStore::ChecksumPath(kept);
    QFile::remove(fifoSum);
    for (const QString& p : {fifoBackup, fifoSum})
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    BackupSaveReport report;
    ASSERT_TRUE(store.save(Filled(0x22), "TAVOUL", kNoon, &report));
    EXPECT_TRUE(report.skipped.contains(fifoBackup));
    EXPECT_TRUE(report.skipped.contains(fifoSum));
    const QList<BackupEntry> all = store.list();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(1).path, kept);
    EXPECT_EQ(all.at(1).check, BackupCheck::NotChecked);
    QString skipped;
    EXPECT_EQ(CheckBackup(kept, FileBytes(kept), &skipped), BackupCheck::NotChecked);
    EXPECT_EQ(skipped, fifoSum);
#endif
}

// Each backup has its SHA-256 beside it in sha256sum's format; the list says whether the bytes
// still match it. Backups made before checksums were kept are "not checked".
TEST(Backups, TheChecksumBesideABackupTellsIntactDamagedOrNotChecked) {
    QTemporaryDir tmp;
    BackupStore store(tmp.path());
    QString path;
    ASSERT_TRUE(store.save(Filled(0x11), "TAVOUL", kNoon, &path));
    const QByteArray line = FileBytes(BackupStore::ChecksumPath(path));
    EXPECT_EQ(line,
              QCryptographicHash::hash(QByteArray(kImageSize, '\x11'), QCryptographicHash::Sha256)
                      .toHex() +
                  "  20261213-120000-TAVOUL.bin\n");

    struct Case {
        const char* what;
        std::function<void(const QString& image, const QString& sum)> change;
        qint64 size;
        BackupCheck check;
    };
    const auto write = [](const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const Case cases[] = {
        {"as saved", [](const QString&, const QString&) {}, kImageSize, BackupCheck::Intact},
        {"one byte changed",
         [&](const QString& image, const QString&) {
             QByteArray b = FileBytes(image);
             b[0x3F01] = 2;
             write(image, b);
         },
         kImageSize, BackupCheck::Damaged},
        {"no checksum", [](const QString&, const QString& sum) { QFile::remove(sum); }, kImageSize,
         BackupCheck::NotChecked},
        {"checksum unreadable", [&](const QString&, const QString& sum) { write(sum, "junk\n"); },
         kImageSize, BackupCheck::Damaged},
        {"cut short, no checksum",
         [&](const QString& image, const QString& sum) {
             QFile::remove(sum);
             write(image, QByteArray(100, '\x11'));
         },
         100, BackupCheck::Damaged},
    };
    for (const Case& c : cases) {
        QTemporaryDir own;
        BackupStore caseStore(own.path());
        QString p;
        ASSERT_TRUE(caseStore.save(Filled(0x11), "TAVOUL", kNoon, &p));
        c.change(p, BackupStore::ChecksumPath(p));
        const QList<BackupEntry> all = caseStore.list();
        ASSERT_EQ(all.size(), 1);
        EXPECT_EQ(all[0].size, c.size) << c.what;
        EXPECT_EQ(all[0].check, c.check) << c.what;
    }
}

// Backups of the folder earlier versions used are moved in: a name that is taken gets a number,
// the checksums come along, and the old folder goes.
TEST(Backups, OldBackupsAreMovedInAndAClashLosesNothing) {
    QTemporaryDir tmp;
    BackupStore old(tmp.filePath("ZELT/ZELT/backups"));
    BackupStore store(tmp.filePath("ZELT/backups"));
    QString oldSame, oldOnly, kept;
    ASSERT_TRUE(old.save(Filled(0x01), "TAVOUL", kNoon, &oldSame));
    ASSERT_TRUE(old.save(Filled(0x02), "TAVOUL", kNoon.addDays(1), &oldOnly));
    QFile::remove(BackupStore::ChecksumPath(oldOnly));  // made before checksums were kept
    const QDateTime made = QDateTime::currentDateTime().addDays(-3);
    SetMade(oldSame, made);
    ASSERT_TRUE(store.save(Filled(0x03), "TAVOUL", kNoon, &kept));  // the same name

    EXPECT_EQ(store.adopt(old.folder()), 2);
    EXPECT_FALSE(QFileInfo::exists(old.folder()));
    QList<BackupEntry> all = store.list();
    ASSERT_EQ(all.size(), 3);
    QMap<QString, BackupEntry> byName;
    for (const BackupEntry& e : all) byName[QFileInfo(e.path).fileName()] = e;
    ASSERT_EQ(byName.keys(),
              QStringList({"20261213-120000-TAVOUL.1.bin", "20261213-120000-TAVOUL.bin",
                           "20261214-120000-TAVOUL.bin"}));
    const BackupEntry moved = byName["20261213-120000-TAVOUL.1.bin"];
    EXPECT_EQ(FileBytes(moved.path), QByteArray(kImageSize, '\x01'));
    EXPECT_EQ(moved.check, BackupCheck::Intact);
    EXPECT_EQ(moved.model, "TAVOUL");
    EXPECT_EQ(moved.made.toSecsSinceEpoch(), made.toSecsSinceEpoch());
    EXPECT_EQ(FileBytes(kept), QByteArray(kImageSize, '\x03'));
    EXPECT_EQ(byName["20261213-120000-TAVOUL.bin"].check, BackupCheck::Intact);
    EXPECT_EQ(byName["20261214-120000-TAVOUL.bin"].check, BackupCheck::NotChecked);
    EXPECT_EQ(store.adopt(old.folder()), 0);  // once
}

TEST(Backups, AFailedWriteLeavesTheOldFile) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("image.bin");
    ASSERT_TRUE(WriteImageFile(path, Filled(0x33)));
    // A folder in the way of the temporary file: the write fails and the old file stays.
    QString error;
    EXPECT_FALSE(WriteImageFile(tmp.filePath("missing/image.bin"), Filled(0x44), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(path), QByteArray(kImageSize, '\x33'));

    BackupStore blocked(path + "/backups");  // a file where the folder should be
    EXPECT_FALSE(blocked.save(Filled(0x55), "TAVOUL", kNoon, nullptr, &error));
    EXPECT_EQ(FileBytes(path), QByteArray(kImageSize, '\x33'));
    // The folder and the system's reason ("Path not found." on Windows).
    EXPECT_TRUE(error.startsWith("cannot create " + path + "/backups: ")) << error.toStdString();
#ifndef Q_OS_WIN
    EXPECT_TRUE(error.contains("Not a directory")) << error.toStdString();
#endif
}

// Restoring a backup of another model names both models before asking; a backup of the radio's
// own model is asked about as before.
TEST(Backups, TheRestoreQuestionNamesBothModelsWhenTheyDiffer) {
    BackupEntry b;
    b.path = "/b/20261213-120000-TAVOEU.bin";
    b.when = kNoon;
    b.model = "TAVOEU";
    b.check = BackupCheck::Intact;
    const QString same = txt::safety::RestoreConfirm(b, 1, "TAVOEU");
    EXPECT_TRUE(same.startsWith("Write the backup 20261213-120000-TAVOEU.bin"))
        << same.toStdString();
    for (int lang : {1, 2}) {
        const QString other = txt::safety::RestoreConfirm(b, lang, "TAVOUL");
        const QString first = other.section("\r\n", 0, 0);
        EXPECT_TRUE(first.contains("TAVOEU") && first.contains("TAVOUL")) << other.toStdString();
        EXPECT_TRUE(other.endsWith(txt::safety::RestoreConfirm(b, lang))) << lang;
    }
}

// A backup that cannot be written says why in the system's words and leaves nothing behind.
TEST(Backups, ABackupThatCannotBeWrittenSaysWhy) {
    test::FullDisk disk(test::DiskFault::Tmpfs);
    ZELT_REQUIRE_DISK(disk);
    ASSERT_TRUE(QDir().mkpath(disk.path("backups")));
    disk.fill();
    BackupStore store(disk.path("backups"));
    BackupSaveReport report;
    EXPECT_FALSE(store.save(Filled(0x11), "TAVOUL", kNoon, &report));
    EXPECT_TRUE(report.error.contains("No space left on device")) << report.error.toStdString();
    EXPECT_TRUE(QDir(disk.path("backups")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(Verify, ComparesOnlyTheWrittenBytes) {
    const RadioImage sent = Filled(0x5A);
    struct Case {
        QList<int> changed;
        int first;
        int count;
    };
    const Case cases[] = {
        {{}, -1, 0},
        {{0x3F40, 0x3FFF}, -1, 0},  // never written, never compared
        {{0x2000, 0x1A30, 0x1A31}, 0x1A30, 3},
        {{0x0000, 0x3F3F, 0x3F40}, 0x0000, 2},
    };
    for (const Case& c : cases) {
        RadioImage back = sent;
        for (int a : c.changed) back[std::size_t(a)] ^= 0xFF;
        const VerifyResult r = CompareWritten(sent, back);
        EXPECT_EQ(r.firstAddr, c.first);
        EXPECT_EQ(r.differing, c.count);
        EXPECT_EQ(r.ok(), c.count == 0);
    }
}
