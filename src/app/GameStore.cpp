/*
 * Passes directory and error pointer straight to the preference store's own open.
 */
#include "app/GameStore.h"

namespace app {

std::unique_ptr<platform::PrefStore> openGameStore(const std::filesystem::path& dataDir, std::string* error) {
    return platform::PrefStore::open(dataDir, error);
}

}  // namespace app
