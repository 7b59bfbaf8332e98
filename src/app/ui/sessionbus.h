// The desktop's session bus at start-up. Qt's accessibility bridge (at the first text set in a
// widget) and the menu bar (asking for a global menu) ask for the session bus while the main
// window is built. Where none runs, the bus library would start one; the program keeps it from
// doing so.
#pragma once

#include <QByteArray>
#include <QString>

namespace zelt {

// Whether the bus library finds a running session bus without starting one: address is the
// DBUS_SESSION_BUS_ADDRESS variable's value, runtimeDir XDG_RUNTIME_DIR's, where a user
// session keeps its bus socket "bus".
bool SessionBusRuns(const QByteArray& address, const QString& runtimeDir);

// Where no session bus runs (SessionBusRuns is false), as over ssh or on a virtual display, the
// bus library would start one when Qt first asks for it: it forks this process while it
// connects to the display and runs dbus-launch, which, where installed, leaves a bus daemon
// behind after the program has ended. This sets DBUS_SESSION_BUS_ADDRESS to "disabled:" for the
// program (and the programs it starts), which then does without the bus as it does where none
// can be reached. Call it first in main, before the application object: the environment is not
// guarded against other threads, and none runs yet.
void AvoidStartingSessionBus();

}  // namespace zelt
