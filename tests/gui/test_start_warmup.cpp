// The background picture read at start is handed to the first window that asks for it; every
// other request reads the file as it is then. A session bus counts as running only where the
// bus library would find it without starting one.
#include "app/ui/warmup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelt {
namespace {

QImage picture(QRgb colour) {
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage read(StartWarmUp& warmUp, const QString& path) {
    return warmUp.readPicture(path).convertToFormat(QImage::Format_RGB32);
}

TEST(StartWarmUp, HandsOverThePictureReadAtStartOnceAndReadsEveryOtherRequest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("BK_1.png"));
    const QString second = dir.filePath(QStringLiteral("BK_2.png"));
    ASSERT_TRUE(picture(qRgb(10, 20, 30)).save(first));
    ASSERT_TRUE(picture(qRgb(200, 100, 0)).save(second));

    StartWarmUp warmUp(first);
    EXPECT_EQ(read(warmUp, second), picture(qRgb(200, 100, 0)));
    EXPECT_EQ(read(warmUp, first), picture(qRgb(10, 20, 30)));
    // Taken once: a changed file is read again, and a missing one gives no picture.
    ASSERT_TRUE(picture(qRgb(1, 2, 3)).save(first));
    EXPECT_EQ(read(warmUp, first), picture(qRgb(1, 2, 3)));
    EXPECT_TRUE(warmUp.readPicture(dir.filePath(QStringLiteral("none.png"))).isNull());
}

TEST(StartWarmUp, AMissingStartPictureGivesNoPicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    StartWarmUp warmUp(dir.filePath(QStringLiteral("BK_1.jpg")));
    EXPECT_TRUE(warmUp.readPicture(dir.filePath(QStringLiteral("BK_1.jpg"))).isNull());
}

// A session bus is there when its address is given or the user's runtime folder holds its
// socket; otherwise the program must not have one started.
TEST(SessionBusRuns, OnlyWithAnAddressOrARuntimeBusSocket) {
    QTemporaryDir withBus, withoutBus;
    ASSERT_TRUE(withBus.isValid() && withoutBus.isValid());
    // A plain file stands in for the socket: only its presence counts.
    QFile busFile(withBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(busFile.open(QIODevice::WriteOnly));
    busFile.close();
    const struct {
        const char* address;
        QString runtimeDir;
        bool runs;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", QString(), true},
        {"unix:path=/run/user/1000/bus", withoutBus.path(), true},
        {"", withBus.path(), true},
        {"", withoutBus.path(), false},
        {"", QString(), false},
        {"", withoutBus.filePath(QStringLiteral("gone")), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionBusRuns(QByteArray(c.address), c.runtimeDir), c.runs)
            << c.address << " " << qPrintable(c.runtimeDir);
}

}  // namespace
}  // namespace zelt
