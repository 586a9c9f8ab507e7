/*
 * Checks an address's prefix and looks for blanks, then hands it to the replaceable opener or,
 * when none is set, to the system's.
 */
#include "platform/WebPage.h"

#include "platform/Log.h"
#include "platform/PageOpener.h"

namespace platform {
namespace {

std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> f;
    return f;
}

}  // namespace

bool openWebPage(const std::string& address) {
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web || address.find_first_of(" \t\r\n") != std::string::npos) {
        logWarning("Not a web address: " + address);
        return false;
    }
    return opener() ? opener()(address) : openWithSystem(address);
}

void setWebPageOpener(std::function<bool(const std::string&)> f) {
    opener() = std::move(f);
}

}  // namespace platform
