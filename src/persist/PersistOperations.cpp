/*
 * Puts the save-slot operations into the table of operations called by name. The slot operations
 * share one wrapper, which turns the single argument into a slot number and looks for a save
 * manager before it calls the SaveManager method, so the lambdas for each operation need no checks
 * of their own.
 */
#include "persist/PersistOperations.h"

#include <cmath>

#include "core/GameController.h"
#include "persist/SaveManager.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

// A slot number from the console: a whole number that fits, or nothing.
std::optional<int> slotOf(const OpArg& a) {
    // The negated comparison also turns away NaN, and the upper bound is tested before the cast so
    // that the number fits an int: 3 passes, while 2.5, -1 and 2e6 give nothing.
    if (a.isString || !(a.number >= 0) || a.number > 1e6 || a.number != std::floor(a.number))
        return std::nullopt;
    return int(a.number);
}

Operation slotOperation(std::function<Result(SaveManager&, int)> run) {
    return {1, 1, "slotNum", [run](GameController& g, const Args& a) -> Result {
                const auto slot = slotOf(a[0]);
                if (!g.saveManager || !slot) return nlohmann::json{{"error", "no save manager or bad slot"}};
                return run(*g.saveManager, *slot);
            }};
}

}  // namespace

void registerPersistOperations(std::map<std::string, Operation>& ops) {
    ops["SaveGame"] =
        slotOperation([](SaveManager& s, int slot) -> Result { return nlohmann::json(s.SaveGame(slot)); });
    ops["DeleteSave"] = slotOperation([](SaveManager& s, int slot) -> Result {
        s.DeleteSave(slot);
        // DeleteSave returns nothing, so there is no JSON value to answer with.
        return std::nullopt;
    });
    ops["HasSavedGame"] = slotOperation(
        [](SaveManager& s, int slot) -> Result { return nlohmann::json(s.HasSavedGame(slot)); });
    ops["ClearAllData"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                               return nlohmann::json(g.saveManager && g.saveManager->ClearAllData());
                           }};
}
