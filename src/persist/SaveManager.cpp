#include "persist/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Record.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "stats/History.h"
#include "view/ObjectController.h"

namespace {

// A level as the store's integer: truncated toward zero, and never undefined for a value that
// does not fit (a level is never that large in play, but the conversion must not fail).
int32_t storedLevel(double level) {
    if (std::isnan(level)) return 0;
    if (level <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (level >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(level);
}

template <class R>
bool readKey(platform::PrefStore& prefs, const std::string& key, R& into) {
    if (prefs.kindOf(key) != platform::PrefKind::String) {
        platform::logError("Saved record " + key + " is missing");
        return false;
    }
    const auto result = platform::record::read(prefs.getString(key), into);
    if (!result) platform::logError("Saved record " + key + " cannot be read: " + result.error);
    return bool(result);
}

}  // namespace

SaveManager::SaveManager(platform::Engine& engine) : platform::Behaviour(engine) {}

SaveManager::~SaveManager() = default;

std::string SaveManager::GetHasSaveGameKey(int slotNum) {
    return "HAS_SAVED_GAME_" + std::to_string(slotNum);
}
std::string SaveManager::GetGameControllerSaveKey(int slotNum) {
    return "GAMECONTROLLER_" + std::to_string(slotNum);
}
std::string SaveManager::GetCombatSaveKey(int slotNum) {
    return "COMBAT_" + std::to_string(slotNum);
}
std::string SaveManager::GetObjectsSaveKey(int slotNum) {
    return "OBJECTS_" + std::to_string(slotNum);
}
std::string SaveManager::GetProjectsSaveKey(int slotNum) {
    return "PROJECTS_" + std::to_string(slotNum);
}
std::string SaveManager::GetHistorySaveKey(int slotNum) {
    return "HISTORY_" + std::to_string(slotNum);
}

SavedProject savedProject(const Project& p) {
    return {p.id, p.title, p.priceTag, p.description, p.uses, p.flag};
}

std::vector<SavedProject> savedActiveProjects(const GameController& g) {
    std::vector<SavedProject> list;
    list.reserve(g.activeProjects.size());
    for (const Project* p : g.activeProjects) list.push_back(savedProject(*p));
    return list;
}

bool SaveManager::HasSavedGame(int slotNum) const {
    const platform::PrefStore* prefs = engine().prefs();
    return prefs && prefs->hasKey(GetHasSaveGameKey(slotNum));
}

bool SaveManager::SaveGame(int slotNum) {
    GameController* g = gameController ? gameController : GameController::game();
    platform::PrefStore* prefs = engine().prefs();
    if (!g || !prefs) {
        if (!reportedNoStore_) platform::logError("Cannot save: no game or no preference store");
        reportedNoStore_ = true;
        lastSaveFailed_ = true;
        return false;
    }
    bool history = false;  // the graphs' history goes with this save
    try {
        // Every text is made before the store is touched, so a failure here leaves it as it was.
        g->savedActiveProjects = savedActiveProjects(*g);
        std::string gameText = platform::record::write(*g);
        std::string combatText =
            combat ? platform::record::write(*combat) : platform::record::write(CombatManager(engine()));
        std::string screenText = platform::record::write(screenRecord());
        std::string projectsText = platform::record::write(projectsRecord());
        history = g->statistics && g->statistics->dueForSaving();
        const std::string historyText = history ? g->statistics->toRecord() : std::string();

        prefs->setInt(GetHasSaveGameKey(slotNum), 1);
        prefs->setString(GetGameControllerSaveKey(slotNum), gameText);
        prefs->setString(GetCombatSaveKey(slotNum), combatText);
        prefs->setString(GetObjectsSaveKey(slotNum), screenText);
        prefs->setString(GetProjectsSaveKey(slotNum), projectsText);
        if (history) prefs->setString(GetHistorySaveKey(slotNum), historyText);
        save = std::move(gameText);
        saveC = std::move(combatText);
        saveO = std::move(screenText);
        saveP = std::move(projectsText);
        const ArtifactManager& artifacts = g->artifacts();
        for (int i = 1; i <= 5; ++i)
            prefs->setInt("activeArtifact" + std::to_string(i), artifacts.GetActiveArtifactID(i - 1));
        prefs->setInt("prestigeU", storedLevel(g->prestigeU));
        prefs->setInt("prestigeS", storedLevel(g->prestigeS));
    } catch (const std::exception& e) {
        platform::logError("Could not save data to slot " + std::to_string(slotNum) + ": " + e.what());
        lastSaveFailed_ = true;
        return false;
    }

    mHardSaveCounter += 1;
    const bool hard = mHardSaveCounter > HARD_SAVE_COUNTER_MAX;
    const bool written = hard ? prefs->save() : prefs->commit();
    // A permanent write that failed is tried again by the next save.
    if (hard && written) mHardSaveCounter = 0;
    lastSaveFailed_ = !written;
    if (written && history) g->statistics->markSaved();
    if (written)
        platform::logInfo("Saved data to slot " + std::to_string(slotNum));
    else
        platform::logError("Could not save data to slot " + std::to_string(slotNum) +
                           "; the last complete save is kept and the next save tries again");
    return written;
}

void SaveManager::DeleteSave(int slotNum) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return;
    prefs->deleteKey(GetHasSaveGameKey(slotNum));
    prefs->deleteKey(GetGameControllerSaveKey(slotNum));
    prefs->deleteKey(GetCombatSaveKey(slotNum));
    prefs->deleteKey(GetObjectsSaveKey(slotNum));
    prefs->deleteKey(GetProjectsSaveKey(slotNum));
    prefs->deleteKey(GetHistorySaveKey(slotNum));
    // Written at once: a reset must not come undone if the game ends before its next save.
    prefs->commit();
}

bool SaveManager::ClearAllData() {
    if (!engine().developmentMode()) return false;
    if (platform::PrefStore* prefs = engine().prefs()) {
        prefs->deleteAll();
        prefs->commit();
    }
    if (GameController* g = gameController ? gameController : GameController::game())
        g->displayMessage("~ ~ ALL DATA CLEARED ~ ~ ");
    engine().loadScene(kStartScreenScene);
    return true;
}

bool SaveManager::ReadSlot(int slotNum) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return false;
    if (!gcCopy) gcCopy = std::make_unique<GameController>(engine(), true);
    if (!cCopy) cCopy = std::make_unique<CombatManager>(engine(), true);
    // Each record is read all or nothing, so a copy that failed keeps its previous values.
    bool ok = readKey(*prefs, GetGameControllerSaveKey(slotNum), *gcCopy);
    ok = readKey(*prefs, GetCombatSaveKey(slotNum), *cCopy) && ok;
    ok = readKey(*prefs, GetProjectsSaveKey(slotNum), pCopy) && ok;
    ok = readKey(*prefs, GetObjectsSaveKey(slotNum), oCopy) && ok;
    return ok;
}

void SaveManager::ReadHistory(int slotNum) {
    GameController* g = gameController ? gameController : GameController::game();
    platform::PrefStore* prefs = engine().prefs();
    if (!g || !g->statistics || !prefs) return;
    const std::string key = GetHistorySaveKey(slotNum);
    if (prefs->kindOf(key) != platform::PrefKind::String) {
        platform::logInfo("No saved history in " + key + "; the graphs begin now");
        return;
    }
    const double now = std::clamp(std::floor(g->ticks / 100), 0.0, double(UINT32_MAX));
    const std::string problem = g->statistics->readRecord(prefs->getString(key), uint32_t(now));
    if (!problem.empty())
        platform::logError("Saved history " + key + " cannot be read (" + problem +
                           "); the graphs begin now");
}

ScreenRecord SaveManager::screenRecord() const {
    ScreenRecord record;
    const GameController* g = gameController ? gameController : GameController::game();
    if (!g || !g->objectController) return record;
    const ObjectController& o = *g->objectController;
    record.columnAObjectList = o.columnAObjectList;
    record.columnBObjectList = o.columnBObjectList;
    record.columnCObjectList = o.columnCObjectList;
    record.columnDObjectList = o.columnDObjectList;
    record.listOfAllDisplayCalls = o.listOfAllDisplayCalls;
    return record;
}

ProjectsRecord SaveManager::projectsRecord() const {
    ProjectsRecord record;
    const GameController* g = gameController ? gameController : GameController::game();
    if (!g || !g->projectList) return record;
    record.projects.reserve(g->projectList->projects.size());
    for (const Project& p : g->projectList->projects) record.projects.push_back(savedProject(p));
    return record;
}
