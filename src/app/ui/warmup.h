// Work the first window needs, done on other threads while the main thread builds that window:
// reading the system's font configuration (the largest single step before the first paint; the
// first text measured would otherwise wait for all of it) and loading the reader of the
// background picture's format (the image plugins are looked up and one is loaded on first use).
#pragma once

#include <QString>

#include <thread>

namespace zelt {

class StartWarmUp {
  public:
    // Starts both; the application object must exist. picture: a picture the first window
    // draws, decoded once so that its format's reader is ready when the window reads it.
    explicit StartWarmUp(const QString& picture);
    // Waits until both have ended.
    ~StartWarmUp();
    StartWarmUp(const StartWarmUp&) = delete;
    StartWarmUp& operator=(const StartWarmUp&) = delete;

  private:
    std::thread fonts_;
    std::thread picture_;
};

}  // namespace zelt
