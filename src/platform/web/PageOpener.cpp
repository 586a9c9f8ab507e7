#include "platform/PageOpener.h"

#include <emscripten.h>

#include "platform/Log.h"

namespace platform {
namespace {

// A new tab, with no way back to this page (noopener); under Node there is no browser to ask.
EM_JS(int, openInBrowser, (const char* address), {
    if (typeof window == 'undefined' || !window.open) return 0;
    window.open(UTF8ToString(address), '_blank', 'noopener');
    return 1;
});

}  // namespace

bool openWithSystem(const std::string& address) {
    if (openInBrowser(address.c_str())) return true;
    logWarning("No browser to show " + address);
    return false;
}

}  // namespace platform
