// zelt-cli support: the zip file it writes opens with the system's unzip and holds the
// bundle's files.
#include "test_cli_support.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt::test;

namespace {

// The exitCode pointer must be non-null. It gets the exit code after at most 30 seconds of
// waiting, and the return value is standard output decoded as UTF-8.
QString Unzip(const QStringList& args, int* exitCode) {
    QProcess p;
    p.start(QStringLiteral("unzip"), args);
    p.waitForFinished(30000);
    *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(CliSupport, WritesAZipTheSystemsUnzipReads) {
    // A missing unzip skips the test instead of failing it, since the archive can only be checked
    // with it.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir tmp;
    const QString zip = tmp.filePath(QStringLiteral("bundle.zip"));
    // The probe of a port that is not there leaves a trace and log lines behind.
    const QString missing = tmp.filePath(QStringLiteral("ttyUSB9"));
    // The result is ignored: this run is only there to leave a probe trace and log lines for the
    // bundle to pack.
    RunCli({"probe", "--port", missing});
    const CliResult r = RunCli({"support", "--out", zip, "--port", missing, "--in",
                                InstallRootDir() + "/V100/Init/1_TAVO_New.dat"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("The open document"));

    int code = -1;
    // -tq tests the archive quietly; only the exit code matters.
    Unzip({"-tq", zip}, &code);
    EXPECT_EQ(code, 0);
    const QString listing = Unzip({"-Z1", zip}, &code);
    ASSERT_EQ(code, 0);
    QStringList names = listing.split('\n', Qt::SkipEmptyParts);
    QStringList traces = names.filter(QRegularExpression("^traces/.+"));
    // Trace names differ from run to run, so they are kept apart in traces and dropped from names.
    // The 7-character "traces/" folder entry stays in the fixed listing.
    names.removeIf([](const QString& n) { return n.size() > 7 && n.startsWith("traces/"); });
    EXPECT_EQ(names, (QStringList{"README.txt", "about.txt", "settings.txt", "ports.txt", "log/",
                                  "log/zelt.log", "traces/", "document/", "document/1_TAVO_New.dat",
                                  "document/1_TAVO_New.fre"}));
    ASSERT_FALSE(traces.isEmpty());
    // The last trace must be the probe's, such as "...-probe-no-port.txt" or one with a number,
    // like "...-probe-no-port.2.txt".
    EXPECT_TRUE(
        QRegularExpression("-probe-no-port(\\.\\d+)?\\.txt$").match(traces.last()).hasMatch())
        << traces.last().toStdString();

    // -p prints one member to standard output, so the ports report and the log can be searched as
    // text.
    const QString ports = Unzip({"-p", zip, "ports.txt"}, &code);
    EXPECT_TRUE(ports.contains("It cannot be opened (" + missing + ").")) << ports.toStdString();
    EXPECT_TRUE(ports.contains("is not there")) << ports.toStdString();
    const QString log = Unzip({"-p", zip, "log/zelt.log"}, &code);
    EXPECT_TRUE(log.contains("zelt.link: probe ended: no-port")) << log.toStdString();
}
