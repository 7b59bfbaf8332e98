// The backup store (names, listing, the cap on kept backups, checked writes) and the comparison
// behind verify after write.
#include "files/backups.h"
#include "link/verify.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    for (const char* bad : {"20261313-120000-TAVOUL.bin", "20261213-120000.bin",
                            "20261213-120000-TAVOUL.dat", "notes-TAVOUL.bin"})
        EXPECT_FALSE(BackupStore::ParseFileName(bad, nullptr)) << bad;
}

TEST(Backups, SavesTheImageAndListsNewestFirst) {
    QTemporaryDir tmp;
    BackupStore store(tmp.filePath("deep/backups"));  // created on first use
    QString saved;
    ASSERT_TRUE(store.save(Filled(0x11), "TAVOUL", kNoon, &saved));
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

TEST(Backups, KeepsTheNewestFiftyAndNothingElseIsTouched) {
    QTemporaryDir tmp;
    BackupStore store(tmp.path());
    QFile other(tmp.filePath("notes.bin"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // Saved out of order: the cap goes by the time in the name, not by the order of saving.
    for (int i = 54; i >= 0; --i)
        ASSERT_TRUE(store.save(Filled(std::uint8_t(i)), "TAVOUL", kNoon.addDays(i)));
    ASSERT_TRUE(store.save(Filled(0xEE), "TAVOUL", kNoon.addDays(-1)));

    const QList<BackupEntry> all = store.list();
    ASSERT_EQ(all.size(), BackupStore::kKeep);
    EXPECT_EQ(all.first().when, kNoon.addDays(54));
    EXPECT_EQ(all.last().when, kNoon.addDays(5));
    EXPECT_TRUE(QFile::exists(tmp.filePath("notes.bin")));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), BackupStore::kKeep + 1);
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
