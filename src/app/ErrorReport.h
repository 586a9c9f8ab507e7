#pragma once
// The error report of the window. Every line of the process log goes to a log file in the data
// directory (rotated: the file and one older one, at most about 2 MB together); when an error is
// captured a small mark shows in the corner, and a panel shows the first error with its stack
// trace, with a button that copies them. A crash report left by the last run is told here once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/Fonts.h"
#include "app/ViewWindow.h"
#include "support/ErrorHandler.h"

namespace app {

// A log file that starts anew, keeping the last one as `<name>.1`, once it holds `limit` bytes.
// Written from any thread.
class LogFile {
  public:
    explicit LogFile(std::filesystem::path path, uintmax_t limit = uintmax_t(1) << 20);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(const LogEntry& entry);
    const std::filesystem::path& path() const { return path_; }
    bool open() const;

  private:
    void rotate();

    std::filesystem::path path_;
    uintmax_t limit_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    uintmax_t size_ = 0;
};

class ErrorReport {
  public:
    explicit ErrorReport(const std::filesystem::path& dataDir);

    // Once per frame, on the main thread: takes what the handler captured since.
    void update();
    // The handler captured something that update() has not taken in yet.
    bool fresh() const { return handler_.version() != seen_; }
    bool errorOccurred() const { return errorOccurred_; }
    const std::string& debugText() const { return debugText_; }
    const LogFile& logFile() const { return file_; }
    const ErrorHandler& handler() const { return handler_; }

    // A crash report the last run left, to be told with the report.
    void setCrashReport(std::filesystem::path path) { crashReport_ = std::move(path); }
    const std::optional<std::filesystem::path>& crashReport() const { return crashReport_; }
    // The text the copy button puts on the clipboard.
    std::string reportText() const;

    // The mark in the window's lower right corner while there is something to report; true when
    // it was clicked.
    bool drawMark(const FontSet& fonts, float width, float height);
    // The panel; false once the player closed it.
    bool drawPanel(const FontSet& fonts, float width, float height, float& scroll, ViewPlace& place);

  private:
    LogFile file_;
    ErrorHandler handler_;  // after the file: it writes there
    uint64_t seen_ = 0;
    bool errorOccurred_ = false;
    std::string debugText_;
    std::optional<std::filesystem::path> crashReport_;
};

}  // namespace app
