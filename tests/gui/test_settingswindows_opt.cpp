// The option features window driven through its widgets.
#include "base/texttables.h"
#include "editors/settings/optfeatures.h"
#include "editors/settings/ui/optfeatureswindow.h"
#include "editors/settings/ui/settingswidgets.h"
#include "test_settingswindows_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelt::settings_test {
namespace {

// Drives the option features window through its widgets on the fixture's document. Opening must
// show stored values, even ones no list offers, without writing them; each visible list or tick
// stores its own field, and hidden fields keep theirs. The three entry boxes filter keys and clamp
// or swap values when focus leaves or an edit is committed, and the roger list follows which tones
// are defined. Captions and label spacing are checked in both languages. Controls are found by
// object names built from an id, and fields() takes a snapshot of every field the window can
// reach, for before-and-after comparisons.
class OptWindowTest : public SettingsWindowTest {
  protected:
    // Owns the window under test; reset() in open() deletes any window from an earlier open(),
    // which the caption test relies on when it opens once per language.
    std::unique_ptr<FrmOptFeatures> win;

    void open() {
        // The factory hands back a base pointer; the cast assumes it built a FrmOptFeatures, which
        // the tests need for tick(), combo() and SaveOptFeat().
        win.reset(static_cast<FrmOptFeatures*>(createOptFeaturesWindow(app.editorContext(), host)));
        showActive(win.get());
    }
    // Lists are named "Combo1_" plus the control id, so list(9) finds "Combo1_9"; child() records
    // a failure and returns null when no such widget exists.
    QComboBox* list(int id) const {
        return child<QComboBox>(win.get(), QStringLiteral("Combo1_%1").arg(id));
    }
    // Entry boxes by position: 0 holds SwrMax, 1 BattProtMin and 2 BattProtMax, as the voltage and
    // SWR tests below show.
    QLineEdit* box(int j) const {
        return child<QLineEdit>(win.get(), QStringLiteral("Text2_%1").arg(j));
    }
    // Every field the window can reach, and the three entry-box fields.
    std::vector<int> fields() {
        std::vector<int> v;
        // Reads each control's field in table order, hidden ones included, so that a write by any
        // control shows up as a difference.
        for (const OptControlDef& c : OptControls()) v.push_back(c.field(app.doc.cp.RadioSet));
        const OptFeatureRec& o = app.doc.cp.RadioSet.Opt;
        // The entry boxes are not in the control table, so their three fields are appended by
        // hand.
        v.insert(v.end(), {o.SwrMax, o.BattProtMin, o.BattProtMax});
        return v;
    }
    // Replaces the text of an entry box by typing, as a user would.
    void typeInto(QLineEdit* edit, const QString& text) {
        // Selecting everything first lets one Backspace clear the old text; an empty text argument
        // then leaves the box empty.
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Moving focus to list 8 is what makes an entry box clamp and store its value.
    void leave() { list(8)->setFocus(Qt::TabFocusReason); }
};

// Stores values that no list offers, such as a TOT of 25 and an undefined roger tone 7, plus odd
// values in the hidden fields. The window must show something for each of them while the fields
// stay exactly as they were.
TEST_F(OptWindowTest, OpeningShowsStoredValuesWithoutChangingThem) {
    OptFeatureRec& o = app.doc.cp.RadioSet.Opt;
    o.TotTime = 25;
    o.MonLevel = 0;
    o.WeatherSqlLevel = 12;
    o.SwrProtect = 2;
    o.ShowSqlLevel = 5;
    o.PublicRogerTone = 7;  // not a defined tone
    o.SwrMax = 500;
    o.BattProtMin = 50;
    app.doc.cp.RadioSet.VoxTime = 8;
    app.doc.cp.RadioSet.DimLevel = -3;
    app.doc.cp.RadioSet.MicType = 1;
    // The hidden fields hold values no list offers.
    o.TvSignalHold = 3;
    o.BeepTone = 1;
    o.PublicFlag = 9;
    app.doc.cp.RadioSet.RxComp = 4;
    app.doc.cp.RadioSet.TxGate = 1;
    app.doc.cp.RadioSet.EchoEnable = 2;
    const std::vector<int> before = fields();
    open();
    EXPECT_EQ(fields(), before);

    EXPECT_EQ(list(9)->currentText(), txt::OffOn(1, 1));  // TOT 25 has no entry
    EXPECT_EQ(list(8)->currentText(), "1");
    EXPECT_EQ(list(24)->currentText(), "1");
    EXPECT_EQ(list(28)->currentText(), txt::OffOn(1, 1));
    EXPECT_EQ(list(30)->currentText(), "9");
    EXPECT_EQ(list(43)->currentText(), "1");
    EXPECT_EQ(list(33)->currentText(), "DY");
    EXPECT_TRUE(child<QCheckBox>(win.get(), "Check1_3")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(win.get(), "Check2_0")->isChecked());
    // Entry fields hold tenths: SwrMax 500 shows as "50.0", BattProtMin 50 as "5.0", and the
    // default BattProtMax of 168 as "16.8".
    EXPECT_EQ(box(0)->text(), "50.0");
    EXPECT_EQ(box(1)->text(), "5.0");
    EXPECT_EQ(box(2)->text(), "16.8");

    // A value stays as stored until its own control changes.
    choose(list(9), "60s");
    EXPECT_EQ(o.TotTime, 2);
    EXPECT_EQ(o.MonLevel, 0);
}

// For each visible control, a tick is clicked and must store 1 or 0 to match its new state, which
// differs from before. A list gets its last entry picked and stores either that entry's position
// or the number it reads, depending on its kind.
TEST_F(OptWindowTest, EveryVisibleControlStoresItsOwnWayAndHiddenFieldsPassThrough) {
    RadioSetRec& rs = app.doc.cp.RadioSet;
    rs.Opt.TvSignalHold = 3;
    rs.Opt.PublicFlag = 9;
    rs.RxComp = 4;
    rs.EchoEnable = 2;
    open();
    for (const OptControlDef& c : OptControls()) {
        if (c.place == OptPlace::Hidden) continue;
        const int stored = c.field(rs);
        if (c.kind == OptKind::Tick) {
            QCheckBox* tick = win->tick(c.id);
            ASSERT_TRUE(tick->isVisible()) << c.id;
            QTest::mouseClick(tick, Qt::LeftButton);
            EXPECT_EQ(c.field(rs), tick->isChecked() ? 1 : 0) << c.en;
            EXPECT_NE(c.field(rs), stored) << c.en;
            continue;
        }
        QComboBox* combo = win->combo(c.id);
        ASSERT_TRUE(combo->isVisible()) << c.id;
        const QString last = combo->itemText(combo->count() - 1);
        choose(combo, last);
        // For example, the echo volume list is of the index kind, so its last item "32" stores 31,
        // while the monitor level list is a number list and stores 32.
        const int expected = c.kind == OptKind::Index ? combo->count() - 1 : last.toInt();
        EXPECT_EQ(c.field(rs), expected) << c.en;
    }
    EXPECT_EQ(rs.Opt.MonLevel, 32);        // a number
    EXPECT_EQ(rs.Opt.TotTime, 20);         // a position
    EXPECT_EQ(rs.Opt.PublicRogerTone, 5);  // the highest defined tone
    EXPECT_EQ(rs.EchoVol, 31);             // "32" is position 31
    EXPECT_EQ(rs.Opt.TvSignalHold, 3);
    EXPECT_EQ(rs.Opt.BeepTone, 0);
    EXPECT_EQ(rs.Opt.PublicFlag, 9);
    EXPECT_EQ(rs.RxComp, 4);
    EXPECT_EQ(rs.TxGate, 0);
    EXPECT_EQ(rs.EchoEnable, 2);
    // These widgets exist but stay hidden, so a user cannot change the hidden fields.
    for (const char* hidden :
         {"Check2_4", "Check2_5", "Combo1_25", "Combo1_31", "Combo1_32", "Combo1_36"})
        EXPECT_FALSE(child<QWidget>(win.get(), hidden)->isVisible()) << hidden;

    // After the loop left the roger tone at its highest defined tone, picking the Off entry stores
    // 0.
    choose(list(28), txt::OffOn(1, 1));
    EXPECT_EQ(rs.Opt.PublicRogerTone, 0);
    // Calls for ids that belong to no field change nothing.
    const std::vector<int> before = fields();
    // SaveOptFeat() with ids that match no field must leave every field unchanged.
    for (int id : {0, 10, 22, 45, 100, 104, 309}) win->SaveOptFeat(id);
    EXPECT_EQ(fields(), before);
}

TEST_F(OptWindowTest, SwrBoxTakesDigitsOnlyAndClampsOnLeaving) {
    open();
    QLineEdit* swr = box(0);
    QGuiApplication::clipboard()->setText(QStringLiteral("x7"));
    typeInto(swr, QStringLiteral("0a.-5"));
    QTest::keyClick(swr, Qt::Key_V, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, swr, Qt::Key_unknown, QStringLiteral("中"), {});
    EXPECT_EQ(swr->text(), "0.5");
    leave();
    EXPECT_EQ(swr->text(), "1.2");
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.SwrMax, 12);

    typeInto(swr, QString());
    leave();
    EXPECT_EQ(swr->text(), "20.0");
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.SwrMax, 200);

    typeInto(swr, QStringLiteral("7.45"));
    leave();
    EXPECT_EQ(swr->text(), "7.5");  // 7.45 lies just above its binary neighbour
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.SwrMax, 75);
}

// With the maximum at 10.0, typing 16 into the minimum puts min above max, so the two are
// exchanged: the minimum becomes 10.0 and the maximum 16.0. A maximum of 80 is then lowered to
// 17.0, and a lone "." in the minimum ends up as 9.0.
TEST_F(OptWindowTest, VoltagesAreClampedAndExchanged) {
    app.doc.cp.RadioSet.Opt.BattProtMax = 100;
    open();
    typeInto(box(1), QStringLiteral("16"));
    leave();
    EXPECT_EQ(box(1)->text(), "10.0");
    EXPECT_EQ(box(2)->text(), "16.0");
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BattProtMin, 100);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BattProtMax, 160);

    typeInto(box(2), QStringLiteral("80"));
    leave();
    EXPECT_EQ(box(2)->text(), "17.0");
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BattProtMax, 170);

    typeInto(box(1), QStringLiteral("."));
    leave();
    EXPECT_EQ(box(1)->text(), "9.0");
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BattProtMin, 90);
}

// Typed text is not stored while the box keeps focus: BattProtMax still holds the default 168
// until commitPendingEdits() stores 123. Closing the window commits the same way, storing 33 for
// "3.3".
TEST_F(OptWindowTest, CommitTakesOverTheEntryBeingTyped) {
    open();
    typeInto(box(2), QStringLiteral("12.3"));
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BattProtMax, 168);
    win->commitPendingEdits();
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BattProtMax, 123);
    EXPECT_EQ(box(2)->text(), "12.3");

    typeInto(box(0), QStringLiteral("3.3"));
    win->close();
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.SwrMax, 33);
}

// Tones with a repeat count of 0 are left out of the roger list. After tone 2 gets a repeat count
// again, ShowRB() lists it anew, keeps 3 selected and writes nothing.
TEST_F(OptWindowTest, RogerListFollowsTheDefinedTones) {
    RadioSetRec& rs = app.doc.cp.RadioSet;
    for (int n : {2, 4, 5}) rs.RBTone[n].RepeatCount = 0;
    rs.Opt.PublicRogerTone = 3;
    open();
    const QString off = txt::OffOn(1, 1);
    EXPECT_EQ(items(list(28)), QStringList({off, "1", "3"}));
    EXPECT_EQ(list(28)->currentText(), "3");
    rs.RBTone[2].RepeatCount = 1;
    win->ShowRB();
    EXPECT_EQ(items(list(28)), QStringList({off, "1", "2", "3"}));
    EXPECT_EQ(list(28)->currentText(), "3");
    EXPECT_EQ(rs.Opt.PublicRogerTone, 3);
}

// Each label must end 100 twips before its control. At 96 dpi, twips() turns that into qRound(100
// * 96 / 1440) = qRound(6.67) = 7 pixels.
TEST_F(OptWindowTest, CaptionsInBothLanguagesAndLabelsEndBesideTheirLists) {
    struct Texts {
        int lang;
        const char* caption;
        const char* sqlLabel;
        const char* publicFrame;
        const char* vswr;
        const char* close;
    } texts[] = {
        {1, "Optional Features", "Weather SQL Level", "Public", "Show VSWR Launch", "&Close"},
        {2, "可选功能", "气象静噪等级", "公共信道设置", "发射时显示驻波比大小", "关闭(&C)"},
    };
    for (const Texts& t : texts) {
        app.LangIndex = t.lang;
        open();
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(t.caption));
        EXPECT_EQ(child<QLabel>(win.get(), "Label1_24")->text(), QString::fromUtf8(t.sqlLabel));
        EXPECT_EQ(child<QGroupBox>(win.get(), "FramePublic")->title(),
                  QString::fromUtf8(t.publicFrame));
        EXPECT_EQ(child<QCheckBox>(win.get(), "Check2_7")->text(), QString::fromUtf8(t.vswr));
        EXPECT_EQ(child<QPushButton>(win.get(), "CommandClose")->text(),
                  QString::fromUtf8(t.close));
        // The voltage labels read the same in both languages.
        EXPECT_EQ(child<QLabel>(win.get(), "Label3_1")->text(), "Min[V]");
        // The first TOT entry is the Off text in the window's language.
        EXPECT_EQ(list(9)->itemText(0), txt::OffOn(1, t.lang));
        for (const OptControlDef& c : OptControls()) {
            if (c.place == OptPlace::Hidden || c.kind == OptKind::Tick) continue;
            auto* label = child<QLabel>(win.get(), QStringLiteral("Label1_%1").arg(c.id));
            EXPECT_EQ(labelGap(label, list(c.id)), twips(win.get(), 100)) << c.id;
            EXPECT_GE(label->x(), 0) << c.id;
        }
        for (int j = 0; j < 3; ++j) {
            auto* label = child<QLabel>(win.get(), QStringLiteral("Label3_%1").arg(j));
            EXPECT_EQ(labelGap(label, box(j)), twips(win.get(), 100)) << j;
        }
    }
}

}  // namespace
}  // namespace zelt::settings_test
