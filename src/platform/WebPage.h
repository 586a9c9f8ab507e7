#pragma once
// Opening a web page in the player's browser, without a shell.
#include <functional>
#include <string>

namespace platform {

// Only http and https addresses are opened; the address goes to the desktop's opener as one
// argument, so nothing in it is ever read as a command. False when it could not be started.
bool openWebPage(const std::string& address);
// Tests replace the opener; null puts the desktop's back.
void setWebPageOpener(std::function<bool(const std::string&)> opener);

}  // namespace platform
