/*
 * Starts work through std::async.
 */
#include "app/Aside.h"

namespace app {

std::future<bool> runAside(std::function<bool()> work) {
    // Destroying the returned future blocks until the work ends.
    return std::async(std::launch::async, std::move(work));
}

}  // namespace app
