#include "platform/PageOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/Log.h"

extern char** environ;

namespace platform {

bool openWithSystem(const std::string& address) {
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

}  // namespace platform
