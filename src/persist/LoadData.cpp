// Resuming a saved game: the saved values are laid over a freshly begun game. Each record is first
// read over a scratch copy; only a fixed list of fields is taken into the live game.
#include <string_view>
#include <unordered_map>

#include "core/GameController.h"
#include "core/InitialValues.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "strategy/Strats.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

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
    sm.TakeBackKeptGame(slot);
    // 1. Every record over its scratch copy; a slot that cannot be read, or holds what no game
    // makes, is not laid over the game.
    const SaveManager::SlotCheck check = sm.CheckSlot(slot);
    if (check.verdict != SaveManager::SlotCheck::Verdict::Readable) {
        sm.KeepSlotAside(slot, check);
        return false;
    }
    const GameController& saved = *sm.gcCopy;
    // 2.
    g->copyRestoredFrom(saved);
    if (sm.combat) sm.combat->copyRestoredFrom(*sm.cCopy);
    sm.ReadHistory(slot);
    // 3. Projects: what they show and whether they were bought. Matched by id, which is matching by
    // position while the catalogue keeps its order, and still right when it does not.
    if (g->projectList) {
        std::unordered_map<std::string_view, Project*> live;
        for (Project& p : g->projectList->projects) live.emplace(p.id, &p);
        for (const SavedProject& stored : sm.pCopy.projects) {
            const auto it = live.find(stored.id);
            if (it == live.end()) {
                platform::logError("Couldn't find saved project: " + stored.id);
                continue;
            }
            it->second->priceTag = stored.priceTag;
            it->second->description = stored.description;
            it->second->uses = stored.uses;
            it->second->flag = stored.flag;
        }
        g->projectList->usesChanged();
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
    g->updateUpgrades();
    g->UpdateStrats();
    // 8.
    platform::logInfo("Loaded data from slot " + std::to_string(slot));
    return true;
}
