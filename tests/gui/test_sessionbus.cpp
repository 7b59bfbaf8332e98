// A session bus counts as running only where the bus library would find it without starting
// one.
#include "app/ui/sessionbus.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelt {
namespace {

// A session bus is there when its address is given or the user's runtime folder holds its
// socket; otherwise the program must not have one started.
TEST(SessionBusRuns, OnlyWithAnAddressOrARuntimeBusSocket) {
    QTemporaryDir withBus, withoutBus;
    ASSERT_TRUE(withBus.isValid() && withoutBus.isValid());
    // A plain file stands in for the socket: only its presence counts.
    QFile busFile(withBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(busFile.open(QIODevice::WriteOnly));
    busFile.close();
    const struct {
        const char* address;
        QString runtimeDir;
        bool runs;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", QString(), true},
        {"unix:path=/run/user/1000/bus", withoutBus.path(), true},
        {"", withBus.path(), true},
        {"", withoutBus.path(), false},
        {"", QString(), false},
        {"", withoutBus.filePath(QStringLiteral("gone")), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionBusRuns(QByteArray(c.address), c.runtimeDir), c.runs)
            << c.address << " " << qPrintable(c.runtimeDir);
}

}  // namespace
}  // namespace zelt
