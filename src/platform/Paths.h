#pragma once
// Where the game keeps its files on disk. A --data-dir given on the command line wins; callers handle that.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// $ORVANDEL_DATA_DIR, else $XDG_DATA_HOME/orvandel, else $HOME/.local/share/orvandel.
std::filesystem::path defaultDataDir();

// $XDG_CONFIG_HOME/orvandel, else $HOME/.config/orvandel.
std::filesystem::path defaultConfigDir();

// The local date and time as YYYYMMDD-HHMMSS, for naming what is kept aside.
std::string wallClockStamp();
// The local date and time as the player reads it: YYYY-MM-DD HH:MM:SS.
std::string wallClockTime();

// The player's documents directory ($XDG_DOCUMENTS_DIR, else the one named in
// $XDG_CONFIG_HOME/user-dirs.dirs), when it exists.
std::optional<std::filesystem::path> documentsDir();

}  // namespace platform
