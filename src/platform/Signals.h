#pragma once
// Signals that should end the program the way the player's quit does, with a last save, rather
// than kill it where it stands.
#include <initializer_list>

namespace platform {

// From now on the given signals (SIGTERM, SIGHUP, ...) only ask the program to quit; a blocking
// read they interrupt returns. SIGXFSZ, sent when a write passes the file size limit, is ignored,
// so that the write fails as on a full disk and the game goes on.
void catchQuitSignals(std::initializer_list<int> signals);

// The signal that asked to quit, or 0.
int quitSignal();

}  // namespace platform
