// Running the built zelt-cli from tests, and building data files and images to feed it.
#pragma once

#include "app/appstate.h"
#include "app/startup.h"
#include "files/datafile.h"
#include "model/image.h"
#include "samplecodeplug.h"
#include "test_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelt::test {

struct CliResult {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// The per-user data folder the tool sees when tests run it (XDG_DATA_HOME), so its backups
// never land in the real home folder. A test may point it at a folder of its own.
inline QString& CliDataHome() {
    static QTemporaryDir dir;
    static QString path = dir.path();
    return path;
}

inline CliResult RunCli(const QStringList& args, int timeoutMs = 60000) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), CliDataHome());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZELT_CLI_PATH), args);
    CliResult r;
    if (!p.waitForStarted() || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.crashed = true;
        r.err = QStringLiteral("(did not finish)");
        return r;
    }
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
#ifdef Q_OS_WIN
    // The C runtime ends each line of the tool's text output with "\r\n"; the tests compare
    // the lines themselves.
    for (QString* text : {&r.out, &r.err}) {
        EXPECT_EQ(text->count(QLatin1Char('\n')), text->count(QLatin1String("\r\n")))
            << text->toStdString();
        text->replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
#endif
    return r;
}

inline QString InstallRootDir() {
    return QStringLiteral(ZELT_ROOT_DIR);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QByteArray ImageBytes(const RadioImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
}

inline RadioImage ImageOf(const QByteArray& bytes) {
    RadioImage image{};
    std::copy_n(bytes.cbegin(), std::min<qsizetype>(bytes.size(), kImageSize), image.begin());
    return image;
}

// The start-up state of the build's installation, answering every box from a script.
inline void StartUp(AppState& app, ScriptedPrompter& prompter) {
    app.prompter = &prompter;
    InitStartUpState(app, InstallRootDir() + QStringLiteral("/V100"), false);
}

// The working codeplug's data file bytes (main file + channel file), with the date of the
// identity block blanked so that two documents made on different days compare equal.
inline QByteArray DocumentBytes(const QString& mainPath) {
    QByteArray main = ReadBytes(mainPath);
    if (main.size() >= 573) main.replace(565, 8, QByteArray(8, '-'));
    return main + ReadBytes(ChannelFileName(mainPath));
}

}  // namespace zelt::test
