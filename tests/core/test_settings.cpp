/*
 * Tests how LoadSettings reads and rewrites the language ini of a scratch install, how
 * WriteSetting changes a single key, and how window geometry is kept in the user's native settings
 * store. SettingsFileTest points AppState at the scratch program directory in SetUp, before any
 * test body runs. Each case then writes raw ini bytes, loads them, and checks both the AppState
 * fields and the exact bytes left in the file, including line ends and lines the program does not
 * own. GeometryTest starts each test from an empty user store in its own temporary directory, so
 * the defaults can be seen.
 */
#include "app/appstate.h"
#include "app/settings.h"
#include "files_fixture.h"
#include "link/serialport.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::filestest;

namespace {

class SettingsFileTest : public ::testing::Test {
  protected:
    test::ScratchInstall inst;
    AppState app;
    void SetUp() override { app.programDir = inst.programDir(); }
    // The file sits under root()/language, not under programDir, so tests write and read it where
    // the scratch install keeps it.
    QString iniPath() const { return inst.root() + QStringLiteral("/language/mysetup.ini"); }
    void writeIni(const QByteArray& text) { WriteBytes(iniPath(), text); }
    QByteArray ini() const { return ReadBytes(iniPath()); }
};

// The interface always starts in English; the file then says so, the first-run flag is
// cleared, the port is kept, and lines the program does not own stay as they were.
TEST_F(SettingsFileTest, FirstRunStartsInEnglishAndKeepsThePort) {
    // CRLF line ends, a padded port value " 3 ", a leading comment and a foreign section; the
    // expected bytes show only IsFirstRun, the trimmed comPort and CurrentLanguage rewritten.
    writeIni(
        "; installed by setup\r\n[language]\r\nIsFirstRun=1\r\ncomPort= 3 \r\n"
        "Handshaking=0\r\nStopBit=1\r\nCurrentLanguage=2\r\n[other]\r\nx=y\r\n");
    // These values are set first so the checks below show LoadSettings replacing them: language 2
    // becomes 1, port 7 gives way to the file's 3, the queued message is cleared, and work mode
    // and band are reset to mode 1 and the 28.0 to 29.695 range.
    app.LangIndex = 2;
    app.ComPort = 7;
    app.msgQueue.QueueMsg(QStringLiteral("old"));
    app.doc.cp.RadioSet.WorkMode = 0;
    app.doc.cp.SetBandRange(0);
    LoadSettings(app);
    EXPECT_EQ(app.LangIndex, 1);
    EXPECT_EQ(app.PrevLangIndex, 1);
    EXPECT_EQ(app.EnglishOnly, 1);
    EXPECT_EQ(app.ComPort, 3);
    EXPECT_EQ(app.msgQueue.count(), 0);
    EXPECT_EQ(app.doc.cp.ModelTitle, QStringLiteral("TAVOUL"));
    EXPECT_EQ(app.doc.cp.RadioSet.WorkMode, 1);
    EXPECT_EQ(app.doc.cp.BandRangeText, kHfRangeText);
    EXPECT_DOUBLE_EQ(app.doc.cp.BandLowFre, 28.0);
    EXPECT_DOUBLE_EQ(app.doc.cp.BandHighFre, 29.695);
    EXPECT_EQ(ini(),
              QByteArray("; installed by setup\r\n[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n"
                         "Handshaking=0\r\nStopBit=1\r\nCurrentLanguage=1\r\n[other]\r\n"
                         "x=y\r\n"));

    // A later run: nothing to change but the language.
    writeIni("[language]\nIsFirstRun=0\ncomPort=3\nHandshaking=0\nStopBit=1\nCurrentLanguage=2\n");
    // The same app is loaded again from an LF file; only CurrentLanguage differs, and the LF ends
    // are kept.
    LoadSettings(app);
    EXPECT_EQ(ini(), QByteArray("[language]\nIsFirstRun=0\ncomPort=3\nHandshaking=0\nStopBit=1\n"
                                "CurrentLanguage=1\n"));
}

// A missing file, key or number: the start-up values, and a complete file for the next start
// (a new file with the platform's line ends, an existing one with its own).
TEST_F(SettingsFileTest, IncompleteFilesAreWrittenAnew) {
    const struct {
        const char* name;
        // An empty text means the file is removed and not written again, so the "no file" case
        // really loads with no file.
        QByteArray text;  // empty: no file
        int comPort;
        const char* expected;
    } cases[] = {
        {"no file",
         {},
         1,
         "[language]\nIsFirstRun=0\ncomPort=1\nHandshaking=0\nStopBit=1\nCurrentLanguage=1\n"},
        {"port not a number", "[language]\nIsFirstRun=0\ncomPort=COM3\nStopBit=2\n", 1,
         "[language]\nIsFirstRun=0\ncomPort=1\nStopBit=2\nHandshaking=0\nCurrentLanguage=1\n"},
        {"port out of range", "[language]\ncomPort=70000\n\n[x]\n", 1,
         "[language]\ncomPort=1\nIsFirstRun=0\nHandshaking=0\nStopBit=1\nCurrentLanguage=1\n\n"
         "[x]\n"},
        {"value cut at NUL", QByteArray("[language]\ncomPort=4\0junk\nIsFirstRun=0\n", 39), 4,
         "[language]\ncomPort=4\nIsFirstRun=0\nHandshaking=0\nStopBit=1\nCurrentLanguage=1\n"},
    };
    // The file is removed on every pass so one case's rewritten output never feeds the next. Keys
    // that are missing are added inside [language], before any later section, as "port out of
    // range" shows with its blank line and [x] kept after them. The NUL case gives its size of 39
    // so the NUL and "junk" stay in the bytes; the port still reads as 4 and the junk is dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniPath());
        if (!c.text.isEmpty()) writeIni(c.text);
        LoadSettings(app);
        EXPECT_EQ(app.ComPort, c.comPort);
        // Only a file created from nothing takes the platform's line ends; an existing LF file
        // keeps LF.
        EXPECT_EQ(ini(),
                  c.text.isEmpty() ? zelt::test::NativeLines(c.expected) : QByteArray(c.expected));
    }
}

// Every number the port list can give survives a restart, whatever the device is called.
TEST_F(SettingsFileTest, EveryListedPortNumberIsKeptByTheNextStart) {
    // Device names from serial, USB, ACM, on-board, Bluetooth and COM naming; each number from
    // PortNumberForDevice is stored with WriteSetting and must come back from LoadSettings
    // unchanged.
    for (const char* device : {"ttyS0", "ttyUSB3", "ttyACM99", "ttyAMA0", "rfcomm0", "ttyXRUSB1",
                               "COM256", "COM32767"}) {
        SCOPED_TRACE(device);
        const int number = PortNumberForDevice(QString::fromLatin1(device));
        writeIni(
            "[language]\nIsFirstRun=0\ncomPort=1\nHandshaking=0\nStopBit=1\n"
            "CurrentLanguage=1\n");
        ASSERT_TRUE(WriteSetting(app.settingsLocation(), QStringLiteral("comPort"), number));
        LoadSettings(app);
        EXPECT_EQ(app.ComPort, number);
        EXPECT_TRUE(ini().contains("\ncomPort=" + QByteArray::number(number) + "\n"));
    }
    // Beyond what the numbering can give: the start-up port.
    for (const char* text : {"-1", "32768"}) {
        writeIni("[language]\nIsFirstRun=0\ncomPort=" + QByteArray(text) +
                 "\nHandshaking=0\nStopBit=1\nCurrentLanguage=1\n");
        LoadSettings(app);
        EXPECT_EQ(app.ComPort, 1) << text;
    }
}

TEST_F(SettingsFileTest, WriteSettingChangesOneLine) {
    writeIni("[language]\r\ncomPort=1\r\nCurrentLanguage=1\r\n");
    // Only the comPort value changes; the CRLF ends and the other lines stay byte for byte.
    EXPECT_TRUE(WriteSetting(app.settingsLocation(), QStringLiteral("comPort"), 12));
    EXPECT_EQ(ini(), QByteArray("[language]\r\ncomPort=12\r\nCurrentLanguage=1\r\n"));
}

class GeometryTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    void SetUp() override { zelt::test::UseEmptyUserStore(dir.path()); }
};

TEST_F(GeometryTest, DefaultsAndRoundTrip) {
    // An empty store gives the defaults 100, 100, 14500 and 11400.
    WindowGeometry g = LoadWindowGeometry();
    EXPECT_EQ(g.left, 100);
    EXPECT_EQ(g.top, 100);
    EXPECT_EQ(g.width, 14500);
    EXPECT_EQ(g.height, 11400);

    // A negative left is stored and returned as it is, with no clamping.
    SaveWindowGeometry(WindowGeometry{-300, 2000, 9000, 7000});
    g = LoadWindowGeometry();
    EXPECT_EQ(g.left, -300);
    EXPECT_EQ(g.top, 2000);
    EXPECT_EQ(g.width, 9000);
    EXPECT_EQ(g.height, 7000);

    {
        // Same organization and application names, so this opens the store LoadWindowGeometry
        // reads. The scope ends before the next load, so these writes are done by then.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ZELT"),
                    QStringLiteral("ZELT"));
        EXPECT_EQ(s.value(QStringLiteral("Settings/MainWidth")).toInt(), 9000);
        s.setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("abc"));
        s.setValue(QStringLiteral("Settings/MainHeight"), 0);
    }
    // A non-numeric top and a zero height each fall back to their own default, while the valid
    // width of 9000 is kept.
    g = LoadWindowGeometry();
    EXPECT_EQ(g.top, 100);
    EXPECT_EQ(g.height, 11400);
    EXPECT_EQ(g.width, 9000);
}

}  // namespace
