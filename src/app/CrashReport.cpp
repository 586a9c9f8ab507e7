/*
 * Turns a fatal signal or an uncaught exception into a text report that a later start can pick up.
 * Setup puts the report's path and the handler's stack in static memory, then registers the signal
 * and terminate handlers. An uncaught exception is logged and then aborts, and that SIGABRT goes
 * through the signal handler too. takeCrashReport moves the file to a stamped name; a report not
 * taken by then is overwritten by the next crash.
 */
#include "app/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace app {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kKeptReports = 5;

// Everything the handler needs is made beforehand: it may not allocate, lock or format.
char reportPath[4096];
char altStack[64 * 1024];
bool installed = false;

// One write may take only part of the text, so the loop goes on from where the last one stopped.
// An error or a zero return ends it quietly, since the handler has nowhere to tell of it.
void put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

// Fills the buffer from its end backwards, as the last digit comes out first: 11 puts '1' at index
// 22, then at 21, and the text starts at 21.
void putNumber(int fd, long value) {
    char digits[24];
    int i = sizeof digits;
    digits[--i] = '\0';
    const bool negative = value < 0;
    // Negated as unsigned, because the smallest long has no positive counterpart and -value would
    // overflow.
    unsigned long v = negative ? 0ul - (unsigned long)value : (unsigned long)value;
    do {
        digits[--i] = char('0' + v % 10);
        v /= 10;
    } while (v > 0 && i > 1);
    if (negative) digits[--i] = '-';
    put(fd, digits + i);
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (a bad memory access)";
        case SIGBUS:
            return "SIGBUS (a bad memory access)";
        case SIGFPE:
            return "SIGFPE (an arithmetic fault)";
        case SIGILL:
            return "SIGILL (an illegal instruction)";
        case SIGABRT:
            return "SIGABRT (the program aborted)";
    }
    return "an unknown signal";
}

void onFatalSignal(int sig) {
    // O_TRUNC drops a report still lying there. If the file cannot be opened, the report is
    // skipped but the signal is still raised below.
    const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        put(fd, "Orvandel " ORVANDEL_VERSION " stopped on signal ");
        putNumber(fd, sig);
        put(fd, ", ");
        put(fd, signalName(sig));
        put(fd, ", at ");
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        putNumber(fd, long(now.tv_sec));
        put(fd, " seconds since 1970.\nStack (innermost first):\n");
        void* frames[64];
        const int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    // The handler was reset on entry: the signal now ends the program as it would have.
    ::raise(sig);
}

void onTerminate() {
    // An exception nobody caught: its message goes to the log (and the log file) first.
    std::string what = "an unknown exception";
    // Rethrowing is how the exception's type is found. Without a current exception, or with one
    // not derived from std::exception, the default text stays.
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
    }
    platform::log(platform::LogKind::Exception, "Uncaught exception: " + what);
    std::abort();
}

}  // namespace

void installCrashHandler(const std::filesystem::path& dataDir) {
    const std::string path = (dataDir / kCrashReportName).string();
    // The longest path that fits has 4095 characters plus the terminator. A longer one leaves the
    // earlier path and the handlers as they were.
    if (path.size() >= sizeof reportPath) return;
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    if (installed) return;
    installed = true;
    // The first call of backtrace loads what it needs; done here, the handler's call allocates nothing.
    void* warm[2];
    backtrace(warm, 2);
    // A stack of its own, so an overflowed stack can still be reported.
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    // SA_ONSTACK runs the handler on altStack. SA_RESETHAND restores the default action on entry,
    // and SA_NODEFER leaves the signal unblocked, so the raise at the handler's end takes effect
    // at once.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) sigaction(sig, &action, nullptr);
    std::set_terminate(onTerminate);
}

std::optional<std::filesystem::path> takeCrashReport(const std::filesystem::path& dataDir) {
    std::error_code ec;
    const std::filesystem::path report = dataDir / kCrashReportName;
    if (!std::filesystem::is_regular_file(report, ec)) return std::nullopt;
    // Named after the time it was written.
    const auto written = std::filesystem::last_write_time(report, ec);
    std::time_t t = std::time(nullptr);
    // The file clock may count from another epoch, so the file's age is measured on that clock and
    // taken off the system time: written 60 s ago gives now minus 60 s.
    if (!ec)
        t = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now()));
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path kept = dataDir / ("crash-report-" + std::string(stamp) + ".txt");
    for (int n = 2; std::filesystem::exists(kept, ec); ++n)
        kept = dataDir / ("crash-report-" + std::string(stamp) + "-" + std::to_string(n) + ".txt");
    std::filesystem::rename(report, kept, ec);
    // After a failed rename the report keeps its first name, so a later call can find it again.
    if (ec) {
        platform::logWarning("The crash report " + report.string() + " could not be kept: " + ec.message());
        return std::nullopt;
    }
    // The older ones beyond the last few go.
    std::vector<std::filesystem::path> old;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        // The dash after "report" leaves out crash-report.txt itself.
        if (name.starts_with("crash-report-") && name.ends_with(".txt")) old.push_back(entry.path());
    }
    std::sort(old.begin(), old.end());
    // Adding on the left avoids an unsigned underflow when there are few files: 7 files remove
    // indexes 0 and 1, 3 files remove none.
    for (size_t i = 0; i + kKeptReports < old.size(); ++i) std::filesystem::remove(old[i], ec);
    platform::logWarning("The last run stopped unexpectedly; its crash report is kept in " + kept.string());
    return kept;
}

}  // namespace app
