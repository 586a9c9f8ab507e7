// The move to the next universe or simulation, after the exile is accepted.
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "platform/PrefStore.h"
#include "prestige/ArtifactManager.h"

void GameController::GoToNextUniverse(double /*pU*/, double /*pS*/, double oldpU, double oldpS) {
    if (saveManager) saveManager->DeleteSave(0, false);
    artifacts().LeaveSquare(oldpU, oldpS);
    // The new level (stored by the project), the deleted save, the artifact and the explored
    // square reach the file in one transaction, and the disk before the next game begins.
    if (platform::PrefStore* prefs = engine().prefs()) prefs->handOverSave();
    // At the end of the frame: the tapped project's box and the rest of the tap finish on this game.
    engine().loadScene(kGameScene);
}
