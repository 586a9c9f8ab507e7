#include "app/MainLoop.h"

#include <emscripten.h>

#include <cstdio>

namespace app {
namespace {

std::function<bool()>& frameFunction() {
    static std::function<bool()> f;
    return f;
}
std::function<int()>& finishFunction() {
    static std::function<int()> f;
    return f;
}

// The page learns that the game has ended (a script's quit), and with what status.
EM_JS(void, tellPageEnded, (int status), {
    if (Module.onGameEnded) Module.onGameEnded(status);
});

void oneFrame() {
    if (frameFunction()()) return;
    emscripten_cancel_main_loop();
    const int status = finishFunction()();
    std::printf("Orvandel ended with status %d\n", status);
    std::fflush(stdout);
    tellPageEnded(status);
}

}  // namespace

int runFrames(std::function<bool()> frame, std::function<int()> finish) {
    frameFunction() = std::move(frame);
    finishFunction() = std::move(finish);
    // At the browser's animation frames; this call leaves the caller's stack for good, its
    // objects untouched.
    emscripten_set_main_loop(oneFrame, 0, 1);
    return 0;
}

bool hostPacesFrames() {
    return true;
}

}  // namespace app
