// What the page's own script calls in the game.
#include <emscripten.h>

#include "app/HostNotices.h"

extern "C" {

// A notice from the page: the browser would not promise to keep the save, storage is nearly
// full, a save could not be written.
EMSCRIPTEN_KEEPALIVE void orvandel_host_notice(const char* title, const char* text) {
    app::postHostNotice(title, text);
}
}
