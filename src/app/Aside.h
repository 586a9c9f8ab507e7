#pragma once
// Work that may run beside the main thread while it does something else (the fonts are baked
// while the window opens). Where there are no threads (a browser page built without them) the
// work runs when its result is asked for.
#include <functional>
#include <future>

namespace app {

std::future<bool> runAside(std::function<bool()> work);

}  // namespace app
