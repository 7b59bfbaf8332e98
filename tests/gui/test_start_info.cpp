// zelt --help and --version: answered before any window system is needed. The real program's
// start to its first frame, as the start-up benchmark runs it.
#include "app/ui/shellstart.h"
#include "test_support.h"
#include "zelt_version.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace zelt;

TEST(StartInfo, HelpAndVersionAreFoundAmongThePlatformsOwnOptions) {
    const struct {
        QStringList args;
        StartInfo expected;
    } cases[] = {
        {{"zelt", "--help"}, StartInfo::Help},
        {{"zelt", "-h"}, StartInfo::Help},
        {{"zelt", "--version"}, StartInfo::Version},
        {{"zelt", "-v"}, StartInfo::Version},
        {{"zelt", "--bogus", "--version"}, StartInfo::Version},
        {{"zelt"}, StartInfo::None},
        {{"zelt", "--port", "--help"}, StartInfo::None},  // the port's value
        // Qt's own single-dash options hold the letters h and v.
        {{"zelt", "-reverse", "-stylesheet", "a.qss", "-platformtheme", "x"}, StartInfo::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestedStartInfo(c.args), c.expected) << c.args.join(' ').toStdString();

    // Given after the application exists, they still mean "print and leave".
    StartOptions options;
    QString error, text;
    EXPECT_FALSE(ParseStartOptions({"zelt", "--version"}, &options, &error, &text));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(text, QStringLiteral("zelt %1\n").arg(QLatin1String(kProgramVersion)));
}

// The real program, with no display, no platform chosen and no way to reach one.
TEST(StartInfo, TheProgramAnswersWithoutADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    const auto run = [&env](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZELT_ROOT_DIR "/V100/zelt"), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    };
    EXPECT_EQ(run({"--version"}).toUtf8(),
              test::NativeLines("zelt " + QByteArray(kProgramVersion) + "\n"));
    const QString help = run({"--help"});
    for (const char* option : {"zelt [options]", "--help", "--version", "--port <PATH>",
                               "--install-root <DIR>", "--all-languages"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option << "\n" << help.toStdString();
}

namespace {

// Runs the real program in a scratch installation until it has drawn its window; it must say
// so on the standard output and leave, having asked and stored nothing.
void expectStartsAndSaysShown(const QProcessEnvironment& platform) {
    const test::ScratchInstall install;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELT_ROOT_DIR "/Version.ini"),
                            install.root() + QStringLiteral("/Version.ini")));
    install.writeFile(QStringLiteral("language/mysetup.ini"),
                      "[language]\nIsFirstRun=0\ncomPort=1\nCurrentLanguage=1\n");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(platform);
    const QString config = install.root() + QStringLiteral("/config");
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(
        QStringLiteral(ZELT_ROOT_DIR "/V100/zelt"),
        {QStringLiteral("--quit-when-shown"), QStringLiteral("--install-root"), install.root()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.readAllStandardOutput(), test::NativeLines("shown\n"));
    // Nothing was stored: the window was not closed.
    EXPECT_FALSE(QFile::exists(config));
}

}  // namespace

// The whole start, with the work begun before the application object and on other threads:
// the program draws its window, says so on the standard output and leaves, asking nothing.
TEST(StartInfo, TheProgramStartsAndSaysWhenItsWindowIsShown) {
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    expectStartsAndSaysShown(offscreen);
}

// The same on an X display, where the start also hands the X server its part of the first
// frame early: on a private Xvfb, when one is installed.
TEST(StartInfo, TheProgramStartsOnAnXDisplay) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcess xvfb;
    // -displayfd 1: Xvfb picks a free display and writes its number on the standard output.
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted(10000));
    QByteArray number;
    while (!number.endsWith('\n') && xvfb.waitForReadyRead(10000)) number += xvfb.readAll();
    ASSERT_TRUE(number.endsWith('\n')) << "Xvfb did not say its display";

    QProcessEnvironment x11;
    x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    x11.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
    expectStartsAndSaysShown(x11);
    xvfb.terminate();
    xvfb.waitForFinished(10000);
}
