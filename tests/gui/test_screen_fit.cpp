// Where the main window opens: a stored place brought onto the screens there are, and the whole
// window on the screen at any scale (ctest runs this suite once more at QT_SCALE_FACTOR=2 on a
// 1600 x 1000 screen: gui_fits_doubled_screen).
#include "app/settings.h"
#include "app/ui/screenfit.h"
#include "test_shell_fixture.h"

#include <QScreen>

using namespace zelt;
using namespace zelt::test;

TEST(ScreenFit, StoredPlacesComeBackOntoTheScreens) {
    const QRect left(0, 0, 1920, 1160);      // the primary screen without its task bar
    const QRect right(1920, 0, 1280, 1024);  // a second monitor
    const struct {
        const char* what;
        QList<QRect> screens;
        QRect wanted, placed;
    } cases[] = {
        {"on the screen: unchanged", {left}, {100, 100, 967, 760}, {100, 100, 967, 760}},
        {"on the second screen: stays there",
         {left, right},
         {2000, 50, 800, 600},
         {2000, 50, 800, 600}},
        {"its monitor is gone: onto the primary screen",
         {left},
         {2000, 50, 800, 600},
         {1120, 50, 800, 600}},
        {"far above and left: moved in", {left}, {-5000, -3000, 800, 600}, {0, 0, 800, 600}},
        {"partly off the right edge: moved left",
         {left},
         {1500, 100, 800, 600},
         {1120, 100, 800, 600}},
        {"larger than the screen: made its size", {left}, {300, 200, 4000, 3000}, left},
        {"larger than the screen it is on",
         {left, right},
         {1950, 10, 1600, 1200},
         {1920, 0, 1280, 1024}},
        {"no screens known: as wanted", {}, {5, 5, 10, 10}, {5, 5, 10, 10}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitOnScreens(c.wanted, c.screens, 0), c.placed) << c.what;
}

class ScreenFitShell : public ShellFixture {};

// The real window: a place stored for a monitor that is gone, and larger than the screen, opens
// wholly on the screen; so does the default place, at any scale.
TEST_F(ScreenFitShell, MainWindowOpensOnTheScreen) {
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        main.reset();
        if (stored) {
            ASSERT_TRUE(SaveWindowGeometry(WindowGeometry{90000, -40000, 60000, 50000}));
        }
        start();
        main->show();
        QApplication::processEvents();
        const QRect screen = main->screen()->availableGeometry();
        const QRect frame = main->frameGeometry();
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " on " << screen.width() << "x" << screen.height();
        EXPECT_GT(main->width(), screen.width() / 3);
    }
}
