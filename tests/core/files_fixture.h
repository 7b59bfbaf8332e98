// Helpers shared by the data file, defaults and version tests: the sample codeplug, a byte
// snapshot of a whole codeplug, and writers for file pairs.
#pragma once

#include "app/appstate.h"
#include "files/datafile.h"
#include "model/bytes.h"
#include "model/codeplug.h"
#include "samplecodeplug.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelt::filestest {

// Records the captions the document announces to the main window.
class RecordingShell {
  public:
    QStringList captions;
    void follow(DocNotifier& n) {
        QObject::connect(&n, &DocNotifier::captionChanged,
                         [this](const QString& caption) { captions << caption; });
    }
};

class RecordingLauncher : public ProgramLauncher {
  public:
    QStringList started;
    int quits = 0;
    bool startOk = true;
    bool startDetached(const QString& path) override {
        started << path;
        return startOk;
    }
    void quitNow() override { ++quits; }
};

inline int le16(const QByteArray& b, int off) {
    return bytes::getLE16(reinterpret_cast<const unsigned char*>(b.constData()) + off);
}
inline double leDouble(const QByteArray& b, int off) {
    return bytes::getLEDouble(reinterpret_cast<const unsigned char*>(b.constData()) + off);
}

using test::FillSample;
using test::SampleShape;

// Every byte of the codeplug's records: both settings records and every slot of both tables.
inline QByteArray Snapshot(const Codeplug& cp) {
    QByteArray out = EncodeRadioSet(cp.RadioSet) + EncodeRadioSet(cp.FileRadioSet);
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= kSlots; ++s)
                out += EncodeChannel(cp.ChInfo(m, s, g)) + EncodeChannel(cp.FileChInfo(m, s, g));
    return out;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Channel file bytes for the counts of rs, taken from table.
inline QByteArray ChannelBytes(const RadioSetRec& rs, const ChannelTable& table) {
    QByteArray out;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= rs.ChCount[m][g]; ++s) out += EncodeChannel(table(m, s, g));
    return out;
}

// An application with a scripted prompter, a recording shell and a scratch folder.
struct FilesApp {
    test::ScriptedPrompter prompter;
    RecordingShell shell;
    RecordingLauncher launcher;
    AppState app;
    QTemporaryDir dir;
    FilesApp() {
        app.prompter = &prompter;
        shell.follow(app.notifier);
        app.launcher = &launcher;
        app.versions.VersionPairs = QStringList{kDataVersion, kDataVersion};
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace zelt::filestest
