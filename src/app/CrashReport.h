#pragma once
// The crash report: on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) a handler that
// does only what is safe inside a signal handler writes the signal and the stack's addresses to
// crash-report.txt in the data directory, then lets the signal end the program as it would have.
// At the next start the report is renamed with its time, told once, and kept (the last five).
#include <filesystem>
#include <optional>

namespace app {

inline constexpr const char* kCrashReportName = "crash-report.txt";

// Installs the handlers (once per process; a second call only changes the directory). An
// uncaught exception is logged with its message before the program aborts.
void installCrashHandler(const std::filesystem::path& dataDir);

// A report the last run left, moved to crash-report-YYYYMMDD-HHMMSS.txt: its new path, once.
std::optional<std::filesystem::path> takeCrashReport(const std::filesystem::path& dataDir);

}  // namespace app
