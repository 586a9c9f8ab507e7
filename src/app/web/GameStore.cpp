/*
 * Opens the game's store in the data directory or, when that fails, in a fresh copy of it that is
 * played but not kept.
 */
#include "app/GameStore.h"

#include <system_error>

#include "app/HostNotices.h"
#include "platform/Log.h"

namespace app {
namespace {

// Outside the saved directory: the browser's storage never sees what is written here.
const std::filesystem::path kUnsavedCopy = "/orvandel-unsaved";

}  // namespace

std::unique_ptr<platform::PrefStore> openGameStore(const std::filesystem::path& dataDir, std::string* error) {
    if (auto store = platform::PrefStore::open(dataDir, error)) return store;
    std::error_code ec;
    // Leftovers of an earlier copy must go first, or they would mix with the new one.
    std::filesystem::remove_all(kUnsavedCopy, ec);
    std::filesystem::copy(dataDir, kUnsavedCopy, std::filesystem::copy_options::recursive, ec);
    // A failed copy is only logged: the store is still opened on whatever was copied.
    if (ec) platform::logWarning("The saved game could not be copied for this tab: " + ec.message());
    auto copy = platform::PrefStore::open(kUnsavedCopy, error);
    if (!copy) return nullptr;
    // The message is read here, so the caller must pass a non-null error.
    platform::logInfo(*error + " This tab plays a copy that is not saved.");
    postHostNotice("Open in another tab",
                   "Orvandel is already running in another tab of this browser, and that tab saves the "
                   "game. This one plays a copy that is never saved. Close it and play in the other tab, "
                   "or close the other tab and reload this one.");
    return copy;
}

}  // namespace app
