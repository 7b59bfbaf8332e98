// Work the first window needs, done on other threads while the main thread connects to the
// display (the session bus) or builds that window: reading the system's font configuration (the
// largest single step before the first paint; the first text measured would otherwise wait for
// all of it) and reading the first window's background picture (which also loads its format's
// reader: the image plugins are looked up and one is loaded on first use).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <thread>

namespace zelt {

class StartWarmUp {
  public:
    // Starts both; the application object must exist. picture: the picture the first window
    // draws, read on the second thread.
    explicit StartWarmUp(const QString& picture);
    // Waits until both have ended.
    ~StartWarmUp();
    StartWarmUp(const StartWarmUp&) = delete;
    StartWarmUp& operator=(const StartWarmUp&) = delete;

    // The picture at path: the one read at start the first time it is asked for (waiting for
    // it if need be), read now otherwise.
    QImage readPicture(const QString& path);

  private:
    std::thread fonts_;
    std::thread picture_;
    const QString picturePath_;
    QImage pictureImage_;  // written by the picture thread until it is joined
    bool pictureTaken_ = false;
};

// Whether the bus library finds a running session bus without starting one: address is the
// DBUS_SESSION_BUS_ADDRESS variable's value, runtimeDir XDG_RUNTIME_DIR's, where a user
// session keeps its bus socket "bus".
bool SessionBusRuns(const QByteArray& address, const QString& runtimeDir);

// Where no session bus runs (SessionBusRuns is false), as over ssh or on a virtual display, the
// bus library would start one when Qt first asks for it: it forks this process while it
// connects to the display and runs dbus-launch, which, where installed, leaves a bus daemon
// behind after the program has ended. This sets DBUS_SESSION_BUS_ADDRESS to "disabled:" for the
// program (and the programs it starts), which then does without the bus as it does where none
// can be reached. Call it first in main: the environment is not guarded against other threads,
// and none runs yet.
void AvoidStartingSessionBus();

}  // namespace zelt
