#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace platform {
namespace {

std::optional<std::filesystem::path> envPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

// XDG variables that hold a relative path are to be ignored.
std::optional<std::filesystem::path> xdgPath(const char* name) {
    auto path = envPath(name);
    if (path && path->is_relative()) return std::nullopt;
    return path;
}

std::filesystem::path homeDir() {
    if (auto home = envPath("HOME")) return *home;
    // A service started without HOME still has a home in the user database.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::path(".");
}

}  // namespace

std::filesystem::path defaultDataDir() {
    if (auto dir = envPath("ORVANDEL_DATA_DIR")) return *dir;
    if (auto dir = xdgPath("XDG_DATA_HOME")) return *dir / "orvandel";
    return homeDir() / ".local" / "share" / "orvandel";
}

std::filesystem::path defaultConfigDir() {
    if (auto dir = xdgPath("XDG_CONFIG_HOME")) return *dir / "orvandel";
    return homeDir() / ".config" / "orvandel";
}

std::string wallClockStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace platform
