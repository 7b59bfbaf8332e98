// Running the built zelt-cli from tests, and building data files and images to feed it.
#pragma once

#include "app/appstate.h"
#include "app/startup.h"
#include "files/datafile.h"
#include "model/chlist.h"
#include "model/image.h"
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

// A codeplug with something unusual in every mapped area: channels with settings in several
// groups of both modes, weather channels, options and tones.
inline void FillSample(Codeplug& cp) {
    RadioSetRec& rs = cp.RadioSet;
    auto setCh = [&](int mode, int group, int slot, int chNo, const char* fre, int seed) {
        ChannelRec& c = cp.ChInfo(mode, slot, group);
        c = ChannelRec{};
        c.ChNo = Int(chNo);
        c.ChValid = 1;
        c.RxFre = fre;
        c.TxFre = fre;
        c.RxCtcIdx = Int(seed % 38);
        c.TxCtcIdx = Int((seed + 5) % 38);
        c.RxDcsIdx = Int((seed + 11) % 104);
        c.TxDcsIdx = Int((seed + 17) % 104);
        c.BusyOn = Int(seed & 1);
        c.HiCutOn = Int((seed >> 1) & 1);
        c.RepShift = Int(seed % 3);
        c.PublicOn = Int((seed >> 2) & 1);
        c.RxCdtType = Int(seed % 3);
        c.TxCdtType = Int((seed + 1) % 3);
        c.RbTone = Int(seed % 6);
        if (slot > rs.ChCount[mode][group]) rs.ChCount[mode][group] = Int(slot);
    };
    setCh(0, 2, 1, 5, "2712500 ", 3);
    setCh(0, 2, 2, 9, "27135000", 8);
    setCh(0, 12, 1, 40, "29695000", 13);
    setCh(1, 1, 1, 1, "28015000", 21);
    setCh(1, 1, 2, 2, "28300000", 34);
    setCh(1, 7, 1, 17, "29100000", 55);
    rs.Opt.GroupWorkCh[0][2] = 9;
    rs.Opt.CurCBGroup = 2;
    rs.Opt.CurHFGroup = 7;
    rs.Opt.CurWeatherCh = 3;
    rs.TVCh[1] = TVChannelRec{1, 162.55, 1, 0};
    rs.TVCh[3] = TVChannelRec{1, 161.65, 0, 1};
    rs.TVCh[32] = TVChannelRec{1, 163.275, 1, 1};
    rs.Opt.ShowSqlLevel = 1;
    rs.Opt.AsqEnable = 1;
    rs.Opt.MonLevel = 17;
    rs.Opt.WeatherSqlLevel = 7;
    rs.Opt.TotTime = 4;
    rs.Opt.ShowVswrOnTx = 1;
    rs.Opt.PublicBusy = 1;
    rs.Opt.PublicRogerTone = 2;
    rs.Opt.BattProtMin = 101;
    rs.Opt.BattProtMax = 150;
    rs.Opt.SwrMax = 120;
    rs.VoxLevel = 3;
    rs.EchoTime = 6;
    rs.FinStep = 2;
    rs.RBTone[7].RepeatCount = 2;
    rs.RBTone[7].IntervalCode = 9;
    rs.RBTone[7].Step[1] = ToneStepRec{123, 45};
    rs.RBTone[7].Step[14] = ToneStepRec{200, 3};
}

// FillSample with every group's work channel naming one of its channels, as the editors and an
// import keep it.
inline void FillConsistentSample(Codeplug& cp) {
    FillSample(cp);
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            cp.RadioSet.Opt.GroupWorkCh[m][g] = Int(FixWorkCh(cp, m, g));
}

// The working codeplug's data file bytes (main file + channel file), with the date of the
// identity block blanked so that two documents made on different days compare equal.
inline QByteArray DocumentBytes(const QString& mainPath) {
    QByteArray main = ReadBytes(mainPath);
    if (main.size() >= 573) main.replace(565, 8, QByteArray(8, '-'));
    return main + ReadBytes(ChannelFileName(mainPath));
}

}  // namespace zelt::test
