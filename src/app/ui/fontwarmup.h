// The font list is read on a second thread while the main thread builds the first window:
// reading the system's font configuration is the largest single step before the first paint,
// and the first text measured would otherwise wait for all of it.
#pragma once

#include <thread>

namespace zelt {

class FontWarmUp {
  public:
    // Starts reading; the application object must exist.
    FontWarmUp();
    // Waits until the reading has ended.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread thread_;
};

}  // namespace zelt
