// The whole business phase under a fixed seed, played by the autoplayer's rules and compared with
// a checked-in summary, field by field: a change that alters play shows here, as the lines that
// differ. The same run saves and reloads the game screen on the way, and the state right after
// the reload must be the state right before it.
// Set ORVANDEL_UPDATE_GOLDEN=1 to write the summary anew after a deliberate change of play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Autoplayer.h"
#include "SummaryDiff.h"
#include "platform/Log.h"

namespace {

constexpr uint64_t kGoldenSeed = 1;

class GoldenRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        platform::setLogToStderr(false);
        AutoplayOptions options;
        options.seed = kGoldenSeed;
        Autoplayer player(options);
        summary = new nlohmann::ordered_json(player.run());
        exitCode = player.exitCode();
    }
    static void TearDownTestSuite() {
        delete summary;
        summary = nullptr;
    }
    static std::string path() { return std::string(ORVANDEL_TEST_DATA_DIR) + "/autoplay_golden.json"; }

    static nlohmann::ordered_json* summary;
    static int exitCode;
};

nlohmann::ordered_json* GoldenRun::summary = nullptr;
int GoldenRun::exitCode = -1;

TEST_F(GoldenRun, ReachesTheReleaseOfTheHypnodrones) {
    ASSERT_EQ(exitCode, Autoplayer::kReached) << summary->dump(2);
    EXPECT_TRUE((*summary)["reached"].get<bool>());
    EXPECT_FALSE(summary->contains("stuck"));
    const auto& projects = (*summary)["projects"];
    ASSERT_FALSE(projects.empty());
    EXPECT_EQ(projects.back()["number"], "35");
    EXPECT_EQ(
        (*summary)["milestones"].back()["message"].get<std::string>().rfind("Full autonomy attained in ", 0),
        0u);
    // A human's pace: one tap per frame of 0.1 s at most.
    EXPECT_LE((*summary)["taps"]["maxPerSecond"].get<int>(), 10);
}

TEST_F(GoldenRun, TheReloadBringsBackTheStateItSaved) {
    ASSERT_TRUE(summary->contains("reload")) << "the run never saved and reloaded";
    const auto& reload = (*summary)["reload"];
    EXPECT_TRUE(reload["written"].get<bool>());
    EXPECT_GT(reload["compared"].get<int>(), 400);
    std::ostringstream lines;
    for (const auto& d : reload["differences"])
        lines << d["name"].get<std::string>() << ": before " << d["before"].get<std::string>() << ", after "
              << d["after"].get<std::string>() << "\n";
    EXPECT_TRUE(reload["differences"].empty()) << lines.str();
}

TEST_F(GoldenRun, MatchesTheCheckedInSummary) {
    if (const char* update = std::getenv("ORVANDEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path()) << summary->dump(2) << "\n";
        GTEST_SKIP() << "wrote " << path();
    }
    std::ifstream in(path());
    ASSERT_TRUE(in) << "missing " << path() << " (ORVANDEL_UPDATE_GOLDEN=1 writes it)";
    const auto expected = nlohmann::json::parse(in);
    const auto differences = summaryDifferences(expected, nlohmann::json::parse(summary->dump()));
    std::ostringstream shown;
    for (size_t i = 0; i < differences.size() && i < 40; ++i) shown << differences[i] << "\n";
    if (differences.size() > 40) shown << "... and " << differences.size() - 40 << " more\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences from " << path() << ":\n"
                                     << shown.str();
}

}  // namespace
