// The settings file of an installation the user cannot write to: read from the installation,
// changes kept in a per-user file whose keys win over the installed ones.
#include "app/appstate.h"
#include "app/settings.h"
#include "app/settingsstore.h"
#include "files_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::filestest;

namespace {

const QByteArray kInstalled =
    "[language]\nIsFirstRun=0\ncomPort=3\nHandshaking=0\nStopBit=1\nCurrentLanguage=1\n";

class ReadOnlyInstall : public ::testing::Test {
  protected:
    test::ScratchInstall inst;
    QTemporaryDir home;

    QString installedPath() const { return inst.root() + QStringLiteral("/language/mysetup.ini"); }
    QString userPath() const { return home.filePath(QStringLiteral("config/ZELT/mysetup.ini")); }

    // The state of a program in that installation; tests run as root, so whether the
    // installation can be written is given, not found out.
    void prepare(AppState& app, bool writable) const {
        app.programDir = inst.programDir();
        app.userSettingsFile = userPath();
        app.canWrite = [writable](const QString&) { return writable; };
    }
};

TEST_F(ReadOnlyInstall, StartUpReadsBothFilesAndWritesOnlyThePerUserOne) {
    const struct {
        const char* name;
        QByteArray installed;
        QByteArray user;  // empty: no per-user file
        bool writable;
        int comPort;
        QByteArray installedAfter;
        QByteArray userAfter;  // empty: no per-user file
    } cases[] = {
        {"first start of a read-only installation",
         "[language]\nIsFirstRun=1\ncomPort=3\nHandshaking=0\nStopBit=1\nCurrentLanguage=2\n",
         {},
         false,
         3,
         "[language]\nIsFirstRun=1\ncomPort=3\nHandshaking=0\nStopBit=1\nCurrentLanguage=2\n",
         "[language]\nIsFirstRun=0\ncomPort=3\nCurrentLanguage=1\n"},
        {"a per-user key wins, the others come from the installation", kInstalled,
         "[language]\ncomPort=7\n", false, 7, kInstalled,
         "[language]\ncomPort=7\nCurrentLanguage=1\n"},
        {"no installed file: the per-user file is made complete",
         {},
         {},
         false,
         1,
         {},
         "[language]\nIsFirstRun=0\ncomPort=1\nHandshaking=0\nStopBit=1\nCurrentLanguage=1\n"},
        {"a writable installation ignores a per-user file", kInstalled, "[language]\ncomPort=7\n",
         true, 3, kInstalled, "[language]\ncomPort=7\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(installedPath());
        QFile::remove(userPath());
        if (!c.installed.isEmpty()) WriteBytes(installedPath(), c.installed);
        if (!c.user.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(userPath()).path()));
            WriteBytes(userPath(), c.user);
        }
        AppState app;
        prepare(app, c.writable);
        LoadSettings(app);
        EXPECT_EQ(app.ComPort, c.comPort);
        EXPECT_EQ(app.LangIndex, 1);
        EXPECT_EQ(QFile::exists(installedPath()), !c.installedAfter.isEmpty());
        EXPECT_EQ(ReadBytes(installedPath()), c.installedAfter);
        EXPECT_EQ(QFile::exists(userPath()), !c.userAfter.isEmpty());
        // A per-user file the program made has the platform's line ends; one it changed keeps
        // its own.
        EXPECT_EQ(ReadBytes(userPath()),
                  c.user.isEmpty() ? zelt::test::NativeLines(c.userAfter) : c.userAfter);
    }
}

// What the port and language dialogs store survives the next start, and the installation
// stays untouched.
TEST_F(ReadOnlyInstall, DialogChangesGoToThePerUserFileAndAreReadBack) {
    WriteBytes(installedPath(), kInstalled);
    AppState first;
    prepare(first, false);
    LoadSettings(first);
    ASSERT_TRUE(WriteSetting(first.settingsLocation(), QStringLiteral("comPort"), 12));

    AppState next;
    prepare(next, false);
    LoadSettings(next);
    EXPECT_EQ(next.ComPort, 12);
    EXPECT_EQ(ReadBytes(installedPath()), kInstalled);
    EXPECT_EQ(ReadBytes(userPath()),
              zelt::test::NativeLines(QByteArray("[language]\ncomPort=12\nCurrentLanguage=1\n")));

    // Once the installation can be written again, it is the settings file once more.
    AppState writable;
    prepare(writable, true);
    LoadSettings(writable);
    EXPECT_EQ(writable.ComPort, 3);
    ASSERT_TRUE(WriteSetting(writable.settingsLocation(), QStringLiteral("comPort"), 4));
    EXPECT_EQ(ReadBytes(installedPath()), QByteArray(kInstalled).replace("comPort=3", "comPort=4"));
}

// Every file below root with its bytes and time of change, and every folder.
QMap<QString, QPair<QByteArray, QDateTime>> TreeState(const QString& root) {
    QMap<QString, QPair<QByteArray, QDateTime>> state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        state.insert(QDir(root).relativeFilePath(path),
                     {info.isFile() ? ReadBytes(path) : QByteArray(), info.lastModified()});
    }
    return state;
}

void SetTreeWritable(const QString& root, bool writable) {
    const QFileDevice::Permissions w =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList paths{root};
    while (it.hasNext()) paths << it.next();
    for (const QString& path : paths) {
        const QFileDevice::Permissions p = QFile::permissions(path);
        QFile::setPermissions(path, writable ? p | QFileDevice::WriteOwner : p & ~w);
    }
}

// An installed tree (the package under /usr, cmake --install) is never written, not even by
// root, whom no permission stops: the first start, the port and language dialogs all go to the
// per-user file. A tree without the install mark (build/root, an unpacked copy) is written as
// before. The tests run as root, so the read-only tree below is no obstacle to them.
TEST_F(ReadOnlyInstall, AnInstalledTreeIsNeverWrittenEvenByRoot) {
    const QByteArray firstStart =
        "[language]\nIsFirstRun=1\ncomPort=3\nHandshaking=0\nStopBit=1\nCurrentLanguage=2\n";
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "installed" : "built");
        QFile::remove(userPath());
        WriteBytes(installedPath(), firstStart);
        QFile::remove(InstalledMarkerPath(inst.root()));
        if (installed) WriteBytes(InstalledMarkerPath(inst.root()), "installed\n");
        if (installed) SetTreeWritable(inst.root(), false);
        const auto before = TreeState(inst.root());

        AppState app;
        app.programDir = inst.programDir();
        app.userSettingsFile = userPath();  // the writability test is the real one
        LoadSettings(app);
        EXPECT_TRUE(WriteSetting(app.settingsLocation(), QStringLiteral("CurrentLanguage"), 2));
        EXPECT_TRUE(WritePortSetting(app.settingsLocation(), 5, QStringLiteral("usb:1a86:7523")));

        SetTreeWritable(inst.root(), true);
        if (installed) {
            EXPECT_EQ(TreeState(inst.root()), before);
            EXPECT_EQ(
                ReadBytes(userPath()),
                zelt::test::NativeLines("[language]\nIsFirstRun=0\ncomPort=5\nCurrentLanguage=2\n"
                                        "comPortId=usb:1a86:7523\n"));
        } else {
            EXPECT_TRUE(ReadBytes(installedPath()).contains("comPort=5"));
            EXPECT_FALSE(QFile::exists(userPath()));
        }
        AppState next;
        next.programDir = inst.programDir();
        next.userSettingsFile = userPath();
        LoadSettings(next);
        EXPECT_EQ(next.ComPort, 5);
    }
}

// A folder the user can write keeps its own settings file (the portable installation); the
// per-user file lies in the user's configuration folder: the roaming application data
// (APPDATA) on Windows, XDG_CONFIG_HOME elsewhere.
TEST(SettingsPlace, WritableFolderKeepsItsFileAndThePerUserFileFollowsThePlatform) {
    QTemporaryDir root;
    const QString installed = root.filePath(QStringLiteral("language/mysetup.ini"));
    EXPECT_TRUE(PathIsWritable(installed));  // still to be made
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("language")));
    WriteBytes(installed, kInstalled);
    EXPECT_TRUE(PathIsWritable(installed));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    SettingsStore store(SettingsLocation{installed, {}, {}});
    store.setValue(QStringLiteral("language"), QStringLiteral("comPort"), QStringLiteral("9"));
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(ReadBytes(installed).contains("comPort=9"));

#ifdef Q_OS_WIN
    const char* variable = "APPDATA";
#else
    const char* variable = "XDG_CONFIG_HOME";
#endif
    const QByteArray saved = qgetenv(variable);
    QTemporaryDir config;
    qputenv(variable, QFile::encodeName(QDir::toNativeSeparators(config.path())));
    const QString user = UserSettingsFilePath(SettingsLocation{installed, {}, {}});
    qputenv(variable, saved);
    EXPECT_EQ(user, config.filePath(QStringLiteral("ZELT/mysetup.ini")));
}

}  // namespace
