#pragma once
// The lock that lets one running game at a time use a data directory. It is held on the directory
// itself, which cannot be deleted away while it holds the store.
#include <filesystem>
#include <string>

namespace platform {

enum class LockResult { Acquired, HeldElsewhere, Unavailable };

// On Acquired, `fd` is an open descriptor of the directory that holds the lock until closed; on
// the others it is -1 and `message` says why.
LockResult takeLock(const std::filesystem::path& dataDir, int& fd, std::string& message);

}  // namespace platform
