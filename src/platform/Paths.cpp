/*
 * Works out default directories from environment variables, falling back to the home directory,
 * and formats the local time. An empty variable counts as unset throughout. The documents lookup
 * builds on the config lookup, since the file it reads lies beside the game's own config
 * directory.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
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

// Tries HOME, then the user database, and settles for the current directory, so callers need no
// failure case.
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
    // Taken as given: no orvandel is appended, and unlike the XDG variables it may be relative.
    if (auto dir = envPath("ORVANDEL_DATA_DIR")) return *dir;
    if (auto dir = xdgPath("XDG_DATA_HOME")) return *dir / "orvandel";
    return homeDir() / ".local" / "share" / "orvandel";
}

std::filesystem::path defaultConfigDir() {
    if (auto dir = xdgPath("XDG_CONFIG_HOME")) return *dir / "orvandel";
    return homeDir() / ".config" / "orvandel";
}

namespace {

std::string wallClock(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The longer format makes 19 characters for a four-digit year, plus the terminator.
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The documents directory as user-dirs.dirs names it: XDG_DOCUMENTS_DIR="$HOME/Documents", or an
// absolute path.
std::optional<std::filesystem::path> namedDocumentsDir() {
    // The parent turns ~/.config/orvandel into ~/.config, where the file lies.
    const std::filesystem::path file = defaultConfigDir().parent_path() / "user-dirs.dirs";
    std::ifstream in(file);
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key) || !line.ends_with('"')) continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // For $HOME/Documents the rest is /Documents; relative_path() drops its slash, as joining
        // an absolute path would discard the home.
        if (value.starts_with("$HOME"))
            return homeDir() / std::filesystem::path(value.substr(5)).relative_path();
        if (value.starts_with("/")) return std::filesystem::path(value);
    }
    return std::nullopt;
}

}  // namespace

std::string wallClockStamp() {
    return wallClock("%Y%m%d-%H%M%S");
}

std::string wallClockTime() {
    return wallClock("%Y-%m-%d %H:%M:%S");
}

std::optional<std::filesystem::path> documentsDir() {
    // The file is consulted only when the variable gives no absolute path; a variable naming a
    // missing directory ends in nullopt.
    auto dir = xdgPath("XDG_DOCUMENTS_DIR");
    if (!dir) dir = namedDocumentsDir();
    std::error_code ec;
    // A documents directory that is the home itself means there is none.
    if (!dir || !std::filesystem::is_directory(*dir, ec) || std::filesystem::equivalent(*dir, homeDir(), ec))
        return std::nullopt;
    return dir;
}

}  // namespace platform
