#pragma once
// orvandel --export FILE and --import FILE: a saved game out of the data directory or into it,
// with no window and no display, for backups and scripts. Each starts the game headless on the
// data directory, as the window would, so that what it writes or takes is checked as the window's
// export and import check it.
#include <filesystem>
#include <string>

namespace saved {

struct TransferResult {
    int status = 0;       // 0 done; 1 refused or failed
    std::string message;  // what happened, in plain words, for the terminal
};

TransferResult exportFromCommandLine(const std::filesystem::path& dataDir, const std::filesystem::path& file);
// Makes a restore point of the game on the data directory first, then replaces it. An import that
// would take away what lasts across games (artifacts, explored squares, levels) is refused, saying
// what, unless `replaceLasting`.
TransferResult importFromCommandLine(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                                     bool replaceLasting = false);

}  // namespace saved
