#include "app/doccommands.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "files/initfile.h"
#include "files_fixture.h"
#include "model/defaults.h"

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::filestest;

namespace {

class DefaultsTest : public ::testing::Test {
  protected:
    FilesApp f;
    AppState& app = f.app;
    void SetUp() override {
        app.programDir = f.path(QStringLiteral("V100"));
        app.today = [] { return QDate(2024, 3, 5); };
    }
    QString initFile(const QString& name) const {
        return app.programDir + QStringLiteral("/Init/") + name;
    }
    // Writes an initial file pair from a filled codeplug.
    void writeInit(const QString& name, const Codeplug& src) {
        WriteBytes(initFile(name), EncodeRadioSet(src.RadioSet));
        WriteBytes(ChannelFileName(initFile(name)), ChannelBytes(src.RadioSet, src.ChInfo));
    }
};

TEST_F(DefaultsTest, BuiltInDataWithoutInitFolder) {
    InitAllDefaults(app);
    const Codeplug& cp = app.doc.cp;
    const RadioSetRec& rs = cp.RadioSet;
    EXPECT_EQ(app.doc.DocUntitled, -1);
    EXPECT_EQ(app.doc.DocFileName, QStringLiteral("new.dat"));
    EXPECT_FALSE(IsDocModified(cp));
    EXPECT_EQ(rs.WorkMode, 0);
    const char* const fre[] = {"28015000", "28145000", "28115000",
                               "28085000", "28055000", "28025000"};
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            SCOPED_TRACE(testing::Message() << "mode " << m << " group " << g);
            ASSERT_EQ(rs.ChCount[m][g], 1);
            const ChannelRec& ch = cp.ChInfo(m, 1, g);
            EXPECT_EQ(ch.ChNo, 1);
            EXPECT_EQ(ch.ChValid, 1);
            EXPECT_EQ(ch.RxFre.bytes(), QByteArray(fre[(g - 1) % 6]));
            EXPECT_EQ(ch.TxFre, ch.RxFre);
            EXPECT_EQ(ch.RxCtcIdx + ch.RbTone + ch.RepShift, 0);
            EXPECT_EQ(rs.Opt.GroupValid[m][g], 1);
            EXPECT_EQ(rs.Opt.GroupWorkCh[m][g], 1);
            EXPECT_EQ(rs.CurCh[m][g], 1);
        }
    }
    EXPECT_EQ(rs.TVCh[1].Valid, 1);
    EXPECT_DOUBLE_EQ(rs.TVCh[1].Fre, 155.0);
    EXPECT_EQ(rs.TVCh[1].Wide, 1);
    EXPECT_EQ(rs.TVCh[32].Valid, 0);
    EXPECT_DOUBLE_EQ(rs.TVCh[32].Fre, 155.0);

    // Tones 1 to 5 from the table; steps beyond it and tones 6 to 8 stay off.
    EXPECT_EQ(rs.RBTone[1].Step[7].FreCode, 210);
    EXPECT_EQ(rs.RBTone[1].Step[8].TimeCode, 0);
    EXPECT_EQ(rs.RBTone[2].Step[13].FreCode, 80);
    EXPECT_EQ(rs.RBTone[2].Step[14].FreCode, 0);
    EXPECT_EQ(rs.RBTone[2].Step[14].TimeCode, 4);
    EXPECT_EQ(rs.RBTone[3].Step[2].FreCode, 90);
    EXPECT_EQ(rs.RBTone[4].Step[5].FreCode, 192);
    EXPECT_EQ(rs.RBTone[4].Step[6].TimeCode, 0);
    EXPECT_EQ(rs.RBTone[5].Step[6].FreCode, 70);
    EXPECT_EQ(rs.RBTone[5].Step[6].TimeCode, 20);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(rs.RBTone[n].RepeatCount, 1);
    EXPECT_EQ(rs.RBTone[6].RepeatCount, 0);

    const OptFeatureRec& o = rs.Opt;
    EXPECT_EQ(o.WorkModeValid, 2);
    EXPECT_EQ(o.MonLevel, 1);
    EXPECT_EQ(o.WeatherSqlLevel, 5);
    EXPECT_EQ(o.SwrProtect + o.ShowVswrOnTx, 2);
    EXPECT_EQ(o.BattProtMin, 97);
    EXPECT_EQ(o.BattProtMax, 168);
    EXPECT_EQ(o.SwrMax, 160);

    // The identity block as it is stored: band index 1 because the start-up range is HF.
    EXPECT_EQ(rs.Ident.DateCode.bytes(), QByteArray("20240305"));
    EXPECT_EQ(rs.Ident.SoftVer.bytes(), QByteArray("V1.00"));
    EXPECT_EQ(rs.Ident.ModelChar, 67);
    EXPECT_EQ(rs.Ident.BandIdx2, 1);
    EXPECT_EQ(rs.Ident.Sign2.bytes(), QByteArray("TAVOUL"));
    EXPECT_EQ(rs.Ident.Sign.bytes(), QByteArray("TAVOUL\0", 7));
}

// The new-document file is taken (with its model replaced by this program's), and its name
// follows the band index of the range text at the moment of loading.
TEST_F(DefaultsTest, NewDocumentFileOfTheCurrentBand) {
    Codeplug other;
    FillSample(other);
    other.RadioSet.WorkMode = 0;
    other.RadioSet.Ident.Sign.set(QByteArray("OTHERX\0", 7));
    writeInit(QStringLiteral("1_TAVO_New.dat"), other);

    EXPECT_EQ(NewInitPath(app.programDir, app.doc.cp), initFile(QStringLiteral("1_TAVO_New.dat")));
    EXPECT_EQ(FactoryInitPath(app.programDir, app.doc.cp), initFile(QStringLiteral("1_TAVO.dat")));
    InitAllDefaults(app);
    const Codeplug& cp = app.doc.cp;
    EXPECT_EQ(cp.RadioSet.Ident.Sign.bytes(), QByteArray("TAVOUL\0", 7));
    EXPECT_EQ(cp.ModelSign, QStringLiteral("TAVOUL"));
    EXPECT_EQ(cp.BandRangeText, kCbRangeText);  // from the file's WorkMode 0
    EXPECT_EQ(cp.RadioSet.Opt.CurWeatherCh, other.RadioSet.Opt.CurWeatherCh);
    EXPECT_EQ(ChannelBytes(cp.RadioSet, cp.ChInfo), ChannelBytes(other.RadioSet, other.ChInfo));
    EXPECT_FALSE(IsDocModified(cp));
    EXPECT_EQ(f.shell.captions.value(0),
              QStringLiteral("TAVOUL[24.7150 - 30.1050 MHz][File Name:new.dat]"));
    EXPECT_TRUE(f.prompter.shown.isEmpty());

    // Now the range is CB: the next File New looks for band index 0, which is missing, and the
    // data stay as they are.
    EXPECT_EQ(NewInitPath(app.programDir, app.doc.cp), initFile(QStringLiteral("0_TAVO_New.dat")));
    const QByteArray before = EncodeRadioSet(app.doc.cp.RadioSet);
    LoadNewInit(app.doc, app.programDir, app.LangIndex);
    EXPECT_EQ(EncodeRadioSet(app.doc.cp.RadioSet), before);
    EXPECT_FALSE(IsDocModified(app.doc.cp));
}

// A damaged initial file is skipped silently: the working data stay and the buffers equal them.
TEST_F(DefaultsTest, DamagedInitFileKeepsTheCurrentData) {
    Codeplug src;
    FillSample(src);
    const QString path = initFile(QStringLiteral("1_TAVO.dat"));
    struct Case {
        const char* name;
        QByteArray main;
        bool chans;
    };
    QByteArray badCount = EncodeRadioSet(src.RadioSet);
    badCount[58] = 41;
    const Case cases[] = {
        {"count 41", badCount, true},
        {"short main file", EncodeRadioSet(src.RadioSet).left(1000), true},
        {"no channel file", EncodeRadioSet(src.RadioSet), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilesApp g;
        FillSample(g.app.doc.cp, {7});
        g.app.doc.cp.RadioSet.Opt.MonLevel = 30;  // an edit, not yet in the buffers
        g.app.programDir = app.programDir;
        QFile::remove(ChannelFileName(path));
        WriteBytes(path, c.main);
        if (c.chans) WriteBytes(ChannelFileName(path), ChannelBytes(src.RadioSet, src.ChInfo));
        const QByteArray chans = ChannelBytes(g.app.doc.cp.RadioSet, g.app.doc.cp.ChInfo);

        LoadFactoryInit(g.app.doc, g.app.programDir, g.app.LangIndex);
        EXPECT_EQ(g.app.doc.cp.RadioSet.Opt.MonLevel, 30);
        EXPECT_EQ(ChannelBytes(g.app.doc.cp.RadioSet, g.app.doc.cp.ChInfo), chans);
        EXPECT_FALSE(IsDocModified(g.app.doc.cp));
        EXPECT_TRUE(g.prompter.shown.isEmpty());
    }
}

// Unlike File Open, an initial file longer than one record is taken: its first 1250 bytes are
// the record, whatever follows is ignored.
TEST_F(DefaultsTest, LongerInitFileIsTakenByItsFirstRecord) {
    Codeplug src;
    FillSample(src);
    src.RadioSet.Opt.MonLevel = 17;
    const QString path = initFile(QStringLiteral("1_TAVO.dat"));
    WriteBytes(path, EncodeRadioSet(src.RadioSet) + QByteArray(100, '\x7F'));
    WriteBytes(ChannelFileName(path), ChannelBytes(src.RadioSet, src.ChInfo));

    EXPECT_TRUE(LoadInitFile(app.doc, path, app.LangIndex));
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.MonLevel, 17);
    EXPECT_EQ(ChannelBytes(app.doc.cp.RadioSet, app.doc.cp.ChInfo),
              ChannelBytes(src.RadioSet, src.ChInfo));
    EXPECT_FALSE(IsDocModified(app.doc.cp));
}

}  // namespace
