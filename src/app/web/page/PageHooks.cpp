// What the page's own script calls in the game.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/HostNotices.h"
#include "app/SaveExchange.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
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

// A file the player chose or dropped, or a code pasted, that the page wrote to `path`: read as an
// export is read (its size first), and shown in the import view under the name `from`.
EMSCRIPTEN_KEEPALIVE void orvandel_import(const char* path, const char* from) {
    app::receiveIncoming({saved::readExportFile(path), from});
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// More commands for the script the page was started with (the page's tests), run after it.
EMSCRIPTEN_KEEPALIVE int orvandel_script(const char* lines) {
    app::ScriptRunner* runner = app::ScriptRunner::running();
    app::Script more = app::parseScript(lines);
    for (const std::string& e : more.errors)
        std::fprintf(stderr, "orvandel: the page's script: %s\n", e.c_str());
    if (!runner) std::fprintf(stderr, "orvandel: no script is running to take the page's commands\n");
    if (!runner || !more.errors.empty()) return 0;
    runner->append(std::move(more));
    return 1;
}
}
