// The command-line tool's way to wait for a transfer: the application's main loop runs until the
// work calls its end (or the application quits), and never inside another event loop.
#include "app/headless.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelt {
namespace {

TEST(MainLoopUntilEnd, RunsTheMainLoopUntilTheWorkEndsAndNeverNests) {
    // Work that ends from a timer, twice in a row (a write and its verify pass).
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        int levelAtEnd = -1;
        EXPECT_TRUE(RunMainLoopUntilEnd([&](const std::function<void()>& end) {
            QTimer::singleShot(10, [&levelAtEnd, end] {
                levelAtEnd = QThread::currentThread()->loopLevel();
                end();
            });
        }));
        EXPECT_EQ(levelAtEnd, 1);
    }

    // Work that ends before start returns: no loop runs, a posted event waits.
    bool posted = false;
    QTimer::singleShot(0, [&] { posted = true; });
    EXPECT_TRUE(RunMainLoopUntilEnd([](const std::function<void()>& end) { end(); }));
    EXPECT_FALSE(posted);

    // The application quits before the work ends: the wait ends too, and says so.
    EXPECT_FALSE(RunMainLoopUntilEnd(
        [](const std::function<void()>&) { QTimer::singleShot(0, &QCoreApplication::quit); }));

    // From inside a running loop (an event handler) it refuses and starts nothing.
    QEventLoop loop;
    bool refused = false, started = false;
    QTimer::singleShot(0, &loop, [&] {
        refused = !RunMainLoopUntilEnd([&](const std::function<void()>& end) {
            started = true;
            end();
        });
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(started);
}

}  // namespace
}  // namespace zelt
