#pragma once
// Save slots in the preference store. A save writes the game state, combat, screen and project
// records as JSON, a marker, the format version, the active artifacts and the two levels, all in
// one transaction of the store, so the file holds either the earlier save or the new one.
// Every save is written to the file at once (a crash of the game loses nothing saved).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persist/ProjectsRecord.h"
#include "persist/ScreenRecord.h"
#include "platform/Engine.h"

class CombatManager;
class GameController;
class Project;
namespace saved {
struct StoredGame;
struct RestorePointInfo;
}  // namespace saved

// What a save keeps of a project, and of the projects shown.
SavedProject savedProject(const Project& p);
std::vector<SavedProject> savedActiveProjects(const GameController& g);

class SaveManager : public platform::Behaviour {
  public:
    explicit SaveManager(platform::Engine& engine);
    ~SaveManager() override;

    static constexpr int HARD_SAVE_COUNTER_MAX = 10;
    // The shape of the saved records. Raise it when a record changes so that an older game would
    // misread it; a save of a newer format is kept aside, never read.
    static constexpr int32_t SAVE_FORMAT_VERSION = 1;

    static std::string GetHasSaveGameKey(int slotNum);
    static std::string GetGameControllerSaveKey(int slotNum);
    static std::string GetCombatSaveKey(int slotNum);
    static std::string GetObjectsSaveKey(int slotNum);
    static std::string GetProjectsSaveKey(int slotNum);
    static std::string GetSaveFormatKey(int slotNum);

    // Tells the player, after the opening message, what loading and the store found.
    void start() override;
    // The statistics graphs' history: a key of its own, so a bad one never costs the game.
    static std::string GetHistorySaveKey(int slotNum);
    // Every key of a slot: what a deletion removes and a set-aside keeps.
    static std::vector<std::string> SlotKeys(int slotNum);

    bool HasSavedGame(int slotNum) const;
    // The save the slow step and the final sequence make: the records are made here and handed to
    // the store's writer, and the game plays on while the disk takes them. What became of it is
    // told once it is known (a later frame): the log line, and on failure the warning mark and a
    // notice. A save handed over while the writer is still busy joins the one waiting.
    void QueueSave(int slotNum);
    // A save that returns once written: true when it reached the store's file. On failure the
    // error is logged, the file keeps the last complete save, and the next save tries again.
    bool SaveGame(int slotNum);
    // Waits until the store has written everything handed over, and tells what became of it; true
    // when all of it was written.
    bool WaitForWrites();
    // Tells what became of the saves the writer has finished; called every frame.
    void update(float dt) override;
    // Once the exile is accepted the game is never saved again: not by the slow step, not on quit.
    // Nor while the game is being replaced (a reset, a new universe): a save then would bring back
    // the game that was just deleted.
    bool SavingStopped() const;
    // Removes the slot's keys, and only those; levels, artifacts, explored squares and sound stay.
    // Written to the store's file at once, unless the caller writes it with more (writeNow false).
    void DeleteSave(int slotNum, bool writeNow = true);
    // The development key: deletes every stored value and goes to the start screen. Does nothing
    // (and answers false) unless the engine runs in development mode.
    bool ClearAllData();

    // What reading a slot found.
    struct SlotCheck {
        enum class Verdict { Readable, Unreadable, Newer } verdict = Verdict::Readable;
        std::string problem;  // for the process log and the player: what was wrong
    };
    // Reads the slot's four records over the scratch copies and checks that they hold what the
    // game can make. The live game is never touched.
    SlotCheck CheckSlot(int slotNum);
    // The same checks of a game that is not in the slot (an export, a restore point), by the keys
    // it would have in slot slotNum, and of the lasting keys it holds.
    SlotCheck CheckGame(const saved::StoredGame& stored, int slotNum = 0);
    bool ReadSlot(int slotNum) { return CheckSlot(slotNum).verdict == SlotCheck::Verdict::Readable; }
    // A slot that cannot be loaded is kept under other keys, so that the next save cannot overwrite
    // the player's game, and the slot is emptied; the player is told where it is.
    void KeepSlotAside(int slotNum, const SlotCheck& check);
    // A game an older Orvandel kept aside as newer than itself, of a format this game reads: it is
    // put back in the slot before the slot is read, and the slot's own game kept in a restore point.
    void TakeBackKeptGame(int slotNum);
    // A level of the preference store (0 to 9); one that no game reaches is kept aside and read as 0.
    int32_t ReadLevel(const std::string& key);
    // Reads the slot's history over a scratch copy into the game's; one that is missing (a save
    // from before the graphs) or unsound leaves the history empty, with a log line.
    void ReadHistory(int slotNum);

    // The last save known did not reach the store's file, or the store cannot be written now.
    bool lastSaveFailed();

    // [SECTION] restore points and imports (persist/ReplaceGame.cpp)
    static constexpr double kTicksBetweenRestorePoints = 10 * 60 * 100;  // ten minutes of game time
    enum class RestoreReason { Reset, NewUniverse, MapReturn, Import, Restore, TenMinutes };
    static const char* ReasonText(RestoreReason why);  // "before a reset", ...
    // Saves the running game and copies it, with its levels and artifacts, into a new restore
    // point in one transaction of the store; the list is pruned to the newest ten and the newest
    // of each phase. The one call to make before anything that ends the game (a reset, a change of
    // universe, a return on the map, an import), and before that move changes the levels or the
    // artifacts: it saves the running game with its own. A game not yet played needs none. The
    // point is handed to the store's writer with the save, in order; false only without a store.
    bool MakeRestorePoint(RestoreReason why);
    std::vector<saved::RestorePointInfo> ListRestorePoints() const;
    // Replaces the running game with restore point `id`, or with an imported game, after the same
    // checks as loading and a restore point of the running game; the game screen is then loaded
    // anew. Empty when it was done; otherwise nothing was changed, and the answer says why.
    std::string Restore(int32_t id);
    // An import that would take away what lasts across games (an artifact, an explored square, a
    // level) is refused, its answer beginning kLosesWhatLasts and naming what, unless the player
    // said it may.
    static constexpr const char* kLosesWhatLasts = "It would take away what lasts across games: ";
    std::string Import(const saved::StoredGame& game, bool evenLosingWhatLasts = false);
    // What an import of the game would take away, in plain words; empty when nothing.
    std::string LostByImport(const saved::StoredGame& game) const;
    // The running game as the store holds it once saved now, for an export; empty without one.
    saved::StoredGame GameForExport();

    // The live objects that are written.
    GameController* gameController = nullptr;
    CombatManager* combat = nullptr;  // the game screen's; a fresh one is written while there is none

    // Scratch copies that loading reads into; they take no part in the game.
    std::unique_ptr<GameController> gcCopy;
    std::unique_ptr<CombatManager> cCopy;
    ScreenRecord oCopy;
    ProjectsRecord pCopy;

    // Every save waits until the disk has it, so a power loss takes at most the 2.5 s since the
    // last save (about a millisecond a save). Without it only every 11th save waits, and a crash of
    // the machine may take back the saves since then.
    bool everySaveWaitsForTheDisk = true;

    // The JSON text last written of each record.
    std::string save, saveC, saveO, saveP;
    int mHardSaveCounter = 0;

  private:
    GameController* game() const;
    ScreenRecord screenRecord() const;
    bool projectsChangedSinceSaved(int slotNum) const;
    std::string keepKeysAside(const std::string& tag, const std::vector<std::string>& keys);
    // A notice and, when given, a line of the message log; held until the opening message is written.
    void tell(std::string title, std::string text, std::string logLine = {});
    void tellStoreEvents();
    // Saves the running game and keeps it in a restore point; true when a point was made.
    bool keepRunningGame(RestoreReason why);
    // Copies the game as the store holds it into a new restore point, and hands the store's write
    // over; true when a point was made.
    // `justSaved`: the store holds the running game as it is now, its graphs included.
    bool copyIntoRestorePoint(RestoreReason why, bool justSaved = false);
    // What a save handed over and not yet told is to tell.
    struct QueuedSave {
        uint64_t ticket = 0;
        int slot = 0;
        bool hard = false;  // the every-11th write to permanent storage
    };
    // Why the running game could not be loaded once saved, by the checks loading makes; empty when
    // it could. `projects` is the project record about to be written, or empty when it is not.
    std::string problemBeforeWriting(ProjectsRecord& projects);
    void pollWrites();
    void finishSave(const QueuedSave& queued);
    std::string replaceGame(const saved::StoredGame& incoming, RestoreReason why,
                            bool evenLosingWhatLasts = true);

    std::vector<QueuedSave> queued_;
    std::vector<std::string> untoldLines_;  // log lines held until the opening message is written
    std::vector<SavedProject> savedProjects_;
    int savedProjectsSlot_ = -1;
    bool lastSaveFailed_ = false;
    bool owedHardSave_ = false;  // a write to permanent storage failed: the next save makes it
    bool reportedNoStore_ = false;
    double tenMinuteMark_ = 0;  // the game time's last ten-minute mark a restore point was made at
};
