/*
 * Checks that an address has a web scheme and no blanks, then passes it to a replaceable opener
 * or, when none is set, to xdg-open as a child process.
 */
#include "platform/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/Log.h"

extern char** environ;

namespace platform {
namespace {

std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> f;
    return f;
}

bool desktopOpen(const std::string& address) {
    // argv needs writable characters, hence the local copies of both strings.
    char program[] = "xdg-open";
    std::string arg = address;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        logWarning("Could not start xdg-open to show " + address);
        return false;
    }
    // xdg-open hands the page to the browser and returns at once; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool openWebPage(const std::string& address) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // it is case-sensitive, and a scheme in capitals is refused.
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web || address.find_first_of(" \t\r\n") != std::string::npos) {
        logWarning("Not a web address: " + address);
        return false;
    }
    return opener() ? opener()(address) : desktopOpen(address);
}

void setWebPageOpener(std::function<bool(const std::string&)> f) {
    opener() = std::move(f);
}

}  // namespace platform
