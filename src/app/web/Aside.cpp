/*
 * Defers the work until its result is first waited for, then runs it on the waiting thread.
 */
#include "app/Aside.h"

namespace app {

std::future<bool> runAside(std::function<bool()> work) {
    return std::async(std::launch::deferred, std::move(work));
}

}  // namespace app
