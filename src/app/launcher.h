// The outside world the application starts other programs through.
#pragma once

#include <QString>

namespace zelt {

// Starts another program and ends this one at once (StartOtherVersion).
class ProgramLauncher {
  public:
    virtual ~ProgramLauncher() = default;
    // Starts the program at path; returns false when it could not be started.
    virtual bool startDetached(const QString& path) = 0;
    // Ends this program without questions or saving.
    virtual void quitNow() = 0;
};

}  // namespace zelt
