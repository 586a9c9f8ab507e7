#include "app/CrashReport.h"

namespace app {

// A page has no signals to catch and no stack to write: the browser reports what goes wrong in
// its console, and a reload starts afresh.
void installCrashHandler(const std::filesystem::path&) {}

std::optional<std::filesystem::path> takeCrashReport(const std::filesystem::path&) {
    return std::nullopt;
}

}  // namespace app
