// Resuming a saved game: the saved values are laid over a freshly begun game. Each record is first
// read over a scratch copy; only a fixed list of fields is taken into the live game.
#include "core/GameController.h"
#include "core/InitialValues.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PrefStore.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "strategy/Strats.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

namespace {

// A slot that cannot be read is kept under other keys, so that the next autosave cannot
// overwrite the player's game; the slot itself is emptied and a new game goes on.
void keepUnreadableSlotAside(GameController& g, platform::PrefStore& prefs, int slot) {
    std::string prefix = "UNREADABLE_" + platform::wallClockStamp() + "_";
    for (int n = 2; prefs.hasKey(prefix + SaveManager::GetHasSaveGameKey(slot)); ++n)
        prefix = "UNREADABLE_" + platform::wallClockStamp() + "-" + std::to_string(n) + "_";
    for (const std::string& key :
         {SaveManager::GetGameControllerSaveKey(slot), SaveManager::GetCombatSaveKey(slot),
          SaveManager::GetObjectsSaveKey(slot), SaveManager::GetProjectsSaveKey(slot),
          SaveManager::GetHistorySaveKey(slot)})
        if (prefs.kindOf(key) == platform::PrefKind::String)
            prefs.setString(prefix + key, prefs.getString(key));
    prefs.setInt(prefix + SaveManager::GetHasSaveGameKey(slot), 1);
    if (g.saveManager) g.saveManager->DeleteSave(slot);
    prefs.save();
    platform::logError("Saved game in slot " + std::to_string(slot) + " could not be read; kept under " +
                       prefix);
    g.displayMessage("Your saved game could not be read. It is kept aside, and a new game begins.");
}

}  // namespace

Project* InitialValues::getInstantiatedProjectById(const std::string& id) {
    GameController* g = GameController::game();
    if (g && g->projectList)
        for (Project& p : g->projectList->projects)
            if (p.id == id) return &p;
    platform::logError("Couldn't find saved project: " + id);
    return nullptr;
}

bool InitialValues::LoadData(int slot) {
    GameController* g = GameController::game();
    if (!g || !g->saveManager) return false;
    SaveManager& sm = *g->saveManager;
    platform::PrefStore* prefs = engine().prefs();
    // 1. Every record over its scratch copy; a slot with any unreadable record is not laid over the game.
    if (!sm.ReadSlot(slot)) {
        if (prefs) keepUnreadableSlotAside(*g, *prefs, slot);
        return false;
    }
    const GameController& saved = *sm.gcCopy;
    // 2.
    g->copyRestoredFrom(saved);
    if (sm.combat) sm.combat->copyRestoredFrom(*sm.cCopy);
    sm.ReadHistory(slot);
    // 3. Projects by position: what they show and whether they were bought.
    if (g->projectList) {
        auto& live = g->projectList->projects;
        const auto& stored = sm.pCopy.projects;
        for (size_t i = 0; i < live.size() && i < stored.size(); ++i) {
            live[i].priceTag = stored[i].priceTag;
            live[i].description = stored[i].description;
            live[i].uses = stored[i].uses;
            live[i].flag = stored[i].flag;
        }
    }
    // 4-5. The recorded reveals rebuild the columns, each value once, in order of first appearance.
    if (g->milestoneFlag != 16 && g->layoutManager)
        g->layoutManager->ReplayDisplayCalls(sm.oCopy.listOfAllDisplayCalls);
    // 6. The shown projects get their boxes again, in their saved order.
    for (const SavedProject& p : saved.savedActiveProjects) {
        Project* live = getInstantiatedProjectById(p.id);
        if (!live) continue;
        g->activeProjects.push_back(live);
        g->displayProjects(*live);
    }
    // 7.
    g->manageProjects();
    // (the Earth upgrades' texts are recomputed here once the Earth mechanics exist)
    g->UpdateStrats();
    // 8.
    platform::logInfo("Loaded data from slot " + std::to_string(slot));
    return true;
}
