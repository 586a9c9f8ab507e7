#include "platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

// flock belongs to the open file description, so a second store, even in this process, is refused.
LockResult takeLock(const std::filesystem::path& dataDir, int& fd, std::string& message) {
    fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        message =
            "Could not open the data directory " + dataDir.string() + " to lock it: " + std::strerror(errno);
        return LockResult::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Acquired;
    const int error = errno;
    ::close(fd);
    fd = -1;
    if (error == EWOULDBLOCK) {
        message = "Another Orvandel is already running with the data directory " + dataDir.string() + ".";
        return LockResult::HeldElsewhere;
    }
    message = "Could not lock " + dataDir.string() + ": " + std::strerror(error);
    return LockResult::Unavailable;
}

}  // namespace platform
