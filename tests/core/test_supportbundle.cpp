// The support bundle's files: exactly which go in, with and without the items the user ticks,
// what the port part says when the port cannot be opened, and that nothing from outside the
// program's own folders is taken.
#include "app/supportbundle.h"
#include "files/backups.h"
#include "link/portdoctor.h"
#include "samplecodeplug.h"
#include "test_cli_support.h"
#include "test_fake_facts.h"
#include "test_link_fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

const QByteArray kSecret = "not the program's: never in a bundle";

void Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every device is there, and none may be opened by this user, whose group "dialout" would give
// it: the doctor's Permission case.
struct LockedOutFacts : test::FakeFacts {
    DeviceFacts device(const QString&) const override {
        return {true, false, QStringLiteral("dialout"), true, true};
    }
};

class NoPorts : public PortLister {
  public:
    QList<SerialPortEntry> ports() const override {
        SerialPortEntry e;
        e.number = 101;
        e.portName = QStringLiteral("ttyUSB0");
        e.systemLocation = QStringLiteral("/dev/ttyUSB0");
        e.text = QStringLiteral("COM101 (ttyUSB0)");
        e.description = QStringLiteral("USB serial CH340 (1a86:7523)");
        return {e};
    }
};

// The program's folders, filled as after some use, with a few things that must stay out.
struct BundleRig {
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    ScriptedPrompter prompter;
    AppState app;
    FakePort port;
    NoPorts lister;
    SupportSources sources;
    QString backupName;

    BundleRig() {
        StartUp(app, prompter);
        FillSample(app.doc.cp);
        app.doc.DocFileName = elsewhere.filePath(QStringLiteral("mine.dat"));
        app.doc.DocUntitled = 0;
        app.portLister = &lister;
        const QDir root(home.path());
        sources = {root.filePath("log"), root.filePath("traces"), root.filePath("backups"), &port};
        Put(root.filePath("log/zelt.log"), "newest\n");
        Put(root.filePath("log/zelt.1.log"), "older\n");
        Put(root.filePath("log/notes.txt"), kSecret);
        Put(root.filePath("traces/20261214-100000-read-ok.txt"), "0 > 50\n");
        Put(root.filePath("traces/20261214-110000-probe-no-reply.txt"), "0 > 50\n");
        Put(root.filePath("traces/readme.txt"), kSecret);
        Put(elsewhere.filePath("secret.txt"), kSecret);
#ifndef Q_OS_WIN
        // Links named as the program names its files, leading out of its folders. (On Windows
        // QFile::link makes a shortcut file, which holds no content from elsewhere.)
        QFile::link(elsewhere.filePath("secret.txt"), root.filePath("log/zelt.2.log"));
        QFile::link(elsewhere.filePath("secret.txt"),
                    root.filePath("traces/20261214-120000-write-ok.txt"));
#endif
        RadioImage image;
        ClearImage(image);
        PackImage(app.doc.cp, image);
        QString saved;
        BackupStore(sources.backupFolder)
            .save(image, QStringLiteral("TAVOUL"), QDateTime(QDate(2026, 12, 14), QTime(9, 0)),
                  &saved);
        backupName = QFileInfo(saved).fileName();
    }

    QStringList names(const SupportBundleOptions& options) {
        QStringList out;
        for (const BundleFile& f : BuildSupportBundle(app, options, sources)) {
            out << f.name;
            EXPECT_FALSE(f.bytes.contains(kSecret)) << f.name.toStdString();
        }
        return out;
    }
    QByteArray file(const QString& name, const SupportBundleOptions& options = {}) {
        for (const BundleFile& f : BuildSupportBundle(app, options, sources))
            if (f.name == name) return f.bytes;
        return QByteArray();
    }
};

const QStringList kAlways = {"README.txt",
                             "about.txt",
                             "settings.txt",
                             "ports.txt",
                             "log/zelt.1.log",
                             "log/zelt.log",
                             "traces/20261214-100000-read-ok.txt",
                             "traces/20261214-110000-probe-no-reply.txt"};

}  // namespace

TEST(SupportBundle, HoldsExactlyTheListedFilesWithAndWithoutTheTickedItems) {
    BundleRig rig;
    ASSERT_FALSE(rig.backupName.isEmpty());
    EXPECT_EQ(rig.names({}), kAlways);
    const QStringList document{"document/mine.dat", "document/mine.fre"};
    const QStringList backup{"backup/" + rig.backupName, "backup/" + rig.backupName + ".sha256"};
    EXPECT_EQ(rig.names({/*document=*/true, /*backup=*/false}), kAlways + document);
    EXPECT_EQ(rig.names({/*document=*/true, /*backup=*/true}), kAlways + document + backup);
    EXPECT_EQ(rig.names({/*document=*/false, /*backup=*/true}), kAlways + backup);

    // The document as it is now (an unsaved change included), in the data file format.
    rig.app.doc.cp.RadioSet.Opt.MonLevel = 7;
    Codeplug back;
    QTemporaryDir dir;
    const QString main = dir.filePath("mine.dat");
    Put(main, rig.file("document/mine.dat", {true, false}));
    Put(ChannelFileName(main), rig.file("document/mine.fre", {true, false}));
    QByteArray head;
    ASSERT_TRUE(ReadMainFileHead(main, &head));
    ASSERT_TRUE(LoadDataFilePair(main, head, back));
    EXPECT_EQ(back.RadioSet.Opt.MonLevel, 7);
    // Saving the bundle changes nothing in the document.
    EXPECT_FALSE(QFile::exists(rig.app.doc.DocFileName));

    // README.txt lists what the dialog lists, in both languages.
    const QString readme = QString::fromUtf8(rig.file("README.txt", {true, true}));
    for (int lang : {1, 2})
        for (const QString& item : SupportBundleItems({true, true}, lang))
            EXPECT_TRUE(readme.contains(item)) << item.toStdString();
    EXPECT_FALSE(QString::fromUtf8(rig.file("README.txt")).contains("The open document"));
}

TEST(SupportBundle, APortThatCannotBeOpenedBringsTheDoctorsFinding) {
    BundleRig rig;
    LockedOutFacts facts;
    rig.app.systemFacts = &facts;
    rig.app.PortPath = QStringLiteral("/dev/ttyUSB0");
    rig.port.openOk = false;

    const QString ports = QString::fromUtf8(rig.file("ports.txt"));
    EXPECT_TRUE(ports.contains("COM101 (ttyUSB0)  /dev/ttyUSB0  USB serial CH340 (1a86:7523)"))
        << ports.toStdString();
    EXPECT_TRUE(ports.contains("Configured port: COM1 (/dev/ttyUSB0)"));
    EXPECT_TRUE(ports.contains("It cannot be opened (/dev/ttyUSB0)."));
    // The finding names the group that would give this user the port.
    EXPECT_TRUE(ports.contains("dialout")) << ports.toStdString();
    EXPECT_EQ(rig.port.openCount, 1);
    EXPECT_FALSE(rig.port.isOpen());

    rig.port.openOk = true;
    const QString opens = QString::fromUtf8(rig.file("ports.txt"));
    EXPECT_TRUE(opens.contains("It opens.")) << opens.toStdString();
    EXPECT_FALSE(opens.contains("dialout"));
    EXPECT_FALSE(rig.port.isOpen());
}
