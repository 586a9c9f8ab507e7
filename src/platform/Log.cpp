/*
 * Passes each message to standard error, if that is switched on, and then to the registered
 * listeners. Settings and listeners share one state behind one mutex, which log() holds until the
 * last listener returns, so messages from several threads reach the listeners one at a time.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/StackTrace.h"

namespace platform {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // recursive: a listener may log in turn
    std::vector<std::pair<int, LogListener>> listeners;
    int nextHandle = 1;
    bool toStderr = true;
};

// Built on first use, so code that logs during static initialization already finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* logKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "Error";
        case LogKind::Assert:
            return "Assert";
        case LogKind::Warning:
            return "Warning";
        case LogKind::Log:
            return "Log";
        case LogKind::Exception:
            return "Exception";
    }
    return "Log";
}

void log(LogKind kind, std::string_view message, std::string_view stack) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The copy ends in a null, as %s requires and a string_view does not promise.
    const std::string text(message);
    // An error without a trace of its own gets the logging thread's stack, for the error report.
    const bool error = kind == LogKind::Error || kind == LogKind::Assert || kind == LogKind::Exception;
    // A trace passed in is kept for any kind; a warning or plain line without one goes out with an
    // empty trace.
    const std::string trace = stack.empty() && error ? stackTrace(1) : std::string(stack);
    if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", logKindName(kind), text.c_str());
    for (auto& [handle, listener] : s.listeners) listener(kind, text, trace);
}

int addLogListener(LogListener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextHandle, std::move(listener));
    return s.nextHandle++;
}

void removeLogListener(int handle) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [handle](const auto& entry) { return entry.first == handle; });
}

void setLogToStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

}  // namespace platform
