// The background picture read at start is handed to the first window that asks for it; every
// other request reads the file as it is then.
#include "app/ui/warmup.h"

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

}  // namespace
}  // namespace zelt
