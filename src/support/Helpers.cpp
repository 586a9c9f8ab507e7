/*
 * Guards loops against running forever with one counter shared by all callers, so
 * StartWhileLoopCounter has to come before each guarded loop.
 */
#include "support/Helpers.h"

#include <algorithm>

#include "platform/Log.h"

namespace Helpers {
namespace {
int counter = 0;
}

void StartWhileLoopCounter() {
    counter = 0;
}

int whileLoopCounter() {
    return counter;
}

bool WhileLoopTick(bool errorOnInsane) {
    ++counter;
    // Pass 9999 still returns true; pass 10000 and each later one logs and returns false.
    if (counter >= WHILE_LOOP_INSANITY) {
#ifdef NDEBUG
        const bool asError = errorOnInsane;
#else
        const bool asError = false;  // a debug build only warns
        (void)errorOnInsane;
#endif
        platform::log(asError ? platform::LogKind::Error : platform::LogKind::Warning,
                      "Insanity in while loop");
    }
    return counter < WHILE_LOOP_INSANITY;
}

// The upper bound is applied last and wins when the bounds cross: (5, 0, -1) gives -1.
int KeepBetween(int num, int min, int max) {
    return std::min(std::max(num, min), max);
}

}  // namespace Helpers
