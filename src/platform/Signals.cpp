#include "platform/Signals.h"

#include <signal.h>

namespace platform {
namespace {

volatile sig_atomic_t received = 0;

void remember(int signal) {
    received = signal;
}

}  // namespace

void catchQuitSignals(std::initializer_list<int> signals) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = remember;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a read waiting for input ends, and the program can save
    for (int s : signals) sigaction(s, &action, nullptr);
}

int quitSignal() {
    return received;
}

}  // namespace platform
