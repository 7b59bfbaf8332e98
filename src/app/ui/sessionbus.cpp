/*
 * Tells whether a session bus can already be reached and, on Unix other than macOS, disables the
 * bus when none can.
 */
#include "app/ui/sessionbus.h"

#include <QDir>
#include <QFileInfo>

namespace zelt {

bool SessionBusRuns(const QByteArray& address, const QString& runtimeDir) {
    // Any non-empty address counts as a running bus.
    if (!address.isEmpty()) return true;
    return !runtimeDir.isEmpty() &&
           QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus")));
}

void AvoidStartingSessionBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!SessionBusRuns(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                        qEnvironmentVariable("XDG_RUNTIME_DIR")))
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
#endif
}

}  // namespace zelt
