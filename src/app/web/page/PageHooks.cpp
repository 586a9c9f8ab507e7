// What the page's own script calls in the game.
#include <emscripten.h>

#include "app/HostNotices.h"
#include "core/GameController.h"
#include "persist/SaveManager.h"

extern "C" {

// A notice from the page: the browser would not promise to keep the save, storage is nearly
// full, a save could not be written.
EMSCRIPTEN_KEEPALIVE void orvandel_host_notice(const char* title, const char* text) {
    app::postHostNotice(title, text);
}

// The page is being hidden or left: the game is saved now, as a closing window saves it, for the
// browser may end a hidden tab without another frame.
EMSCRIPTEN_KEEPALIVE int orvandel_save_now() {
    GameController* g = GameController::game();
    if (!g || !g->saveManager || !g->initialized || g->saveManager->SavingStopped()) return 0;
    return g->saveManager->SaveGame(0) ? 1 : 0;
}
}
