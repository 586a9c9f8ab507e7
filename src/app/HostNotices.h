#pragma once
// What the place the game runs in must tell the player (in a browser: a save that the browser
// may clear, storage nearly full, the game open in another tab). The window takes them at every
// frame and posts them as the game's own notices.
#include <string>
#include <vector>

namespace app {

struct HostNotice {
    std::string title;
    std::string text;
};

void postHostNotice(std::string title, std::string text);
std::vector<HostNotice> takeHostNotices();

}  // namespace app
