#pragma once
// The process log: diagnostic lines that are never shown to the player.
// Safe to call from any thread; listeners are called on the thread that logs. An error, assert or
// exception logged without a stack trace is given the logging thread's.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Values match the log kinds the game's error handler records by number.
enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* logKindName(LogKind kind);

using LogListener = std::function<void(LogKind kind, const std::string& message, const std::string& stack)>;

void log(LogKind kind, std::string_view message, std::string_view stack = {});
inline void logInfo(std::string_view message) {
    log(LogKind::Log, message);
}
inline void logWarning(std::string_view message) {
    log(LogKind::Warning, message);
}
inline void logError(std::string_view message) {
    log(LogKind::Error, message);
}

// Returns a handle for removeLogListener.
int addLogListener(LogListener listener);
void removeLogListener(int handle);

// Lines also go to standard error when set (the default); tests and the console turn it off.
void setLogToStderr(bool on);

}  // namespace platform
