#pragma once
// Save slots in the preference store. A save writes the game state, combat, screen and project
// records as JSON, a marker, the active artifacts and the two levels, all in one transaction of
// the store, so the file holds either the earlier save or the new one. Every save is written to
// the file at once (a crash of the game loses nothing saved); every 11th also waits until it is
// on permanent storage (a crash of the machine loses at most the saves since then).
#include <memory>
#include <string>
#include <vector>

#include "persist/ProjectsRecord.h"
#include "persist/ScreenRecord.h"
#include "platform/Engine.h"

class CombatManager;
class GameController;
class Project;

// What a save keeps of a project, and of the projects shown.
SavedProject savedProject(const Project& p);
std::vector<SavedProject> savedActiveProjects(const GameController& g);

class SaveManager : public platform::Behaviour {
  public:
    explicit SaveManager(platform::Engine& engine);
    ~SaveManager() override;

    static constexpr int HARD_SAVE_COUNTER_MAX = 10;

    static std::string GetHasSaveGameKey(int slotNum);
    static std::string GetGameControllerSaveKey(int slotNum);
    static std::string GetCombatSaveKey(int slotNum);
    static std::string GetObjectsSaveKey(int slotNum);
    static std::string GetProjectsSaveKey(int slotNum);
    // The statistics graphs' history: a key of its own, so a bad one never costs the game.
    static std::string GetHistorySaveKey(int slotNum);

    bool HasSavedGame(int slotNum) const;
    // True when the save reached the store's file. On failure the error is logged, the file keeps
    // the last complete save, and the next save tries again.
    bool SaveGame(int slotNum);
    // Removes the slot's five keys, and only those; levels, artifacts, explored squares and sound stay.
    void DeleteSave(int slotNum);
    // The development key: deletes every stored value and goes to the start screen. Does nothing
    // (and answers false) unless the engine runs in development mode.
    bool ClearAllData();

    // Reads the slot's four records over the scratch copies; false (with the error logged) when
    // a record is missing or unreadable. The live game is never touched.
    bool ReadSlot(int slotNum);
    // Reads the slot's history over a scratch copy into the game's; one that is missing (a save
    // from before the graphs) or unsound leaves the history empty, with a log line.
    void ReadHistory(int slotNum);

    // The last save did not reach the store's file.
    bool lastSaveFailed() const { return lastSaveFailed_; }

    // The live objects that are written.
    GameController* gameController = nullptr;
    CombatManager* combat = nullptr;  // the game screen's; a fresh one is written while there is none

    // Scratch copies that loading reads into; they take no part in the game.
    std::unique_ptr<GameController> gcCopy;
    std::unique_ptr<CombatManager> cCopy;
    ScreenRecord oCopy;
    ProjectsRecord pCopy;

    // The JSON text last written of each record.
    std::string save, saveC, saveO, saveP;
    int mHardSaveCounter = 0;

  private:
    ScreenRecord screenRecord() const;
    ProjectsRecord projectsRecord() const;

    bool lastSaveFailed_ = false;
    bool reportedNoStore_ = false;
};
