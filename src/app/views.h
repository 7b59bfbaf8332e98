// Small observer interfaces through which core routines tell open windows what changed.
// The core never includes a widget header; windows implement these and register themselves
// in AppState while they are open.
#pragma once

#include <QString>

namespace zelt {

// The channel window, while it is open.
class ChannelView {
  public:
    virtual ~ChannelView() = default;
    // The row of channel chNo changed.
    virtual void reShowGrid(int chNo) = 0;
    // The work-channel list changed: InitValidComboList followed by ShowValidComboText.
    virtual void workChannelsChanged() = 0;
    // The whole grid must be drawn again (a default channel was added).
    virtual void redrawGrid() = 0;
};

// The main window.
class ShellView {
  public:
    virtual ~ShellView() = default;
    virtual void setCaption(const QString& caption) = 0;
};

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
