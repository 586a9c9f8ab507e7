#pragma once
// Where the game keeps its files on disk. A --data-dir given on the command line wins; callers handle that.
#include <filesystem>
#include <string>

namespace platform {

// $ORVANDEL_DATA_DIR, else $XDG_DATA_HOME/orvandel, else $HOME/.local/share/orvandel.
std::filesystem::path defaultDataDir();

// $XDG_CONFIG_HOME/orvandel, else $HOME/.config/orvandel.
std::filesystem::path defaultConfigDir();

// The local date and time as YYYYMMDD-HHMMSS, for naming what is kept aside.
std::string wallClockStamp();

}  // namespace platform
