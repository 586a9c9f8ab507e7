#include "platform/DirectoryLock.h"

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// The page asks the browser's Web Locks for the data directory before the game starts (an answer
// that cannot wait for the game): 1 when another tab of the page holds it.
EM_JS(int, heldByAnotherTab, (const char* dir), {
    const held = (typeof Module != 'undefined' && Module.orvandelLocks) || {};
    return held[UTF8ToString(dir)] == false ? 1 : 0;
});

// This build has no flock: the locks of this process are kept here, each with its directory's
// descriptor, and a closed one no longer counts.
struct Held {
    int fd;
    dev_t dev;
    ino_t ino;
};
std::vector<Held>& heldHere() {
    static std::vector<Held> held;
    return held;
}

bool stillHeld(const Held& h) {
    struct stat now {};
    return ::fstat(h.fd, &now) == 0 && now.st_dev == h.dev && now.st_ino == h.ino;
}

}  // namespace

LockResult takeLock(const std::filesystem::path& dataDir, int& fd, std::string& message) {
    fd = -1;
    if (heldByAnotherTab(dataDir.c_str())) {
        message = "Orvandel is already open in another tab of this browser.";
        return LockResult::HeldElsewhere;
    }
    const int opened = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY);
    struct stat own {};
    if (opened < 0 || ::fstat(opened, &own) != 0) {
        message =
            "Could not open the data directory " + dataDir.string() + " to lock it: " + std::strerror(errno);
        if (opened >= 0) ::close(opened);
        return LockResult::Unavailable;
    }
    auto& held = heldHere();
    held.erase(std::remove_if(held.begin(), held.end(), [](const Held& h) { return !stillHeld(h); }),
               held.end());
    for (const Held& h : held) {
        if (h.dev == own.st_dev && h.ino == own.st_ino && h.fd != opened) {
            ::close(opened);
            message = "Another Orvandel is already running with the data directory " + dataDir.string() + ".";
            return LockResult::HeldElsewhere;
        }
    }
    held.push_back({opened, own.st_dev, own.st_ino});
    fd = opened;
    return LockResult::Acquired;
}

}  // namespace platform
