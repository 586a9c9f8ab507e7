/*
 * Hands exports to the page and asks it for imports, through JavaScript functions on the module's
 * exchange object. Exports return a result to tell the player; the two import requests return
 * nothing.
 */
#include "app/SaveExchange.h"

#include <emscripten.h>

namespace app {
namespace {

// The page's side (src/app/web/page/exchange.js); each answers at once, and what the player then
// chooses or pastes comes back through the page's hooks.
EM_JS(int, pageDownload, (const char* name, const char* text, size_t length), {
    return Module.orvandelExchange.download(UTF8ToString(name), HEAPU8.slice(text, text + length)) ? 1 : 0;
});
EM_JS(void, pageShowCode, (const char* code), { Module.orvandelExchange.showCode(UTF8ToString(code)); });
EM_JS(void, pageChooseFile, (), { Module.orvandelExchange.chooseFile(); });
EM_JS(void, pageAskForCode, (), { Module.orvandelExchange.askForCode(); });

}  // namespace

bool exchangeNamesFiles() {
    return false;
}

// Only the last part of the path is used: "/a/b/save.txt" is offered as "save.txt", and nothing is
// written to the path itself.
ExchangeTold deliverExport(const std::filesystem::path& path, std::string_view text) {
    const std::string name = path.filename().string();
    // The length goes along because a string_view need not end in a zero byte. The page gets its
    // own copy of the bytes.
    if (!pageDownload(name.c_str(), text.data(), text.size()))
        return {false, "The browser would not download the file."};
    return {true, "Your game is downloaded as " + name + ", to the browser's downloads."};
}

ExchangeTold offerCode(const std::string& code) {
    pageShowCode(code.c_str());
    // Success is reported whatever the page does, as showing the code gives no answer back.
    return {true,
            "The code of your game is shown over the game, to copy and paste into Import save on any "
            "Orvandel."};
}

void askForFile() {
    pageChooseFile();
}

void askForCode() {
    pageAskForCode();
}

}  // namespace app
