#include "app/SaveWarning.h"

#include "core/GameController.h"

namespace app {

bool SaveWarning::update(bool lastSaveFailed, GameController* game) {
    if (!lastSaveFailed) {
        told_ = false;
        return false;
    }
    if (!told_ && game) {
        game->displayMessage(kMessage);
        told_ = true;
    }
    return true;
}

}  // namespace app
