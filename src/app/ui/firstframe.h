// Readies a top-level window's first frame while the display server is still mapping it.
//
// A window's first paint creates its backing store: an image of the window's size shared with
// the display server, and the server's own copy of the window. Both are costly the first time
// (every page of fresh memory faults in on its own). Done at paint time, they run one after the
// other: the server hears of its copy only when the program next talks to it, halfway through
// the paint or with the painted frame, and the program waits. Done right after show(), the
// server creates its copy while this side touches every page of the image, and both are over
// by the time the window is exposed.
#pragma once

class QWidget;

namespace zelt {

// For a window that has just been shown and has not painted yet: sizes its backing store to the
// window, sends the display server what that queued, and fills the image with the window's
// background. Nothing for a hidden window, nor on platforms whose frames live elsewhere than in a
// plain image of this process (X11 and the offscreen platform have one). The first paint draws
// every pixel again.
void PrepareFirstFrame(QWidget* window);

}  // namespace zelt
