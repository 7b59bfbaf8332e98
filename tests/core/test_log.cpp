// The program's log: its rotating files and what a logged line looks like.
#include "base/log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A line of exactly n bytes with its line end (n - 1 characters: the tag, then dots).
QByteArray Line(char tag, int n) {
    return QByteArray(1, tag) + QByteArray(n - 2, '.');
}

}  // namespace

TEST(LogFile, MovesOnAtItsLimitAndKeepsOnlyTheNewestFiles) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("log"));
    RotatingLogFile log(folder, /*maxBytes=*/100, /*files=*/3);
    const QDir d(folder);

    // Four lines of 25 bytes fill the file exactly; the fifth starts the next one.
    for (char tag : {'a', 'b', 'c', 'd'}) log.append(Line(tag, 25));
    EXPECT_EQ(QFile(d.filePath("zelt.log")).size(), 100);
    EXPECT_FALSE(QFile::exists(d.filePath("zelt.1.log")));
    log.append(Line('e', 25));
    EXPECT_EQ(Read(d.filePath("zelt.log")), Line('e', 25) + '\n');
    EXPECT_EQ(Read(d.filePath("zelt.1.log")).left(1), "a");

    // Two more rotations: the oldest file (a..d) is dropped, never a fourth file kept.
    for (char tag : {'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm'}) log.append(Line(tag, 25));
    EXPECT_EQ(log.files(), QStringList({d.filePath("zelt.log"), d.filePath("zelt.1.log"),
                                        d.filePath("zelt.2.log")}));
    EXPECT_EQ(Read(d.filePath("zelt.log")), Line('m', 25) + '\n');
    EXPECT_EQ(Read(d.filePath("zelt.1.log")).left(1), "i");
    EXPECT_EQ(Read(d.filePath("zelt.2.log")).left(1), "e");
    EXPECT_FALSE(QFile::exists(d.filePath("zelt.3.log")));
    for (const QString& path : log.files()) EXPECT_LE(QFile(path).size(), 100);

    // A line longer than the limit is cut to fit, so no file ever grows past it.
    log.append(QByteArray(500, 'x'));
    EXPECT_EQ(QFile(d.filePath("zelt.log")).size(), 100);
}

TEST(LogFile, AFolderThatCannotBeMadeDropsTheLineQuietly) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    RotatingLogFile log(blocker + QStringLiteral("/log"));
    log.append("line");
    EXPECT_TRUE(log.files().isEmpty());
}

TEST(LogFile, InstalledLogTakesStampedLinesOfEveryCategory) {
    QTemporaryDir dir;
    InstallLogFile(dir.path());
    qCInfo(lcLink) << "read began";
    qCWarning(lcPort).noquote() << "cannot open /dev/ttyUSB0";
    LogShownMessage(Msg::FileError, QStringLiteral("file error.\r\nno such file"), MsgIcon::Error,
                    MsgAnswer::Ok);
    LogShownMessage(Msg::ReadConfirm, QStringLiteral("Read?"), MsgIcon::Question,
                    MsgAnswer::Cancel);
    RemoveLogFile();
    qCInfo(lcLink) << "after the log was removed";

    const QStringList lines = QString::fromUtf8(Read(QDir(dir.path()).filePath("zelt.log")))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    const QRegularExpression stamp(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(Z|[+-]\\d\\d:\\d\\d) "));
    for (const QString& line : lines)
        EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
    EXPECT_TRUE(lines[0].endsWith("info zelt.link: read began"));
    EXPECT_TRUE(lines[1].endsWith("warning zelt.port: cannot open /dev/ttyUSB0"));
    // An error box keeps its text (on one line); a question keeps only its id and answer.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("warning zelt.ui: error box %1 -> OK: file "
                                                 "error. | no such file")
                                      .arg(int(Msg::FileError))))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(
        QStringLiteral("info zelt.ui: question box %1 -> Cancel").arg(int(Msg::ReadConfirm))))
        << lines[3].toStdString();
}
