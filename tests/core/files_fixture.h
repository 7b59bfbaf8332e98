// Helpers shared by the data file, defaults and version tests: a filled codeplug whose every
// field holds a distinct value, a byte snapshot of a whole codeplug, and writers for file pairs.
#pragma once

#include "app/appstate.h"
#include "files/datafile.h"
#include "model/bytes.h"
#include "model/codeplug.h"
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

// A codeplug in which nearly every field holds a value that tells it from its neighbours.
// Groups get (g % 3) channels per mode so that empty groups, full ones and order all count.
inline void FillDistinct(Codeplug& cp, int seed = 0) {
    RadioSetRec& rs = cp.RadioSet;
    rs.DataVer = "V100";
    rs.WorkMode = 1;
    rs.CurGroup[0] = 3;
    rs.CurGroup[1] = 4;
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            rs.CurCh[m][g] = Int(100 * m + g);
            rs.ChCount[m][g] = Int((g + m) % 3);
            rs.Opt.GroupValid[m][g] = Int(200 + 10 * m + g);
            rs.Opt.GroupWorkCh[m][g] = Int(300 + 10 * m + g);
            for (int s = 1; s <= rs.ChCount[m][g]; ++s) {
                ChannelRec& ch = cp.ChInfo(m, s, g);
                ch = ChannelRec{};
                ch.ChNo = Int(s + seed);
                ch.ChValid = 1;
                ch.RxFre =
                    QStringLiteral("28%1%2").arg(g, 2, 10, QLatin1Char('0')).arg(s * 100 + m);
                ch.TxFre = ch.RxFre;
                ch.RxCtcIdx = Int(g);
                ch.TxDcsIdx = Int(s);
                ch.RbTone = Int(m + 1);
            }
        }
    }
    for (int j = 1; j <= kWeatherChannels; ++j)
        rs.TVCh[j] = TVChannelRec{Int(j % 2), 144.0 + 0.25 * j, Int(j % 3 == 0), Int(j % 2)};
    rs.Opt.WorkModeValid = 2;
    rs.Opt.CurCBGroup = 5;
    rs.Opt.CurHFGroup = 6;
    rs.Opt.CurWeatherCh = 7;
    rs.Opt.SwrMax = 160;
    rs.Opt.ShowPowerLevel = 1;
    for (int n = 1; n <= kRogerTones; ++n) {
        for (int i = 1; i <= kToneSteps; ++i) {
            rs.RBTone[n].Step[i].FreCode = Int(n * 20 + i);
            rs.RBTone[n].Step[i].TimeCode = Int(i + seed);
        }
        rs.RBTone[n].RepeatCount = Int(n);
        rs.RBTone[n].IntervalCode = Int(50 + n);
    }
    rs.VoxLevel = 3;
    rs.FinStep = 1;
    cp.ModelSign = kModelText;
    rs.Ident.DateCode = "20240305";
    rs.Ident.SoftVer = "V1.00";
    rs.Ident.ModelChar = 67;
    cp.SetBandRange(rs.WorkMode);
}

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
