#pragma once
// A new empty directory of a test's own under the system's temporary one. Named by mkdtemp, not by
// the process id: under Node every process has the same id, and tests run side by side.
#include <stdlib.h>

#include <filesystem>
#include <string>

// Empty when none could be made.
inline std::filesystem::path makeScratchDir(const std::string& what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("orvandel-" + what + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}
