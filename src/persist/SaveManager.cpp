/*
 * Writes the running game into numbered slots of the preference store, as text records and a few
 * integers, and judges stored games before they are loaded. A save makes and checks its texts
 * first, then sets the keys and hands the write over for a ticket; polling settles the tickets
 * later and records whether the last save failed. Checking a stored game reads it over scratch
 * copies, from which loading then takes its values, so the check has to come first. A slot that is
 * refused is moved under other keys, and the player is told through notices and message lines.
 */
#include "persist/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/LoadChecks.h"
#include "persist/StoredGame.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PrefStore.h"
#include "platform/Record.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "stats/History.h"
#include "strategy/Strats.h"
#include "view/ObjectController.h"

namespace {

// The owner's name on the cards about failed saving; WritableAgain takes down all cards of this
// owner at once.
constexpr const char* kSavingNotices = "saving";

// A level as the store's integer: truncated toward zero, and never undefined for a value that
// does not fit (a level is never that large in play, but the conversion must not fail).
int32_t storedLevel(double level) {
    // NaN compares false with both bounds below and would reach the cast, which is undefined for
    // it. Otherwise 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
    if (std::isnan(level)) return 0;
    if (level <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (level >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(level);
}

template <class R>
platform::record::ReadResult readBounded(const std::string& text, R& into) {
    // Both bounds are tested on the text itself, so the parser does not start on one that breaks
    // them.
    const saved::JsonShape shape = saved::shapeOf(text);
    if (shape.values > saved::kMaxRecordValues)
        return {false, "more than " + std::to_string(saved::kMaxRecordValues) + " values"};
    if (shape.depth > saved::kMaxRecordDepth)
        return {false, "nested more than " + std::to_string(saved::kMaxRecordDepth) + " levels deep"};
    return platform::record::read(text, into);
}

// Reads a record over its scratch copy; an error message, or empty when it was read.
template <class R>
std::string readRecord(const saved::StoredGame& game, const std::string& key, R& into) {
    // The size is tested before the text is scanned, and the scan comes before the parsing. The
    // problem is logged here as well as returned, because CheckGame passes on just the first of
    // several.
    std::string problem;
    if (const std::string* text = game.text(key); !text) {
        problem = "Saved record " + key + " is missing";
    } else if (text->size() > saved::kMaxRecordBytes) {
        problem = "Saved record " + key + " is larger than any game writes (" + std::to_string(text->size()) +
                  " bytes)";
    } else if (const auto result = readBounded(*text, into); !result) {
        problem = "Saved record " + key + " cannot be read: " + result.error;
    }
    if (!problem.empty()) platform::logError(problem);
    return problem;
}

// Whether the project is still as saved; compared in place, since a save asks it of every project.
bool sameProject(const Project& a, const SavedProject& b) {
    // The two integers come first, so a project that was bought is usually told apart without
    // comparing texts.
    return a.uses == b.uses && a.flag == b.flag && a.id == b.id && a.priceTag == b.priceTag &&
           a.description == b.description && a.title == b.title;
}

}  // namespace

SaveManager::SaveManager(platform::Engine& engine) : platform::Behaviour(engine) {}

SaveManager::~SaveManager() = default;

// The texts of these keys are what existing stores hold; with one changed, the saves already made
// would no longer be found.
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
std::string SaveManager::GetSaveFormatKey(int slotNum) {
    return "SAVE_FORMAT_" + std::to_string(slotNum);
}
std::string SaveManager::GetHistorySaveKey(int slotNum) {
    return "HISTORY_" + std::to_string(slotNum);
}
// Checking, deleting, keeping aside and taking back all go by this list, so a new record of a slot
// has to be added here or it would outlast its slot. History kept as rows is not covered by its
// key and needs deleteRows as well.
std::vector<std::string> SaveManager::SlotKeys(int slotNum) {
    return {GetHasSaveGameKey(slotNum), GetGameControllerSaveKey(slotNum), GetCombatSaveKey(slotNum),
            GetObjectsSaveKey(slotNum), GetProjectsSaveKey(slotNum),       GetSaveFormatKey(slotNum),
            GetHistorySaveKey(slotNum)};
}

SavedProject savedProject(const Project& p) {
    // Filled by position, in the order of SavedProject's fields.
    return {p.id, p.title, p.priceTag, p.description, p.uses, p.flag};
}

// Keeps the order of activeProjects, since loading gives the projects their boxes again in the
// saved order.
std::vector<SavedProject> savedActiveProjects(const GameController& g) {
    std::vector<SavedProject> list;
    list.reserve(g.activeProjects.size());
    for (const Project* p : g.activeProjects) list.push_back(savedProject(*p));
    return list;
}

// A controller set on this object goes before the global one. Both may be null, so callers test
// the answer.
GameController* SaveManager::game() const {
    return gameController ? gameController : GameController::game();
}

// Asks for the marker key alone; whether the records behind it can be read is for CheckSlot to
// say.
bool SaveManager::HasSavedGame(int slotNum) const {
    const platform::PrefStore* prefs = engine().prefs();
    return prefs && prefs->hasKey(GetHasSaveGameKey(slotNum));
}

bool SaveManager::SavingStopped() const {
    const GameController* g = game();
    // Without a game, a project list or this project, just a pending scene load counts as stopped.
    const Project* exile = g && g->projectList ? g->projectList->project146 : nullptr;
    return (exile && exile->flag == 1) || engine().sceneLoadPending();
}

bool SaveManager::lastSaveFailed() {
    // Writes that have finished meanwhile are settled first, so the answer does not rest on an
    // outdated flag. A store that is not writable counts as a failure even before a save is tried.
    pollWrites();
    const platform::PrefStore* prefs = engine().prefs();
    return lastSaveFailed_ ||
           (prefs && (prefs->lastSaveFailed() || prefs->state() != platform::StoreState::Writable));
}

// [SECTION] saving ---------------------------------------------------------------------------------

bool SaveManager::SaveGame(int slotNum) {
    QueueSave(slotNum);
    // Both parts are needed: QueueSave can refuse the game before anything is handed over, and the
    // store alone would then answer for an earlier write.
    return WaitForWrites() && !lastSaveFailed_;
}

// Makes the texts, checks the game, sets the keys and hands the write over without waiting for it.
// The outcome is known once pollWrites finds the ticket finished; SaveGame is the form that waits.
void SaveManager::QueueSave(int slotNum) {
    GameController* g = game();
    platform::PrefStore* prefs = engine().prefs();
    if (!g || !prefs) {
        // Logged once, as each further save without a store would repeat the line; the failure
        // flag is set each time.
        if (!reportedNoStore_) platform::logError("Cannot save: no game or no preference store");
        reportedNoStore_ = true;
        lastSaveFailed_ = true;
        return;
    }
    // The game screen is being loaded anew (a reset, a restore, an import has put another game in
    // the slot): the game still running is not to be saved over it.
    if (engine().sceneLoadPending()) {
        platform::logInfo("Not saved: the game screen is being loaded anew");
        return;
    }
    if (engine().savesHeld()) return;  // the time being made up ends with a save
    try {
        // Every text is made before the store is touched, so a failure here leaves it as it was.
        g->savedActiveProjects = savedActiveProjects(*g);
        // The list refreshed just above is part of this record; written without that refresh, it
        // would bring back the boxes of an earlier moment.
        std::string gameText = platform::record::write(*g);
        // Without a combat manager a fresh one is written, because CheckGame refuses a slot whose
        // combat record is missing.
        std::string combatText =
            combat ? platform::record::write(*combat) : platform::record::write(CombatManager(engine()));
        std::string screenText = platform::record::write(screenRecord());
        // The catalogue changes only when a project is bought or retold: most saves leave it.
        const bool projectsChanged = projectsChangedSinceSaved(slotNum);
        ProjectsRecord projects;
        std::string projectsText;
        // When nothing changed, the record stays empty and the stored text is left in place; the
        // empty one is not written.
        if (projectsChanged) {
            if (g->projectList) {
                projects.projects.reserve(g->projectList->projects.size());
                for (const Project& p : g->projectList->projects)
                    projects.projects.push_back(savedProject(p));
            }
            projectsText = platform::record::write(projects);
        }

        // A save that the next start would refuse is not written: the last good one stays.
        if (const std::string problem = problemBeforeWriting(projects); !problem.empty()) {
            platform::logError("Not saved to slot " + std::to_string(slotNum) +
                               ": the game holds what no game makes (" + problem +
                               "); the last complete save is kept");
            tell("The game was not saved",
                 "It holds a value no game makes (" + problem +
                     "), which the next start could not load. The last good save is kept; the game "
                     "goes on, and every save tries again.");
            lastSaveFailed_ = true;
            return;
        }
        // The marker is what HasSavedGame looks for, and CheckGame reads the format number before
        // any record.
        prefs->setInt(GetHasSaveGameKey(slotNum), 1);
        prefs->setInt(GetSaveFormatKey(slotNum), SAVE_FORMAT_VERSION);
        prefs->setString(GetGameControllerSaveKey(slotNum), gameText);
        prefs->setString(GetCombatSaveKey(slotNum), combatText);
        prefs->setString(GetObjectsSaveKey(slotNum), screenText);
        // The text, the values and the slot are remembered together, since
        // projectsChangedSinceSaved compares all three. They are moved away only after the store
        // has been given the text.
        if (projectsChanged) {
            prefs->setString(GetProjectsSaveKey(slotNum), projectsText);
            saveP = std::move(projectsText);
            savedProjects_ = std::move(projects.projects);
            savedProjectsSlot_ = slotNum;
        }
        // The graphs' samples since the last save; a history an older game kept as one record is
        // in the rows from now on.
        if (g->statistics) {
            g->statistics->writeRows(*prefs, GetHistorySaveKey(slotNum));
            prefs->deleteKey(GetHistorySaveKey(slotNum));
        }
        save = std::move(gameText);
        saveC = std::move(combatText);
        saveO = std::move(screenText);
        const ArtifactManager& artifacts = g->artifacts();
        // The keys count from 1 and the artifact slots from 0, so activeArtifact1 holds slot 0 and
        // activeArtifact5 holds slot 4.
        for (int i = 1; i <= 5; ++i)
            prefs->setInt("activeArtifact" + std::to_string(i), artifacts.GetActiveArtifactID(i - 1));
        prefs->setInt("prestigeU", storedLevel(g->prestigeU));
        prefs->setInt("prestigeS", storedLevel(g->prestigeS));
    } catch (const std::exception& e) {
        // A save that ends here queues no ticket and does not move the hard-save counter.
        platform::logError("Could not save data to slot " + std::to_string(slotNum) + ": " + e.what());
        lastSaveFailed_ = true;
        return;
    }

    // The comparison is strict: were the maximum 3, the counts 1 to 3 would pass as ordinary saves
    // and the fourth would be hard and start again from 0. A hard save still owed from a failed
    // write does not wait for the count.
    mHardSaveCounter += 1;
    const bool hard = mHardSaveCounter > HARD_SAVE_COUNTER_MAX || owedHardSave_;
    if (hard) {
        mHardSaveCounter = 0;
        owedHardSave_ = false;
    }
    const uint64_t ticket =
        hard || everySaveWaitsForTheDisk ? prefs->handOverSave() : prefs->handOverCommit();
    // The slot and the kind travel with the ticket, as the counter has already been reset by the
    // time the outcome is known.
    queued_.push_back({ticket, slotNum, hard});
    // Every ten minutes of play the save is kept in a restore point too.
    const double mark = std::floor(g->ticks / kTicksBetweenRestorePoints);
    // Restore points hold the keys of slot 0, so saves to other slots make none. The mark counts
    // whole intervals: at 2.4 intervals it is 2, and a point is made if the last mark was 1. A
    // jump over several intervals makes one point.
    if (slotNum == 0 && mark > tenMinuteMark_) {
        tenMinuteMark_ = mark;
        copyIntoRestorePoint(RestoreReason::TenMinutes, true);
    }
    pollWrites();
}

// Puts the running game through the same value check that loading makes. The caller must have a
// game, as it is used here without a test.
std::string SaveManager::problemBeforeWriting(ProjectsRecord& projects) {
    GameController* g = game();
    // Stands in for a missing combat manager, as in QueueSave, so that what is checked matches
    // what is written.
    CombatManager fresh(engine());
    CombatManager& c = combat ? *combat : fresh;
    ScreenRecord screen = screenRecord();
    const saved::Catalogue catalogue{g->projectList ? g->projectList->projects.size() : 0,
                                     g->s ? g->s->allStrats.size() : 0};
    return saved::problemIn(*g, c, screen, projects, catalogue);
}

bool SaveManager::WaitForWrites() {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return false;
    // Waits for the newest ticket handed out, whoever asked for it, which covers the queued saves
    // before it too.
    prefs->waitFor(prefs->lastTicket());
    pollWrites();
    // Told again here, since pollWrites returns without telling anything when no save is queued.
    tellStoreEvents();
    return !prefs->lastSaveFailed();
}

// Settles finished writes as the game runs, so a queued save gets its outcome without anyone
// waiting for it.
void SaveManager::update(float) {
    pollWrites();
}

void SaveManager::pollWrites() {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs || queued_.empty()) return;
    // Stops at the first unfinished ticket, so outcomes are settled in the order the saves were
    // made. With the first two of three finished, done ends at 2 and the third becomes the front
    // of the queue.
    size_t done = 0;
    while (done < queued_.size() && prefs->finished(queued_[done].ticket)) finishSave(queued_[done++]);
    queued_.erase(queued_.begin(), queued_.begin() + ptrdiff_t(done));
    if (done > 0) tellStoreEvents();
}

void SaveManager::finishSave(const QueuedSave& queued) {
    platform::PrefStore* prefs = engine().prefs();
    // Saves are written in the order they were handed over, and one that joined a later write
    // shares its outcome.
    const bool written = !prefs->lastSaveFailed();
    // A permanent write that failed is tried again by the next save.
    if (queued.hard && !written) owedHardSave_ = true;
    // The latest outcome replaces the earlier one, so a good write clears the failure before it.
    lastSaveFailed_ = !written;
    if (written)
        platform::logInfo("Saved data to slot " + std::to_string(queued.slot));
    else
        platform::logError("Could not save data to slot " + std::to_string(queued.slot) +
                           "; the last complete save is kept and the next save tries again");
}

bool SaveManager::projectsChangedSinceSaved(int slotNum) const {
    const GameController* g = game();
    const platform::PrefStore* prefs = engine().prefs();
    // The stored text itself is compared, not just the slot number: a deletion, a restore or an
    // import may have changed the record since this object wrote it, and it must then be written
    // in full.
    if (savedProjectsSlot_ != slotNum || !prefs || !prefs->holdsString(GetProjectsSaveKey(slotNum), saveP))
        return true;
    const size_t live = g && g->projectList ? g->projectList->projects.size() : 0;
    if (live != savedProjects_.size()) return true;
    // Compared position by position, so a changed order counts as a change as well.
    for (size_t i = 0; i < live; ++i)
        if (!sameProject(g->projectList->projects[i], savedProjects_[i])) return true;
    return false;
}

// Removes the slot's records and its history rows. Levels and active artifacts are not among the
// slot's keys and outlast it. With writeNow false nothing is handed over, so a caller can put the
// deletion and its own changes into one write.
void SaveManager::DeleteSave(int slotNum, bool writeNow) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return;
    for (const std::string& key : SlotKeys(slotNum)) prefs->deleteKey(key);
    prefs->deleteRows(GetHistorySaveKey(slotNum));
    if (!writeNow) return;
    // Written at once: a reset must not come undone if the game ends before its next save.
    prefs->handOverCommit();
    tellStoreEvents();
}

bool SaveManager::ClearAllData() {
    // Outside development mode nothing is touched and the answer is false.
    if (!engine().developmentMode()) return false;
    if (platform::PrefStore* prefs = engine().prefs()) {
        prefs->deleteAll();
        prefs->handOverCommit();
    }
    if (GameController* g = game()) g->displayMessage("~ ~ ALL DATA CLEARED ~ ~ ");
    engine().loadScene(kStartScreenScene);
    return true;
}

// Needs the game's ticks already restored, which LoadData does before calling it. A history that
// cannot be read does not undo the load; it costs the graphs alone.
void SaveManager::ReadHistory(int slotNum) {
    GameController* g = gameController ? gameController : GameController::game();
    platform::PrefStore* prefs = engine().prefs();
    if (!g || !g->statistics || !prefs) return;
    const std::string key = GetHistorySaveKey(slotNum);
    // The graphs count time in hundreds of ticks, so 12345 ticks give 123. The clamp keeps the
    // value within what the conversion to uint32_t can hold.
    const double now = std::clamp(std::floor(g->ticks / 100), 0.0, double(UINT32_MAX));
    std::string problem;
    // One record is what an older game, an import or a restore left: it is newer than any rows,
    // and the next save keeps it as rows.
    if (prefs->kindOf(key) == platform::PrefKind::String)
        problem = g->statistics->readRecord(prefs->getString(key), uint32_t(now));
    else if (prefs->rows(key))
        problem = g->statistics->readRows(*prefs, key, uint32_t(now));
    else
        return platform::logInfo("No saved history in " + key + "; the graphs begin now");
    if (!problem.empty())
        platform::logError("Saved history " + key + " cannot be read (" + problem +
                           "); the graphs begin now");
}

ScreenRecord SaveManager::screenRecord() const {
    ScreenRecord record;
    const GameController* g = game();
    // With no view to read from, the record has empty lists but is still written, as CheckGame
    // needs it to be there.
    if (!g || !g->objectController) return record;
    const ObjectController& o = *g->objectController;
    record.columnAObjectList = o.columnAObjectList;
    record.columnBObjectList = o.columnBObjectList;
    record.columnCObjectList = o.columnCObjectList;
    record.columnDObjectList = o.columnDObjectList;
    record.listOfAllDisplayCalls = o.listOfAllDisplayCalls;
    return record;
}

// [SECTION] reading --------------------------------------------------------------------------------

SaveManager::SlotCheck SaveManager::CheckSlot(int slotNum) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return {SlotCheck::Verdict::Unreadable, "no preference store"};
    // Only the slot's own keys are taken, so the level keys are not judged here; ReadLevel deals
    // with those one at a time.
    return CheckGame(saved::takeKeys(*prefs, SlotKeys(slotNum)), slotNum);
}

// Judges the format first, then reads the records, then looks at their values. On success the
// values stay in the scratch copies, which LoadData takes over; after any other verdict the copies
// may mix this game with an earlier one and must not be used.
SaveManager::SlotCheck SaveManager::CheckGame(const saved::StoredGame& stored, int slotNum) {
    using Verdict = SlotCheck::Verdict;
    // A save made before the format had a number has the first format.
    const std::string formatKey = GetSaveFormatKey(slotNum);
    const auto formatNumber = stored.number(formatKey);
    // A missing format key means format 1. A key that is there but holds no integer gives 0, which
    // is refused below as naming no format.
    const int32_t format = stored.values.count(formatKey) ? formatNumber.value_or(0) : 1;
    if (formatNumber && format > SAVE_FORMAT_VERSION)
        return {Verdict::Newer, "saved in format " + std::to_string(format) + ", newer than format " +
                                    std::to_string(SAVE_FORMAT_VERSION) + " of this game"};
    if (format < 1) return {Verdict::Unreadable, formatKey + " names no format"};

    // The scratch objects are made at the first check and used again by later ones.
    if (!gcCopy) gcCopy = std::make_unique<GameController>(engine(), true);
    if (!cCopy) cCopy = std::make_unique<CombatManager>(engine(), true);
    // Each record is read all or nothing, so a copy that failed keeps its previous values.
    std::string problem = readRecord(stored, GetGameControllerSaveKey(slotNum), *gcCopy);
    // All four records are read even when the first fails, so each broken one gets its line in the
    // log, while the answer names the first problem alone.
    for (std::string p : {readRecord(stored, GetCombatSaveKey(slotNum), *cCopy),
                          readRecord(stored, GetProjectsSaveKey(slotNum), pCopy),
                          readRecord(stored, GetObjectsSaveKey(slotNum), oCopy)})
        if (problem.empty()) problem = std::move(p);
    if (!problem.empty()) return {Verdict::Unreadable, problem};

    const GameController* g = game();
    // The sizes come from the running game's catalogue, not from the stored one; without a running
    // game they are 0.
    const saved::Catalogue catalogue{g && g->projectList ? g->projectList->projects.size() : 0,
                                     g && g->s ? g->s->allStrats.size() : 0};
    problem = saved::problemIn(*gcCopy, *cCopy, oCopy, pCopy, catalogue);
    if (problem.empty()) problem = saved::problemInKeys(stored);
    if (!problem.empty()) {
        problem = "Saved game in slot " + std::to_string(slotNum) + " holds what no game makes: " + problem;
        platform::logError(problem);
        return {Verdict::Unreadable, problem};
    }
    // The default verdict is Readable, the one LoadData needs to go on.
    return {};
}

// Moves the keys under a new prefix: the rows move, their texts are not copied (a hostile record of
// megabytes costs the start nothing).
std::string SaveManager::keepKeysAside(const std::string& tag, const std::vector<std::string>& keys) {
    // Used without a test, so callers must have made sure that there is a store.
    platform::PrefStore& prefs = *engine().prefs();
    const std::string stamp = platform::wallClockStamp();
    std::string prefix = tag + stamp + "_";
    auto taken = [&] {
        for (const std::string& key : keys)
            if (prefs.hasKey(prefix + key)) return true;
        return false;
    };
    // A prefix is free when none of the given keys stands under it. A second set kept under the
    // same stamp gets "-2" after it and a third "-3", so nothing kept earlier is overwritten.
    for (int n = 2; taken(); ++n) prefix = tag + stamp + "-" + std::to_string(n) + "_";
    for (const std::string& key : keys) {
        // A history kept as rows has no key to rename, so that of slot 0 is gathered into one
        // record under the new prefix. ReadHistory accepts this form if the game comes back.
        if (prefs.hasKey(key))
            prefs.renameKey(key, prefix + key);
        else if (key == GetHistorySaveKey(0))
            if (auto record = saved::historyRecord(prefs, 0)) prefs.setString(prefix + key, *record);
    }
    return prefix;
}

void SaveManager::KeepSlotAside(int slotNum, const SlotCheck& check) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return;
    const bool newer = check.verdict == SlotCheck::Verdict::Newer;
    const std::string prefix = keepKeysAside(newer ? "NEWER_FORMAT_" : "UNREADABLE_", SlotKeys(slotNum));
    // Set even if the slot had no marker, so that HasSavedGame finds the game once its keys are
    // moved back.
    prefs->setInt(prefix + GetHasSaveGameKey(slotNum), 1);
    // The keys have been moved by now; this removes what the move leaves, above all the history
    // rows, which would otherwise join the next game's graphs.
    DeleteSave(slotNum);
    prefs->handOverSave();
    platform::logError("Saved game in slot " + std::to_string(slotNum) + " could not be read (" +
                       check.problem + "); kept under " + prefix);
    const std::string where =
        "It is kept in " + prefs->path().string() + " under the keys that begin " + prefix;
    if (newer)
        tell("Your saved game is from a newer Orvandel",
             "It was " + check.problem + ". " + where +
                 "; start the newer version to go on with it. A new game begins.",
             "Your saved game is from a newer Orvandel. It is kept aside, and a new game begins.");
    else
        tell("Your saved game could not be read", where + " (" + check.problem + "). A new game begins.",
             "Your saved game could not be read. It is kept aside, and a new game begins.");
}

void SaveManager::TakeBackKeptGame(int slotNum) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return;
    // Has to be the tag KeepSlotAside gives to newer games, or they would not be found again.
    constexpr std::string_view kTag = "NEWER_FORMAT_";
    const std::string formatKey = GetSaveFormatKey(slotNum);
    std::string prefix;  // the newest kept game this game can read
    for (const std::string& key : prefs->keysStartingWith(kTag)) {
        // The key has to end with this slot's format key and hold an integer. Cutting that ending
        // off leaves the whole prefix, closing underscore included, ready to be put before the
        // other keys.
        if (!key.ends_with("_" + formatKey) || prefs->kindOf(key) != platform::PrefKind::Int) continue;
        const int32_t format = prefs->getInt(key);
        if (format >= 1 && format <= SAVE_FORMAT_VERSION)
            prefix = key.substr(0, key.size() - formatKey.size());
    }
    if (prefix.empty()) return;
    // Has to come before the deletion, since it copies what the slot holds in the store.
    copyIntoRestorePoint(RestoreReason::Restore);
    // Not written yet: the deletion frees the names for the renames below, and both are handed
    // over together, so the disk is not left with an empty slot in between.
    DeleteSave(slotNum, false);
    for (const std::string& key : SlotKeys(slotNum)) prefs->renameKey(prefix + key, key);
    prefs->handOverSave();
    platform::logInfo("Took the game kept under " + prefix + " back into slot " + std::to_string(slotNum));
    tell("Your saved game is back",
         "The game an older Orvandel kept aside (under the keys that begin " + prefix +
             ") is loaded again. What was played meanwhile is kept as a restore point.",
         "Your saved game from this version is back.");
}

// Answers a stored level from 0 to 9, or 0 when there is none. Anything else is moved aside and
// told to the player, so the next start finds no key and does not report it again.
int32_t SaveManager::ReadLevel(const std::string& key) {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs || !prefs->hasKey(key)) return 0;
    // The fallback of -1 lies outside the range, and the kind is tested as well, so a value that
    // is no integer cannot pass as a level.
    const int32_t level = prefs->getInt(key, -1);
    if (prefs->kindOf(key) == platform::PrefKind::Int && level >= 0 && level <= 9) return level;
    const std::string prefix = keepKeysAside("UNREADABLE_", {key});
    prefs->deleteKey(key);
    prefs->handOverCommit();
    platform::logError("Stored level " + key + " is no level a game reaches; kept under " + prefix + key);
    tell("A level could not be read",
         "The stored " + key + " is no level a game reaches. It is kept in " + prefs->path().string() +
             " under the key " + prefix + key + ", and this game starts on level 1.",
         "A stored level could not be read. It is kept aside, and the game starts on level 1.");
    // The same answer as for a missing key; the message above calls it level 1.
    return 0;
}

// [SECTION] telling the player ---------------------------------------------------------------------

void SaveManager::start() {
    // Begins at the interval the game has already reached: a game at 3.5 intervals starts with
    // mark 3 and gets its next point at 4. Starting from 0, its first save would make one at once.
    if (const GameController* g = game()) tenMinuteMark_ = std::floor(g->ticks / kTicksBetweenRestorePoints);
    tellStoreEvents();
    // Written after the opening message, which would push it out of the five lines.
    if (GameController* g = game())
        for (const std::string& line : untoldLines_) g->displayMessage(line);
    untoldLines_.clear();
}

// Posts a card and, when logLine is given, a line in the game's messages as well. Before the game
// is initialized, or while earlier lines wait, the line joins the queue that start() shows, so the
// lines keep their order.
void SaveManager::tell(std::string title, std::string text, std::string logLine) {
    engine().notices().post(std::move(title), std::move(text));
    if (logLine.empty()) return;
    GameController* g = game();
    if (g && g->initialized && untoldLines_.empty())
        g->displayMessage(logLine);
    else
        untoldLines_.push_back(std::move(logLine));
}

// Turns what the store reports into messages of two kinds. Trouble with saving goes out under
// kSavingNotices and is taken down when saving works again; news of data set aside goes through
// tell, has no such owner and stays.
void SaveManager::tellStoreEvents() {
    platform::PrefStore* prefs = engine().prefs();
    if (!prefs) return;
    using Kind = platform::StoreEvent::Kind;
    platform::Notices& notices = engine().notices();
    for (const platform::StoreEvent& e : prefs->takeEvents()) {
        const std::string file = e.file.string();
        // The cards of a store that cannot be written outlive the game that posted them (a reset,
        // a new universe): the engine's notices keep them, and saving that works again takes them down.
        auto failure = [&](std::string title, std::string text) {
            notices.post(std::move(title), std::move(text), kSavingNotices);
        };
        switch (e.kind) {
            case Kind::OpenedReadOnly:
                failure("Saving is not possible",
                        "Your game was read from " + file + ", but that file cannot be written (" + e.reason +
                            "). Play on: every save tries again, and you are told when "
                            "saving works.");
                break;
            case Kind::NotRead:
                failure(
                    "Saving is not possible",
                    file + " could not be opened (" + e.reason +
                        "). This game is kept in memory and every save tries again; a save in that file is "
                        "never written over.");
                break;
            case Kind::FileLost:
                failure("The save file was removed",
                        file +
                            " was deleted or replaced while the game ran, so the last "
                            "save did not reach the disk. The next save makes it anew.");
                break;
            case Kind::InUseElsewhere:
                failure(
                    "Another game uses the data directory",
                    file +
                        " is now used by another running Orvandel, so this game cannot be saved there. Close "
                        "the other game to save this one.");
                break;
            case Kind::SavedDataFound:
                failure("A saved game can be read now",
                        file +
                            " can be read now, but this game began without it, so this game is not saved "
                            "there and "
                            "the file is left as it is. Quit and start again to go on with that save.");
                break;
            case Kind::MovedAside:
                tell("Saved data set aside",
                     "A store the game could not use (" + e.reason + ") is kept as " + file +
                         ". The game goes on with a new store.",
                     "Saved data that could not be read is kept aside.");
                break;
            case Kind::RowsKeptAside:
                tell("Some saved values set aside",
                     std::to_string(e.rows) + " stored value(s) could not be read (" + e.reason +
                         ") and are kept in the table prefs_aside of " + file +
                         ". Everything else was loaded.",
                     "Some saved values could not be read and are kept aside.");
                break;
            case Kind::WriteFailed:
                failure("Saving is not possible",
                        "The game could not be written to " + file + " (" + e.reason +
                            "). Play on: every save tries again, and you are told when saving works.");
                break;
            case Kind::WritableAgain:
                // The old failure cards go first; the good news is posted without their owner, so
                // a later dismissal does not take it down.
                notices.dismissOwnedBy(kSavingNotices);
                tell("Saving works again", "The game is saved to " + file + " again.", "Saving works again.");
                break;
        }
    }
}
