// zelt-cli's radio commands against the virtual radio when the trouble is not the radio's: a
// read whose files cannot be written, and a radio whose texts would steer the terminal.
#include "test_cli_radio_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

class CliHostileRadio : public CliRadioTest {};

TEST_F(CliHostileRadio, ReadChecksItsFilesBeforeAskingTheRadio) {
    struct Case {
        QStringList files;
        const char* named;
    };
    const Case cases[] = {
        {{"--out", path("missing/r.dat")}, "--out"},
        {{"--out", path("r.dat"), "--image", path("missing/r.bin")}, "--image"},
    };
    for (const Case& c : cases) {
        radio.clearLog();
        const CliResult r =
            RunCli(QStringList{"read", "--port", radio.devicePath()} + c.files, 20000);
        const std::string shown = c.files.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 1) << shown << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write %1").arg(c.named)))
            << shown << "\n"
            << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("Read Data Completed.")) << shown;
        EXPECT_TRUE(radio.frameLog().isEmpty()) << shown;
    }
    EXPECT_FALSE(QFile::exists(path("r.dat")));
}

TEST_F(CliHostileRadio, TheRadiosTextsReachTheTerminalEscaped) {
    sim::Identity identity;
    identity.model = "\x1b[2J\x1b";
    radio.setIdentity(identity);
    const CliResult r = RunCli({"probe", "--port", radio.devicePath()}, 20000);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("\\x1B[2J\\x1B")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QChar(0x1B)));
    EXPECT_FALSE(r.out.contains(QChar(0x1B)));
}

}  // namespace
