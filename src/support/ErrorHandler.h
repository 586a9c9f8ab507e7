#pragma once
// Listens to every line of the process log, on whatever thread logs it: keeps the last hundred
// distinct messages, and writes the first error since the program started, with its stack trace,
// into the debug text that the window shows. It changes nothing in the game.
//
// The list, the flag and the text are shared between threads behind one lock; the main thread
// reads copies of them whenever version() has moved. Nothing is logged while the lock is held,
// and a message logged from inside the capture itself (by an observer) is dropped, so capture can
// never wait on itself.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

struct LogEntry {
    platform::LogKind logType = platform::LogKind::Log;
    std::string logCondition;  // the kind's name, ": ", and the message
    std::string logStack;      // the stack trace given with the message
    std::string timeStamp;     // not filled in
    bool showStack = false;

    bool IsLog() const { return logType == platform::LogKind::Log; }
    bool IsWarning() const { return logType == platform::LogKind::Warning; }
    bool IsError() const {
        return logType == platform::LogKind::Error || logType == platform::LogKind::Assert ||
               logType == platform::LogKind::Exception;
    }
};

class ErrorHandler {
  public:
    // Registers for every message of the process log; `observer`, when given, is told of each
    // captured entry on the thread that logged it (the window writes its log file so).
    explicit ErrorHandler(std::function<void(const LogEntry&)> observer = {});
    ~ErrorHandler();
    ErrorHandler(const ErrorHandler&) = delete;
    ErrorHandler& operator=(const ErrorHandler&) = delete;

    static constexpr size_t maxLogQueueSize = 100;
    bool showLogs = true, showWarnings = true, showErrors = true;

    // One message: any thread.
    void LogCallback(const std::string& condition, const std::string& stackTrace, platform::LogKind type);

    // Copies, taken under the lock.
    std::vector<LogEntry> logEntries() const;
    std::string debugText() const;
    bool errorOccurred() const;
    // Moves with every captured message; a reader copies only when it has changed.
    uint64_t version() const { return version_.load(std::memory_order_acquire); }

  private:
    std::function<void(const LogEntry&)> observer_;
    mutable std::mutex mutex_;
    std::deque<LogEntry> entries_;  // oldest first
    std::string debugText_;
    bool errorOccurred_ = false;
    std::atomic<uint64_t> version_{0};
    int listener_ = 0;
};
