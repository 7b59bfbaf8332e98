// The roger-beep window: lists, refusals, the clean-up across channels, the public tone and the
// other windows, the bar picture, and playback with a recording speaker.
#include "base/texttables.h"
#include "editors/settings/tonetexts.h"
#include "editors/settings/ui/optfeatureswindow.h"
#include "editors/settings/ui/speakermodule.h"
#include "editors/settings/ui/tonetipswindow.h"
#include "test_settingswindows_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

namespace zelt::settings_test {
namespace {

class ToneWindowTest : public SettingsWindowTest {
  protected:
    FakeToneClock clock;
    std::shared_ptr<RecordingSpeaker> speaker = std::make_shared<RecordingSpeaker>(clock);
    std::unique_ptr<FrmToneTips> win;

    ToneWindowTest() {
        // Tones 1 to 5 are defined by the defaults; keep only tone 2.
        for (int n : {1, 3, 4, 5}) app.doc.cp.RadioSet.RBTone[n] = RBToneRec{};
    }
    void open() {
        win = std::make_unique<FrmToneTips>(app.editorContext(), host, speaker,
                                            std::shared_ptr<ToneTimer>(&clock, [](ToneTimer*) {}));
        speaker->shownTone = [this] { return win ? win->currentTone() : 0; };
        showActive(win.get());
    }
    QComboBox* list(const char* name) const { return child<QComboBox>(win.get(), name); }
    QComboBox* length(int step) const {
        return child<QComboBox>(win.get(), QStringLiteral("Combo4_%1").arg(step - 1));
    }
    QComboBox* fre(int step) const {
        return child<QComboBox>(win.get(), QStringLiteral("Combo3_%1").arg(step - 1));
    }
    QTabBar* tabs() const { return child<QTabBar>(win.get(), "TabStrip1"); }
    QPushButton* playButton() const { return child<QPushButton>(win.get(), "Command1_0"); }
    RBToneRec& tone(int n) { return app.doc.cp.RadioSet.RBTone[n]; }
    void setTone(int n, std::initializer_list<std::pair<int, int>> steps, int repeats,
                 int interval = 0) {
        tone(n) = RBToneRec{};
        int i = 1;
        for (auto [f, t] : steps) {
            tone(n).Step[i].FreCode = Int(f);
            tone(n).Step[i++].TimeCode = Int(t);
        }
        tone(n).RepeatCount = Int(repeats);
        tone(n).IntervalCode = Int(interval);
    }
};

TEST_F(ToneWindowTest, TabsListsAndShownCodes) {
    setTone(4, {{25, 3}, {0, 300}, {100, 7}, {300, 1}}, 12, 256);
    const RBToneRec before = tone(4);
    for (int lang : {1, 2}) {
        app.LangIndex = lang;
        open();
        const QString prefix = lang == 1 ? QStringLiteral("RB Tone ") : QStringLiteral("RB音 ");
        ASSERT_EQ(tabs()->count(), 8);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(tabs()->tabText(k), prefix + QString::number(k + 1));
        EXPECT_EQ(win->windowTitle(), lang == 1 ? "Roger Beep" : "RB音");
        EXPECT_EQ(child<QLabel>(win.get(), "Label5_13")->text(),
                  lang == 1 ? "Fourteenth Tone" : "第十四个音");
        EXPECT_EQ(playButton()->text(), lang == 1 ? "Pl&ay" : "播放(&A)");
    }
    EXPECT_EQ(list("Combo1_0")->count(), 11);
    EXPECT_EQ(list("Combo2_0")->count(), 256);
    EXPECT_EQ(fre(1)->count(), 217);
    EXPECT_EQ(length(14)->count(), 256);
    EXPECT_EQ(list("Combo5")->count(), 256);
    EXPECT_FALSE(list("Combo5")->isVisible());

    tabs()->setCurrentIndex(3);
    EXPECT_EQ(win->currentTone(), 4);
    EXPECT_EQ(fre(1)->currentText(), "无");  // code 25 has no entry
    EXPECT_EQ(fre(3)->currentText(), "1000");
    EXPECT_EQ(fre(4)->currentText(), "无");    // code 300 neither
    EXPECT_EQ(length(2)->currentText(), "0");  // length 300 is off the list
    EXPECT_EQ(length(3)->currentText(), "70");
    EXPECT_EQ(list("Combo1_0")->currentIndex(), 0);
    EXPECT_EQ(list("Combo2_0")->currentIndex(), 0);
    // Showing a tone changes none of it.
    EXPECT_EQ(std::memcmp(&tone(4), &before, sizeof before), 0);
}

TEST_F(ToneWindowTest, TheLastDefinedToneCannotBeSwitchedOff) {
    setTone(5, {}, 1);  // repeats, but has no length: not defined
    open();
    tabs()->setCurrentIndex(4);
    choose(list("Combo1_0"), "Off");
    EXPECT_EQ(list("Combo1_0")->currentText(), "1");
    EXPECT_EQ(tone(5).RepeatCount, 1);
    tabs()->setCurrentIndex(1);
    choose(list("Combo1_0"), "Off");
    EXPECT_EQ(tone(2).RepeatCount, 1);
    EXPECT_EQ(list("Combo1_0")->currentText(), "1");

    // Its last step with a length cannot go to 0 either; other steps can.
    setTone(2, {{100, 10}, {100, 20}}, 1);
    tabs()->setCurrentIndex(0);
    tabs()->setCurrentIndex(1);
    choose(length(1), "0");
    EXPECT_EQ(tone(2).Step[1].TimeCode, 0);
    choose(length(2), "0");
    EXPECT_EQ(tone(2).Step[2].TimeCode, 20);
    EXPECT_EQ(length(2)->currentText(), "200");

    choose(fre(2), "400");
    EXPECT_EQ(tone(2).Step[2].FreCode, 40);
    choose(fre(2), "None");
    EXPECT_EQ(tone(2).Step[2].FreCode, 0);
    choose(list("Combo2_0"), "2550");
    EXPECT_EQ(tone(2).IntervalCode, 255);
}

TEST_F(ToneWindowTest, ATonesEndClearsItsUsersAndRelistsTheOtherWindows) {
    setTone(3, {{100, 10}}, 2);
    RadioSetRec& rs = app.doc.cp.RadioSet;
    rs.ChCount[0][1] = 1;
    rs.ChCount[1][5] = 1;
    app.doc.cp.ChInfo(0, 1, 1).RbTone = 2;
    app.doc.cp.ChInfo(1, 1, 5).RbTone = 3;
    rs.Opt.PublicRogerTone = 2;
    FrmOptFeatures options(app.editorContext());
    // The channel window re-lists its tones on the document's announcement.
    int relists = 0;
    QObject::connect(&app.notifier, &DocNotifier::toneChanged, [&] { ++relists; });
    auto* roger = options.findChild<QComboBox*>("Combo1_28");
    EXPECT_EQ(items(roger), QStringList({"OFF", "2", "3"}));

    open();
    tabs()->setCurrentIndex(1);
    choose(list("Combo1_0"), "Off");
    EXPECT_EQ(tone(2).RepeatCount, 0);
    EXPECT_EQ(app.doc.cp.ChInfo(0, 1, 1).RbTone, 0);
    EXPECT_EQ(app.doc.cp.ChInfo(1, 1, 5).RbTone, 3);
    EXPECT_EQ(rs.Opt.PublicRogerTone, 0);
    EXPECT_EQ(items(roger), QStringList({"OFF", "3"}));
    EXPECT_EQ(roger->currentText(), "OFF");
    EXPECT_EQ(relists, 1);

    // A tone coming into use is offered at once.
    choose(list("Combo1_0"), "3");
    EXPECT_EQ(items(roger), QStringList({"OFF", "2", "3"}));
    EXPECT_EQ(relists, 2);
}

TEST_F(ToneWindowTest, PictureDrawsOddStepsRedAndEvenStepsBlue) {
    setTone(2, {{200, 10}, {100, 10}, {0, 0}, {50, 10}}, 1);
    open();
    tabs()->setCurrentIndex(1);
    QWidget* picture = child<QWidget>(win.get(), "Picture1_0");
    const QImage img = picture->grab().toImage();
    const int y = img.height() - twips(picture, 50) - 2;  // just above the base line
    auto at = [&](double fraction) { return img.pixelColor(int(img.width() * fraction), y); };
    EXPECT_EQ(at(0.2), QColor(Qt::red));
    EXPECT_EQ(at(0.5), QColor(Qt::blue));
    EXPECT_EQ(at(0.8), QColor(Qt::blue));  // step 4 follows step 2: step 3 has no length
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(ToneWindowTest, PlaySoundsTheToneAndKeepsPlayDisabledMeanwhile) {
    setTone(2, {{100, 10}, {0, 5}, {200, 10}}, 2, 50);
    open();
    tabs()->setCurrentIndex(1);
    std::vector<bool> enabledDuringPlay;
    speaker->onBeep = [&] { enabledDuringPlay.push_back(playButton()->isEnabled()); };
    QTest::mouseClick(playButton(), Qt::LeftButton);
    EXPECT_TRUE(win->playing());  // the click only starts it
    clock.runToEnd();
    ASSERT_EQ(speaker->sounds.size(), 4u);
    EXPECT_EQ(speaker->sounds[1].hz, 2000);
    EXPECT_EQ(clock.now, 1500);
    EXPECT_EQ(enabledDuringPlay, std::vector<bool>(4, false));
    EXPECT_TRUE(playButton()->isEnabled());
    EXPECT_FALSE(win->playing());

    // A tone without length does not play.
    setTone(6, {}, 3);
    tabs()->setCurrentIndex(5);
    speaker->sounds.clear();
    QTest::mouseClick(playButton(), Qt::LeftButton);
    EXPECT_TRUE(speaker->sounds.empty());
}

TEST_F(ToneWindowTest, StopAndTabSwitchesWhilePlaying) {
    setTone(2, {{100, 10}, {110, 10}, {120, 10}}, 3);
    setTone(3, {{200, 10}}, 1);
    open();
    tabs()->setCurrentIndex(1);
    speaker->onBeep = [&] {
        if (speaker->sounds.size() == 1) tabs()->setCurrentIndex(2);
        if (speaker->sounds.size() == 2) {
            QTest::mouseClick(child<QPushButton>(win.get(), "Command2_0"), Qt::LeftButton);
            EXPECT_TRUE(playButton()->isEnabled());  // at once, while the sound still ends
        }
    };
    QTest::mouseClick(playButton(), Qt::LeftButton);
    clock.runToEnd();
    ASSERT_EQ(speaker->sounds.size(), 2u);
    EXPECT_EQ(speaker->sounds[1].hz, 1100);  // still tone 2, though tab 3 is shown
    EXPECT_EQ(speaker->sounds[1].tone, 3);
    EXPECT_EQ(win->playedTone(), 2);
    EXPECT_TRUE(playButton()->isEnabled());
}

// Stop during a long interval ends the wait at once: the clock moves no further, Play is
// offered again right away.
TEST_F(ToneWindowTest, StopDuringALongWaitEnablesPlayAtOnce) {
    setTone(2, {{100, 1}}, 3, 255);  // 10 ms of sound, then 2550 ms of silence, three times
    open();
    tabs()->setCurrentIndex(1);
    QPushButton* stop = child<QPushButton>(win.get(), "Command2_0");
    QTest::mouseClick(playButton(), Qt::LeftButton);
    clock.advance(1000);  // in the middle of the first interval
    ASSERT_TRUE(clock.waiting());
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(playButton()->isEnabled());
    EXPECT_FALSE(win->playing());
    EXPECT_FALSE(clock.waiting());
    clock.runToEnd();
    EXPECT_EQ(clock.now, 1000);  // not a moment more of the interval
    EXPECT_EQ(speaker->sounds.size(), 1u);

    // Stop then Play during a sound: the second playback starts once that sound is over,
    // never over it.
    speaker->sounds.clear();
    speaker->onBeep = [&] {
        if (speaker->sounds.size() == 1) {
            QTest::mouseClick(stop, Qt::LeftButton);
            QTest::mouseClick(playButton(), Qt::LeftButton);
            EXPECT_TRUE(win->playing());
            EXPECT_FALSE(playButton()->isEnabled());
        } else {
            QTest::mouseClick(stop, Qt::LeftButton);
        }
    };
    QTest::mouseClick(playButton(), Qt::LeftButton);
    clock.runToEnd();
    ASSERT_EQ(speaker->sounds.size(), 2u);
    EXPECT_EQ(speaker->sounds[1].at, speaker->sounds[0].at + speaker->sounds[0].ms);
    EXPECT_FALSE(win->playing());
    EXPECT_TRUE(playButton()->isEnabled());
}

TEST_F(ToneWindowTest, ClosingOrDeletingTheWindowEndsPlayback) {
    setTone(2, {{100, 10}, {110, 10}, {120, 10}}, 3);
    open();
    tabs()->setCurrentIndex(1);
    speaker->onBeep = [&] { win->close(); };
    QTest::mouseClick(playButton(), Qt::LeftButton);
    clock.runToEnd();
    EXPECT_EQ(speaker->sounds.size(), 1u);
    EXPECT_TRUE(playButton()->isEnabled());

    // The window may even go away under the playback (its owner deleting it while a sound
    // lasts): the end of that sound starts nothing.
    open();
    tabs()->setCurrentIndex(1);
    speaker->sounds.clear();
    speaker->onBeep = nullptr;
    QTest::mouseClick(playButton(), Qt::LeftButton);
    ASSERT_TRUE(clock.sounding());
    win.reset();
    clock.runToEnd();
    EXPECT_EQ(speaker->sounds.size(), 1u);
}

// Sounds hz for ms on the speaker and runs the main loop until its end is told; the time from
// the call to the end, or -1 when the end came inside the call or not at all.
qint64 SoundTime(Speaker& speaker, int hz, int ms) {
    bool done = false;
    QElapsedTimer timer;
    timer.start();
    speaker.Beep(hz, ms, [&] { done = true; });
    if (done) return -1;
    return QTest::qWaitFor([&] { return done; }, 10000) ? timer.elapsed() : -1;
}

// The sound module of the build tree, found where the program looks for it. Without a sound
// output (as on the test machines) its speaker keeps silent for the length of the sound; with
// one it plays it. Either way the end is told from the main loop once the time is up.
TEST(SpeakerModule, LoadsFromTheProgramFolderAndSoundsForTheWholeLength) {
    int told = 0;
    QStringList noOutput;
    ModuleSpeaker speaker(
        SpeakerModulePath(QStringLiteral(ZELT_ROOT_DIR "/V100")), [&](const QString&) { ++told; },
        [&](const QString& why) { noOutput << why; });
    ASSERT_TRUE(speaker.load()) << speaker.errorString().toStdString();
    EXPECT_TRUE(speaker.errorString().isEmpty());
    EXPECT_GE(SoundTime(speaker, 1000, 60), 60);
    EXPECT_GE(SoundTime(speaker, 1000, 0), 0);
    EXPECT_GE(SoundTime(speaker, -5, 10), 0);
    EXPECT_EQ(told, 0);
    // The module loaded; that no sound output plays is told once, with the reason.
    ASSERT_EQ(noOutput.size(), 1);
    EXPECT_FALSE(noOutput.first().isEmpty());
}

// A missing module, or a file in its place that is no module: the speaker says why once, at its
// first sound, and then keeps silent for each sound's length.
TEST(SpeakerModule, WithoutAUsableModuleTellsOnceAndKeepsTheTiming) {
    QTemporaryDir dir;
    const QString path = SpeakerModulePath(dir.path());
    for (const bool fileThere : {false, true}) {
        if (fileThere) {
            QFile junk(path);
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write("not a module");
        }
        QStringList reasons;
        ModuleSpeaker speaker(path, [&](const QString& why) { reasons << why; });
        EXPECT_GE(SoundTime(speaker, 1000, 40), 40) << fileThere;
        EXPECT_GE(SoundTime(speaker, 1000, 40), 40) << fileThere;
        ASSERT_EQ(reasons.size(), 1) << fileThere;
        EXPECT_TRUE(reasons.first().contains(QFileInfo(path).fileName()))
            << reasons.first().toStdString();
        EXPECT_FALSE(speaker.load());
        EXPECT_EQ(speaker.errorString(), reasons.first());
    }
}

// The window the main window opens looks for the module in the program's folder. When it is
// not there, or it loads but no sound output plays (as on the test machines), the first sound of
// a playback warns in the window's language, once.
TEST_F(ToneWindowTest, PlayWithoutSoundWarnsOnceInTheWindowsLanguage) {
    QTemporaryDir emptyDir;
    const struct {
        QString programDir;
        int text;
    } cases[] = {{emptyDir.path(), tonetext::kNoSoundModule},
                 {QStringLiteral(ZELT_ROOT_DIR "/V100"), tonetext::kNoSoundOutput}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programDir.toStdString());
        prompter.clear();
        app.programDir = c.programDir;
        app.LangIndex = 2;
        setTone(2, {{100, 2}}, 2);
        std::unique_ptr<DocumentWindow> window(createToneTipsWindow(app.editorContext(), host));
        auto* tones = qobject_cast<FrmToneTips*>(window.get());
        ASSERT_TRUE(tones);
        showActive(tones);
        tones->findChild<QTabBar*>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
        for (int press = 0; press < 2; ++press) {
            tones->play();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !tones->playing(); }, 10000));
        }
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_TRUE(prompter.shown.first().text.startsWith(
            ToneTipText(c.text, 2).section(QLatin1Char('\n'), 0, 0)))
            << prompter.shown.first().text.toStdString();
        EXPECT_EQ(prompter.shown.first().icon, MsgIcon::Warning);
        EXPECT_FALSE(tones->playing());
    }
}

}  // namespace
}  // namespace zelt::settings_test
