/*
 * Drives the frames with a blocking loop, then answers what finish answers.
 */
#include "app/MainLoop.h"

namespace app {

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

bool hostPacesFrames() {
    return false;
}

}  // namespace app
