// The universe and simulation levels: the map's panel, the return to a square already left, and
// the artifacts a game starts with.
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "prestige/ArtifactManager.h"
#include "prestige/ArtifactPanel.h"
#include "prestige/PrestigeMap.h"
#include "projects/ProjectList.h"

// The manager is reset from the store before the artifact of the current square is looked up. A
// collected artifact brings its own drift projects, except on the starting square (0, 0). The
// farewell sequence needs the opposite: no collected artifact, and at least 32 owned.
void GameController::StartArtifacts() {
    ArtifactManager& a = artifacts();
    a.OnReset(engine().prefs());
    a.TemporarilyCollectArtifactAt(prestigeU, prestigeS);
    if ((prestigeU > 0 || prestigeS > 0) && temporaryCollectedArtifact && projectList) {
        ArtifactManager::UpdateDriftProjects(temporaryCollectedArtifact->driftProjects, *projectList);
    } else if (!temporaryCollectedArtifact && a.playerOwnedArtifacts.size() >= 32 && projectList) {
        platform::logInfo("Loaded temp ending");
        ArtifactManager::UpdateDriftProjects(farewellSequence(), *projectList);
    }
}

PrestigeGrid* GameController::prestigeGrid() const {
    return prestigeMap ? prestigeMap->get<PrestigeGrid>() : nullptr;
}

void GameController::ShowPrestigeMap() {
    if (!prestigeMap) return;
    // Called on every showing; Init builds the squares just once, and does so before the map
    // becomes visible.
    if (PrestigeGrid* grid = prestigeGrid()) grid->Init(engine().prefs());
    prestigeMap->visible = true;
}

void GameController::HidePrestigeMap() {
    if (prestigeMap) prestigeMap->visible = false;
}

void GameController::PromptPrestigeReturn(int squareX, int squareY) {
    askInModal(
        "<b>Return to this square?</b> This will reset your\ncurrent game and move you back to this square.",
        "Return", [this] { ConfirmPrestigeReturn(); }, [this] { CloseMenu(); });
    // The square is not captured by the callback: ConfirmPrestigeReturn reads this field when the
    // player presses Return.
    proposedPrestigeReturn = {squareX, squareY};
    if (menuParent) menuParent->visible = true;
    if (modalParent) modalParent->visible = true;
    if (nonModalMenuParent) nonModalMenuParent->visible = false;
    if (fakeMenuButton) fakeMenuButton->visible = true;
    slideMenu(menuUpPosition, menuDesiredPosition, false);
}

void GameController::ConfirmPrestigeReturn() {
    // Kept first, with the levels it was played at; a return collects nothing and marks nothing.
    if (saveManager) saveManager->MakeRestorePoint(SaveManager::RestoreReason::MapReturn);
    if (platform::PrefStore* prefs = engine().prefs()) {
        prefs->setInt("prestigeU", proposedPrestigeReturn.x);
        prefs->setInt("prestigeS", proposedPrestigeReturn.y);
    }
    // The order matters: the restore point needs the old save and levels, and the new square and
    // the deletion must both be in place before handOverSave. The scene loads last, so the next
    // game starts from the stored square.
    if (saveManager) saveManager->DeleteSave(0);
    if (platform::PrefStore* prefs = engine().prefs()) prefs->handOverSave();
    engine().loadScene(kGameScene);
}

// The proposed square is left as it was; the next prompt overwrites it.
void GameController::CancelPrestigeReturn() {
    CloseMenu();
}
