/*
 * Turns log messages into entries, merges them into a bounded list and passes them to the
 * observer. The constructor hooks LogCallback into the log and the destructor unhooks it. Capture
 * writes and readers copy under one lock, and the version counter tells readers when to copy
 * again.
 */
#include "support/ErrorHandler.h"

#include <algorithm>

namespace {

// Set while this thread is inside a capture: a message it logs then is dropped.
thread_local bool capturing = false;

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

ErrorHandler::ErrorHandler(std::function<void(const LogEntry&)> observer) : observer_(std::move(observer)) {
    listener_ =
        platform::addLogListener([this](platform::LogKind kind, const std::string& message,
                                        const std::string& stack) { LogCallback(message, stack, kind); });
}

ErrorHandler::~ErrorHandler() {
    platform::removeLogListener(listener_);
}

void ErrorHandler::LogCallback(const std::string& condition, const std::string& stackTrace,
                               platform::LogKind type) {
    if (capturing) return;
    capturing = true;
    // Clears the flag on every way out, even when the observer throws; left set, it would silence
    // this thread's later messages.
    struct Leave {
        ~Leave() { capturing = false; }
    } leave;
    // The message is always an argument, never a template: log lines hold braces and percent signs.
    LogEntry entry;
    entry.logType = type;
    entry.logCondition = std::string(platform::logKindName(type)) + ": " + condition;
    entry.logStack = stackTrace;
    entry.showStack = false;
    {
        std::lock_guard lock(mutex_);
        // The two messages excluded here still join the list below; they just cannot take the
        // single debug text.
        if (!startsWith(condition, "<RI.Hid>") &&
            condition.find("The profiler has run out of samples") == std::string::npos && entry.IsError() &&
            !errorOccurred_) {
            debugText_ += "\n";
            debugText_ += "ERROR type: " + std::string(platform::logKindName(type)) + "\n" + condition +
                          "\n\nStack Trace:\n" + stackTrace;
            errorOccurred_ = true;
        }
        // The compared text includes the kind, so the same words as a warning and as an error stay
        // two entries.
        const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
            return e.logCondition == entry.logCondition;
        });
        if (same != entries_.end()) {
            // A repeat keeps its first stack trace and moves to the newest end: A, B, C and then A
            // again gives B, C, A.
            LogEntry older = std::move(*same);
            entries_.erase(same);
            older.timeStamp = entry.timeStamp;
            entries_.push_back(std::move(older));
        } else {
            entries_.push_back(entry);
        }
        while (entries_.size() > maxLogQueueSize) entries_.pop_front();
        version_.fetch_add(1, std::memory_order_release);
    }
    // The lock is released by now, so the observer can call logEntries() without deadlock. It is
    // told of repeats too.
    if (observer_) observer_(entry);
}

std::vector<LogEntry> ErrorHandler::logEntries() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

std::string ErrorHandler::debugText() const {
    std::lock_guard lock(mutex_);
    return debugText_;
}

bool ErrorHandler::errorOccurred() const {
    std::lock_guard lock(mutex_);
    return errorOccurred_;
}
