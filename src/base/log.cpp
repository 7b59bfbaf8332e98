/*
 * Defines the logging categories and writes log lines into a set of rotating files. InstallLogFile
 * puts WriteLogLine in as Qt's message handler and keeps the handler before it in a mutex-guarded
 * sink. Each message is stamped, flattened to one line and appended to the file. Messages of other
 * categories also go on to the earlier handler, which RemoveLogFile puts back.
 */
#include "base/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <memory>
#include <utility>

namespace zelt {

// Warnings and above unless the log file is installed, which takes the information lines too:
// a program or test without the log prints no chatter.
Q_LOGGING_CATEGORY(lcLink, "zelt.link", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPort, "zelt.port", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFiles, "zelt.files", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "zelt.ui", QtWarningMsg)

QString UserDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("ZELT"));
}

QString LogFolder() {
    return QDir(UserDataFolder()).filePath(QStringLiteral("log"));
}

RotatingLogFile::RotatingLogFile(QString folder, qint64 maxBytes, int files)
    : folder_(std::move(folder)), maxBytes_(maxBytes), files_(files < 1 ? 1 : files) {}

QString RotatingLogFile::FileName(int n) {
    return n == 0 ? QStringLiteral("zelt.log") : QStringLiteral("zelt.%1.log").arg(n);
}

QStringList RotatingLogFile::files() const {
    QStringList found;
    const QDir dir(folder_);
    for (int n = 0; n < files_; ++n) {
        const QString path = dir.filePath(FileName(n));
        if (QFileInfo::exists(path)) found << path;
    }
    return found;
}

void RotatingLogFile::rotate() const {
    const QDir dir(folder_);
    // The oldest goes first, then renames run from the second-oldest down, so no rename meets an
    // existing file: with 3 files, zelt.2.log goes, zelt.1.log becomes zelt.2.log, then zelt.log
    // becomes zelt.1.log.
    QFile::remove(dir.filePath(FileName(files_ - 1)));
    for (int n = files_ - 2; n >= 0; --n)
        QFile::rename(dir.filePath(FileName(n)), dir.filePath(FileName(n + 1)));
}

void RotatingLogFile::append(const QByteArray& line) {
    if (!QDir().mkpath(folder_)) return;
    const QString path = QDir(folder_).filePath(FileName(0));
    const qint64 size = QFileInfo(path).size();
    // A missing or empty file (size 0) never rotates, so one long line cannot push out the whole
    // set; 1048000 bytes written plus a 1000-byte line and its end exceed 1048576, so the files
    // move on first.
    if (size > 0 && size + line.size() + 1 > maxBytes_) rotate();
    // Opened for each line: a program that dies leaves every line written, and two programs
    // writing the same log (the windows and the tool) each append whole lines.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    // The line is cut to maxBytes_ - 1 bytes so that it and its line end fit in one file.
    file.write(line.left(int(maxBytes_ - 1)) + '\n');
}

namespace {

struct LogSink {
    // Guards file and previous, which install and remove change and every logging thread reads.
    QMutex mutex;
    std::unique_ptr<RotatingLogFile> file;
    QtMessageHandler previous = nullptr;
};

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

const char* LevelName(QtMsgType type) {
    switch (type) {
        case QtDebugMsg:
            return "debug";
        case QtInfoMsg:
            return "info";
        case QtWarningMsg:
            return "warning";
        case QtCriticalMsg:
            return "critical";
        case QtFatalMsg:
            return "fatal";
    }
    return "?";
}

// The local time with its offset from UTC: "2026-12-15T02:01:02.123+01:00".
QByteArray Stamp() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs).toUtf8();
}

void WriteLogLine(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    LogSink& sink = Sink();
    const char* category = context.category ? context.category : "default";
    const bool ours = qstrncmp(category, "zelt.", 5) == 0;
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&sink.mutex);
        // The earlier handler is copied under the lock and called after the lock is released, so
        // it never runs while the mutex is held.
        previous = sink.previous;
        if (sink.file) {
            QString shown = text;
            // Newlines become " | " and carriage returns are dropped, so each message stays on one
            // line.
            shown.replace(QLatin1Char('\n'), QLatin1String(" | "));
            shown.remove(QLatin1Char('\r'));
            const QByteArray line =
                Stamp() + ' ' + LevelName(type) + ' ' + category + ": " + shown.toUtf8();
            sink.file->append(line);
        }
    }
    if (!ours && previous) previous(type, context, text);
}

}  // namespace

void InstallLogFile(const QString& folder) {
    LogSink& sink = Sink();
    QMutexLocker lock(&sink.mutex);
    sink.file = std::make_unique<RotatingLogFile>(folder);
    const QtMessageHandler previous = qInstallMessageHandler(WriteLogLine);
    // A second install would get WriteLogLine itself back; keeping that would make the handler
    // call itself.
    if (previous != WriteLogLine) sink.previous = previous;
    // Turns on the information lines of every zelt category; warnings and above already pass by
    // the category defaults.
    QLoggingCategory::setFilterRules(QStringLiteral("zelt.*.info=true"));
}

void RemoveLogFile() {
    LogSink& sink = Sink();
    QMutexLocker lock(&sink.mutex);
    // Without an installed file there is nothing to undo, so a second call leaves the handler
    // alone.
    if (!sink.file) return;
    qInstallMessageHandler(sink.previous);
    QLoggingCategory::setFilterRules(QStringLiteral("zelt.*.info=false"));
    sink.file.reset();
    sink.previous = nullptr;
}

namespace {

const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None:
            return "message";
        case MsgIcon::Information:
            return "information";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::Warning:
            return "warning";
        case MsgIcon::Error:
            return "error";
    }
    return "message";
}

}  // namespace

const char* AnswerName(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Ok:
            return "OK";
        case MsgAnswer::Cancel:
            return "Cancel";
        case MsgAnswer::Yes:
            return "Yes";
        case MsgAnswer::No:
            return "No";
        case MsgAnswer::Retry:
            return "Retry";
    }
    return "?";
}

void LogShownMessage(Msg id, const QString& text, MsgIcon icon, MsgAnswer answer) {
    const bool problem = icon == MsgIcon::Warning || icon == MsgIcon::Error;
    // Other boxes may quote what the user typed: only their id and answer are kept.
    QString line = QStringLiteral("%1 box %2 -> %3")
                       .arg(QLatin1String(IconName(icon)))
                       .arg(int(id))
                       .arg(QLatin1String(AnswerName(answer)));
    // Problems are logged as warnings, which pass the default filter; the rest are logged as info,
    // which is dropped unless InstallLogFile has turned info on.
    if (problem) {
        line += QStringLiteral(": ") + text;
        qCWarning(lcUi).noquote() << line;
    } else {
        qCInfo(lcUi).noquote() << line;
    }
}

}  // namespace zelt
