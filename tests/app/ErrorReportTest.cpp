// The error report's log file and the crash report left by a run that died.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "app/CrashReport.h"
#include "app/ErrorReport.h"
#include "platform/Log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Reads a whole file unchanged, line ends included. A file that cannot be opened gives an empty
// string, so a missing log shows up as text not found.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test an empty directory named after the process and the test, so that tests running
// side by side share no files.
class ReportFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir_ = fs::temp_directory_path() / ("orvandel-report-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ReportFiles, TheLogFileKeepsOneOlderFileAndNeverGrowsPastItsLimit) {
    // Each line takes at least 32 bytes with its line end, so 400 of them come to 12800 or more.
    // Two files of 4096 hold 8192 at most, so the log must roll over repeatedly and drop its
    // oldest lines.
    constexpr uintmax_t kLimit = 4096;
    {
        // The inner block destroys the LogFile before the files are measured and read.
        LogFile file(dir_ / "orvandel.log", kLimit);
        ASSERT_TRUE(file.open());
        for (int i = 0; i < 400; ++i) {
            LogEntry e;
            // The {0}, %s and %n would come out altered if the message were ever used as a format
            // string.
            e.logCondition = "Log: line " + std::to_string(i) + " with {0} and %s %n";
            file.write(e);
        }
        LogEntry error;
        error.logType = platform::LogKind::Error;
        error.logCondition = "Error: the last one";
        error.logStack = "  at somewhere";
        file.write(error);
    }
    EXPECT_LE(fs::file_size(dir_ / "orvandel.log"), kLimit);
    EXPECT_LE(fs::file_size(dir_ / "orvandel.log.1"), kLimit);
    EXPECT_FALSE(fs::exists(dir_ / "orvandel.log.2"));
    const std::string newest = slurp(dir_ / "orvandel.log");
    // Messages as they were written, and an error with its trace.
    EXPECT_NE(newest.find(" Log: line 399 with {0} and %s %n\n"), std::string::npos);
    EXPECT_NE(newest.find(" Error: the last one\n  at somewhere\n"), std::string::npos);
    EXPECT_NE(slurp(dir_ / "orvandel.log.1").find("Log: line"), std::string::npos);
}

TEST_F(ReportFiles, TheReportTakesErrorsFromAnyThreadIntoItsFileAndItsText) {
    ErrorReport report(dir_);
    platform::logInfo("before");
    // The join ensures the error is logged before the next check, so the false there comes from
    // update() not having run, not from timing.
    std::thread([] { platform::logError("went wrong on another thread"); }).join();
    EXPECT_FALSE(report.errorOccurred());  // only update(), on the main thread, takes it in
    report.update();
    EXPECT_TRUE(report.errorOccurred());
    EXPECT_NE(report.debugText().find("ERROR type: Error\nwent wrong on another thread\n\nStack Trace:\n"),
              std::string::npos);
    EXPECT_NE(report.reportText().find("went wrong on another thread"), std::string::npos);
    EXPECT_NE(report.reportText().find((dir_ / "orvandel.log").string()), std::string::npos);
    const std::string log = slurp(dir_ / "orvandel.log");
    EXPECT_NE(log.find("Log: before\n"), std::string::npos);
    EXPECT_NE(log.find("Error: went wrong on another thread\n  at "), std::string::npos);
}

TEST_F(ReportFiles, ACrashReportIsToldOnceAndTheLastFiveAreKept) {
    EXPECT_FALSE(takeCrashReport(dir_).has_value());
    // Seven older reports are more than the five that may stay, so taking the new one must also
    // delete old ones.
    for (int i = 0; i < 7; ++i)
        std::ofstream(dir_ / ("crash-report-2020010" + std::to_string(i) + "-000000.txt")) << i;
    std::ofstream(dir_ / kCrashReportName) << "Orvandel stopped on signal 11";
    const auto kept = takeCrashReport(dir_);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(slurp(*kept), "Orvandel stopped on signal 11");
    EXPECT_FALSE(fs::exists(dir_ / kCrashReportName));
    EXPECT_FALSE(takeCrashReport(dir_).has_value());  // once
    int reports = 0;
    for (const auto& e : fs::directory_iterator(dir_))
        reports += e.path().filename().string().starts_with("crash-report-");
    EXPECT_EQ(reports, 5);
    // The report just handed over must survive the clearing out, because the caller holds its
    // path.
    EXPECT_TRUE(fs::exists(*kept));
}

}  // namespace
}  // namespace app
