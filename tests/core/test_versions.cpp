/*
 * Tests reading Version.ini into a VersionTable, checking and formatting version texts, building
 * the mismatch question, and starting another version's program. ReadVersionTable turns an install
 * root's Version.ini into CurrentVersion, SoftVersions and the flat VersionPairs list, which
 * VerCompatible and SoftVerFor then read. OtherVersionTest gives an AppState a program folder and
 * a pair table, so ReadDocFiles and StartOtherVersion can be driven through the fake prompter and
 * launcher of FilesApp.
 */
#include "app/doccommands.h"
#include "app/otherversion.h"
#include "files/datafile.h"
#include "files/versions.h"
#include "files_fixture.h"

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::filestest;

namespace {

// The expected launched path carries ".exe" on Windows only, so the same test holds on every
// platform.
QString exe(const QString& path) {
#ifdef Q_OS_WIN
    return path + QStringLiteral(".exe");
#else
    return path;
#endif
}

TEST(VersionTable, ReadsPairsFromVersionIni) {
    test::ScratchInstall inst;
    // CRLF line ends and spaces around Firm1's key and value; the expected pairs show them trimmed
    // and each FirmN text split into two four-character versions.
    inst.writeFile(QStringLiteral("Version.ini"),
                   "[Version]\r\nCurrentVersion=V100\r\nSoftVersionCount=2\r\n"
                   "FirmVersionCount=2\r\n[Soft]\r\nVersion0=V100\r\nVersion1=V102\r\n"
                   "[Firm]\r\nFirm0=V100V100\r\nFirm1 = V102V101  \r\n");
    const VersionTable t = ReadVersionTable(inst.root());
    EXPECT_EQ(t.CurrentVersion, QStringLiteral("V100"));
    EXPECT_EQ(t.SoftVersions, (QStringList{QStringLiteral("V100"), QStringLiteral("V102")}));
    EXPECT_EQ(t.VersionPairs, (QStringList{QStringLiteral("V100"), QStringLiteral("V100"),
                                           QStringLiteral("V102"), QStringLiteral("V101")}));
    // Pairs are (V100,V100) and (V102,V101); V100 with V101 matches neither, so it is not
    // compatible.
    EXPECT_TRUE(VerCompatible(t, QStringLiteral("V100"), QStringLiteral("V100")));
    EXPECT_FALSE(VerCompatible(t, QStringLiteral("V100"), QStringLiteral("V101")));
    // V101 is the second half of pair V102V101, and the result is its first half; V103 is in no
    // pair, so the result is empty.
    EXPECT_EQ(SoftVerFor(t, QStringLiteral("V101")), QStringLiteral("V102"));
    EXPECT_EQ(SoftVerFor(t, QStringLiteral("V103")), QString());
}

// Without a usable table the program still knows itself: the one pair V100/V100.
TEST(VersionTable, FallsBackToTheOwnPair) {
    // No file, a zero firm count beside a Firm0 entry, a count that is not a number, and a missing
    // FirmVersionCount each yield only the fallback pair.
    const char* const files[] = {
        nullptr,
        "[Version]\nSoftVersionCount=1\nFirmVersionCount=0\n[Firm]\nFirm0=V102V101\n",
        "[Version]\nSoftVersionCount=abc\nFirmVersionCount=1\n[Firm]\nFirm0=V102V101\n",
        "[Version]\nSoftVersionCount=1\n[Firm]\nFirm0=V102V101\n",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text ? text : "no file");
        test::ScratchInstall inst;
        if (text) inst.writeFile(QStringLiteral("Version.ini"), text);
        const VersionTable t = ReadVersionTable(inst.root());
        EXPECT_EQ(t.VersionPairs, (QStringList{QStringLiteral("V100"), QStringLiteral("V100")}));
    }
}

TEST(VersionTexts, DataVersionTextsAndFormatting) {
    const struct {
        QString text;
        bool isVersion;
    } cases[] = {
        {QStringLiteral("V100"), true},  {QString::fromLatin1("V100\0  ", 7), true},
        {QStringLiteral("V999"), true},  {QStringLiteral("V10"), false},
        {QStringLiteral("X100"), false}, {QStringLiteral("v100"), false},
        {QStringLiteral("V1.0"), false}, {QStringLiteral("V1000"), false},
        {QStringLiteral("V/.."), false}, {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDataVerText(c.text), c.isVersion) << c.text.toStdString();
    // The dot goes after the first digit: "V102" becomes "V1.02".
    EXPECT_EQ(FmtVer(QStringLiteral("V102")), QStringLiteral("V1.02"));
    EXPECT_EQ(FmtVer(QStringLiteral("V100")), QStringLiteral("V1.00"));
}

TEST(VersionTexts, MismatchQuestion) {
    // The third argument picks the kind (1 data file, 0 firmware), the fourth the language (1
    // English, 2 Chinese); both versions appear formatted by FmtVer.
    EXPECT_EQ(VerMismatchText(QStringLiteral("V100"), QStringLiteral("V101"), 1, 1),
              QStringLiteral("incompatible version. It may cause unknown error.To start the "
                             "corresponding software version, or not?\r\nDataFile version is "
                             "V1.01\r\nprogramming software is V1.00"));
    EXPECT_EQ(VerMismatchText(QStringLiteral("V100"), QStringLiteral("V205"), 0, 1),
              QStringLiteral("incompatible version. It may cause unknown error.To start the "
                             "corresponding software version, or not?\r\nFirmware version is "
                             "V2.05\r\nprogramming software is V1.00"));
    EXPECT_EQ(VerMismatchText(QStringLiteral("V100"), QStringLiteral("V101"), 1, 2),
              QStringLiteral("版本不兼容，有可能引起未知错误，是否启动对应版本软件？\r\n"
                             "数据文件版本为 V1.01\r\n写频软件版本为 V1.00"));
}

class OtherVersionTest : public ::testing::Test {
  protected:
    FilesApp f;
    AppState& app = f.app;
    void SetUp() override {
        app.programDir = f.path(QStringLiteral("V100"));
        // The pair ("../.", "V103") puts a text that is no version where a program folder is
        // looked up.
        app.versions.VersionPairs =
            QStringList{QStringLiteral("V100"), QStringLiteral("V100"), QStringLiteral("V102"),
                        QStringLiteral("V101"), QStringLiteral("../."), QStringLiteral("V103")};
    }
};

// A data file of version V101 asks the question; Yes starts the program of folder V102 and ends
// this one, No only stops the Open.
TEST_F(OtherVersionTest, OpenOfAnotherDataVersionOffersItsProgram) {
    Codeplug src;
    FillSample(src);
    src.CopyToFileBuf();
    QByteArray main = EncodeRadioSet(src.FileRadioSet);
    // The first four bytes hold the data version; "V101" makes the file differ from the program's
    // V100.
    main.replace(0, 4, "V101");
    app.doc.DocFileName = f.path(QStringLiteral("old.dat"));
    WriteBytes(app.doc.DocFileName, main);
    WriteBytes(ChannelFileName(app.doc.DocFileName),
               ChannelBytes(src.FileRadioSet, src.FileChInfo));

    f.prompter.answers = {MsgAnswer::No};
    EXPECT_FALSE(ReadDocFiles(app));
    EXPECT_EQ(f.prompter.texts(),
              QStringList{VerMismatchText(QStringLiteral("V100"), QStringLiteral("V101"), 1, 1)});
    EXPECT_TRUE(f.launcher.started.isEmpty());

    f.prompter.clear();
    f.prompter.answers = {MsgAnswer::Yes};
    // ReadDocFiles returns false on either answer: the Open never goes on.
    EXPECT_FALSE(ReadDocFiles(app));
    EXPECT_EQ(f.prompter.shown.size(), 1);
    // SoftVerFor maps V101 to V102, so the program is looked for in folder V102 beside programDir.
    EXPECT_EQ(f.launcher.started, QStringList{exe(f.path(QStringLiteral("V102/zelt")))});
    EXPECT_EQ(f.launcher.quits, 1);
}

TEST_F(OtherVersionTest, OnlyVersionTextsBecomePaths) {
    const QString noSoft =
        QStringLiteral("Fail to start the software. This version does not exist.");
    // A version without a program, a text from a file that is no version, and a table entry
    // that would climb out of the install root.
    for (const QString& v :
         {QStringLiteral("V109"), QStringLiteral("../x"), QStringLiteral("V103")}) {
        SCOPED_TRACE(v.toStdString());
        f.prompter.clear();
        // Each case shows the same refusal and neither starts a program nor quits; V103 fails
        // because its pair's folder text "../." is not a version.
        StartOtherVersion(app, v);
        EXPECT_EQ(f.prompter.texts(), QStringList{noSoft});
        EXPECT_TRUE(f.launcher.started.isEmpty());
        EXPECT_EQ(f.launcher.quits, 0);
    }
    // A program that fails to start still ends this one, as the user chose to leave it.
    f.launcher.startOk = false;
    // V101 maps to V102, as in the Open test above.
    StartOtherVersion(app, QStringLiteral("V101"));
    EXPECT_EQ(f.launcher.quits, 1);
}

}  // namespace
