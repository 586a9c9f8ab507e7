#pragma once
// How the program's frames are driven. On the desktop a loop runs them one after another and the
// program paces itself (vsync, sleeps while nothing changes or the window is minimized). In a
// browser the page hands one frame function to the browser, which calls it at every animation
// frame; the program must then never wait or sleep, and runFrames does not return.
#include <functional>

namespace app {

// Runs `frame` until it answers false, then answers `finish()`.
int runFrames(std::function<bool()> frame, std::function<int()> finish);

// True where the host paces the frames.
bool hostPacesFrames();

}  // namespace app
