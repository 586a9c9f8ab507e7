#include "app/SaveWarning.h"

#include "core/GameController.h"

namespace app {

bool SaveWarning::update(bool lastSaveFailed, GameController* game) {
    if (!lastSaveFailed) {
        told_ = false;
        return false;
    }
    // Told once the game has begun: before that its opening message would push the line out.
    if (!told_ && game && game->initialized) {
        game->displayMessage(kMessage);
        told_ = true;
    }
    return true;
}

}  // namespace app
