#pragma once
// What shows a web page where the game runs: the desktop's opener, or the browser itself.
#include <string>

namespace platform {

// `address` has been checked to be an http or https address. False when it could not be shown.
bool openWithSystem(const std::string& address);

}  // namespace platform
