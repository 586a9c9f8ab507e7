#pragma once
// The store the window plays on. On the desktop a data directory that another running game holds
// is refused. In a browser the second tab of the page plays a copy of the saved game that is never
// saved, and says so in a notice: it never writes over the first tab's game.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/PrefStore.h"

namespace app {

// Null, with *error saying why, when the game cannot be played here.
std::unique_ptr<platform::PrefStore> openGameStore(const std::filesystem::path& dataDir, std::string* error);

}  // namespace app
