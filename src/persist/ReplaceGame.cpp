// Restore points and imports: the running game kept aside, and another put in its place only once
// it has passed every check that loading makes, so that nothing half-done is ever left behind.
#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/LoadChecks.h"
#include "persist/RestorePoints.h"
#include "persist/SaveManager.h"
#include "persist/StoredGame.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PrefStore.h"

// The text is stored as the point's reason and written to the log. TenMinutes leaves the switch
// for the last return, so a value outside the enumeration also gets a text.
const char* SaveManager::ReasonText(RestoreReason why) {
    switch (why) {
        case RestoreReason::Reset:
            return "before a reset";
        case RestoreReason::NewUniverse:
            return "before a new universe";
        case RestoreReason::MapReturn:
            return "before a return on the map";
        case RestoreReason::Import:
            return "before an import";
        case RestoreReason::Restore:
            return "before a restore";
        case RestoreReason::TenMinutes:
            break;
    }
    return "after ten minutes of play";
}

bool SaveManager::MakeRestorePoint(RestoreReason why) {
    keepRunningGame(why);
    return engine().prefs() != nullptr;
}

bool SaveManager::keepRunningGame(RestoreReason why) {
    GameController* g = game();
    // The moment itself, not the last save before it.
    const bool saving = g && g->initialized && !SavingStopped();
    if (saving) {
        tenMinuteMark_ = std::max(tenMinuteMark_, std::floor(g->ticks / kTicksBetweenRestorePoints));
        QueueSave(0);
    }
    return copyIntoRestorePoint(why, saving && !lastSaveFailed_);
}

bool SaveManager::copyIntoRestorePoint(RestoreReason why, bool justSaved) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return false;
    // Just saved, the running game's graphs are what the store holds.
    const GameController* g = game();
    const stats::History* live = justSaved && g ? g->statistics.get() : nullptr;
    saved::StoredGame current = saved::takeGame(*prefs, {}, live);
    saved::GameSummary summary = saved::summarize(current);
    // A game not yet played (right after a reset or a change of universe) is not worth a point,
    // but what lasts across games is: a move that replaces it can then be taken back.
    if (!current.text(GetGameControllerSaveKey(0)) || summary.seconds <= 0) {
        current = saved::lastingKeysOf(current);
        if (!saved::holdsWhatLasts(current)) return false;
        summary = saved::summarize(current);
    }
    const int32_t id = saved::addRestorePoint(*prefs, std::move(current), summary, ReasonText(why),
                                              platform::wallClockTime());
    prefs->handOverCommit();
    platform::logInfo("Made restore point " + std::to_string(id) + " (" + ReasonText(why) + ")");
    return true;
}

std::vector<saved::RestorePointInfo> SaveManager::ListRestorePoints() const {
    const platform::PrefStore* prefs = engine().prefs();
    return prefs ? saved::listRestorePoints(*prefs) : std::vector<saved::RestorePointInfo>{};
}

std::string SaveManager::Restore(int32_t id) {
    platform::PrefStore* prefs = engine().prefs();
    const auto info = prefs ? saved::restorePointInfo(*prefs, id) : std::nullopt;
    if (!info) return "There is no restore point " + std::to_string(id) + ".";
    // One the list names as unreadable cannot be chosen there, nor here.
    if (!info->problem.empty())
        return "Restore point " + std::to_string(id) + " cannot be restored: " + info->problem +
               ". Nothing was changed.";
    const saved::StoredGame point = saved::takeRestorePoint(*prefs, id);
    if (point.values.empty()) return "There is no restore point " + std::to_string(id) + ".";
    return replaceGame(point, RestoreReason::Restore);
}

std::string SaveManager::Import(const saved::StoredGame& game, bool evenLosingWhatLasts) {
    return replaceGame(game, RestoreReason::Import, evenLosingWhatLasts);
}

std::string SaveManager::LostByImport(const saved::StoredGame& game) const {
    const platform::PrefStore* prefs = engine().prefs();
    return prefs ? saved::lastingLosses(saved::takeGame(*prefs), game) : std::string();
}

saved::StoredGame SaveManager::GameForExport() {
    GameController* g = game();
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return {};
    // Saved first so that the export holds the present moment. While saving is stopped, what the
    // store already holds for slot 0 is exported instead.
    if (g && g->initialized && !SavingStopped()) SaveGame(0);
    if (!HasSavedGame(0)) return {};
    return saved::takeGame(*prefs);
}

std::string SaveManager::replaceGame(const saved::StoredGame& incoming, RestoreReason why,
                                     bool evenLosingWhatLasts) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return "There is no store to put it in. Nothing was changed.";
    // A restore point of what lasts alone (made when there was no game to keep) holds no game.
    const bool lastingOnly =
        saved::summarize(incoming).phase == saved::kNoGamePhase && why == RestoreReason::Restore;
    if (!incoming.values.count(GetHasSaveGameKey(0)) && !lastingOnly)
        return "It holds no saved game. Nothing was changed.";
    SlotCheck check;
    if (lastingOnly) {
        if (std::string problem = saved::problemInKeys(incoming); !problem.empty())
            check = {SlotCheck::Verdict::Unreadable, problem};
    } else {
        check = CheckGame(incoming);
    }
    if (check.verdict == SlotCheck::Verdict::Newer)
        return "It was saved by a newer Orvandel (" + check.problem + "). Nothing was changed.";
    if (check.verdict == SlotCheck::Verdict::Unreadable)
        return "It cannot be loaded (" + check.problem + "). Nothing was changed.";
    if (!evenLosingWhatLasts) {
        const std::string losses = saved::lastingLosses(saved::takeGame(*prefs), incoming);
        if (!losses.empty())
            return kLosesWhatLasts + losses + ", which the game it holds does not have. Nothing was changed.";
    }
    // The running game is kept first, and found on the disk before anything of it goes.
    const bool kept = keepRunningGame(why);
    if (!WaitForWrites() && kept)
        return "The current game could not be kept in a restore point first, as the store cannot be written "
               "now. Nothing was changed.";

    // Every key of the running game goes, every key of the incoming one comes, in one write.
    const saved::StoredGame before = saved::takeGame(*prefs);
    auto put = [prefs](const saved::StoredGame& game, const saved::StoredGame& other) {
        // The graphs come as one record, which the game's load keeps as rows again.
        prefs->deleteRows(GetHistorySaveKey(0));
        for (const auto& entry : other.values)
            if (!game.values.count(entry.first)) prefs->deleteKey(entry.first);
        for (const auto& [key, value] : game.values) {
            if (const auto* n = std::get_if<int32_t>(&value))
                prefs->setInt(key, *n);
            else
                prefs->setString(key, std::get<std::string>(value));
        }
    };
    put(incoming, before);
    if (!prefs->save()) {
        // Nothing of it is in the file, and nothing is left of it in memory either.
        put(before, incoming);
        return "The store could not be written (" + prefs->path().string() + "). Nothing was changed.";
    }
    platform::logInfo(
        std::string(why == RestoreReason::Import ? "Imported a saved game" : "Restored a game") +
        " into slot 0");
    engine().loadScene(kGameScene);
    return {};
}
