// Pictures of the three settings windows in both languages, for the documentation. Saved only
// when ZELT_SCREENSHOT_DIR names a folder.
#include "editors/settings/ui/tonetipswindow.h"
#include "test_settingswindows_fixture.h"

#include <QDir>

namespace zelt::settings_test {
namespace {

// Saves a picture of the option, roger-beep and weather windows in each language into the folder
// named by ZELT_SCREENSHOT_DIR, and skips when it is unset. Two weather channels are filled so the
// grid shows data, and files are named from the window name plus a language suffix, such as
// "weather_zh.png".
class SettingsWindowsShots : public SettingsWindowTest {};

TEST_F(SettingsWindowsShots, ScreenshotInBothLanguages) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "ZELT_SCREENSHOT_DIR not set";
    app.doc.cp.RadioSet.TVCh[2] = {1, 162.55, 0, 1};
    app.doc.cp.RadioSet.TVCh[3] = {1, 162.4125, 0, 0};
    FakeClock clock;
    auto speaker = std::make_shared<RecordingSpeaker>(clock);
    for (int lang : {1, 2}) {
        app.LangIndex = lang;
        const QString suffix = lang == 1 ? QStringLiteral("_en.png") : QStringLiteral("_zh.png");
        // The clock lives on the stack, so its shared pointer gets a deleter that does nothing;
        // all three windows are rebuilt for each language after LangIndex is set.
        std::unique_ptr<DocumentWindow> windows[] = {
            std::unique_ptr<DocumentWindow>(createOptFeaturesWindow(app, host)),
            std::make_unique<FrmToneTips>(app, host, speaker,
                                          std::shared_ptr<EventClock>(&clock, [](EventClock*) {})),
            std::unique_ptr<DocumentWindow>(createTVChannelWindow(app, host)),
        };
        const char* names[] = {"options", "rogerbeep", "weather"};
        for (int k = 0; k < 3; ++k) {
            windows[k]->show();
            // Lets the shown windows lay themselves out before grab() takes the picture.
            QApplication::processEvents();
            EXPECT_TRUE(windows[k]->grab().save(QDir(dir).filePath(names[k] + suffix)));
        }
    }
}

}  // namespace
}  // namespace zelt::settings_test
