// Whole games under a fixed seed, played by the autoplayer's rules and compared with checked-in
// summaries, field by field: a change that alters play shows here, as the lines that differ. The
// business phase is played to the release of the hypnodrones, a second run on through the Earth
// phase to the launch of the probes, and a third on through the space phase to the universe made
// into clips; then to the closing line of the rejection, to the next game after the exile, and
// three games in a row. Each run saves and reloads the game screen on the way (in the business
// phase, in the Earth phase, and in space once between battles and once during one), and the state
// right after the reload must be the state right before it, but for the battle, which a load does
// not bring back.
//
// A goal is played once, by its own test, which makes every check of it on that one play: ctest
// runs each test in a process of its own, so the goals play side by side.
// Set ORVANDEL_UPDATE_GOLDEN=1 to write the summaries anew after a deliberate change of play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplayer.h"
#include "SummaryDiff.h"
#include "platform/Log.h"

namespace {

using Summary = nlohmann::ordered_json;

constexpr uint64_t kGoldenSeed = 1;

void expectCleanReload(const Summary& reload) {
    EXPECT_TRUE(reload["written"].get<bool>());
    EXPECT_GT(reload["compared"].get<int>(), 400);
    std::ostringstream lines;
    for (const auto& d : reload["differences"])
        lines << d["name"].get<std::string>() << ": before " << d["before"].get<std::string>() << ", after "
              << d["after"].get<std::string>() << "\n";
    EXPECT_TRUE(reload["differences"].empty()) << lines.str();
}

void expectCleanReloads(const Summary& summary) {
    ASSERT_TRUE(summary.contains("reload")) << "the run never saved and reloaded";
    expectCleanReload(summary["reload"]);
    if (summary.contains("battleReload")) {
        SCOPED_TRACE("the reload during a battle");
        expectCleanReload(summary["battleReload"]);
    }
    if (summary.contains("dismantlingReload")) {
        SCOPED_TRACE("the reload after the rejection");
        expectCleanReload(summary["dismantlingReload"]);
    }
}

std::set<std::string> boughtProjects(const Summary& summary) {
    std::set<std::string> bought;
    for (const auto& p : summary["projects"]) bought.insert(p["number"].get<std::string>());
    return bought;
}

double timeOfProject(const Summary& summary, const std::string& number) {
    for (const auto& p : summary["projects"])
        if (p["number"] == number) return p["time"].get<double>();
    ADD_FAILURE() << "project " << number << " never bought";
    return 0;
}

// The Earth phase as the launch leaves it: every Earth project bought, the reload in the middle of
// the phase, and of all the machines a single solar farm, with every clip spent on them back.
void endsTheEarthWithOneSolarFarmAndEveryClipBack(const Summary& summary) {
    const auto bought = boughtProjects(summary);
    for (const char* n :
         {"18", "127", "41", "43", "44", "45", "100", "101", "102", "110", "111", "112", "125", "126", "46"})
        EXPECT_TRUE(bought.count(n)) << "project " << n;
    EXPECT_GT(summary["reload"]["time"].get<double>(), timeOfProject(summary, "35"));
    const auto& last = summary["final"];
    EXPECT_EQ(last["solarFarms"], 1);
    for (const char* none : {"batteries", "storedPower", "harvesterDrones", "wireDrones", "factories"})
        EXPECT_EQ(last[none], 0) << none;
    EXPECT_EQ(last["availableMatter"], 0);
    // The Earth's matter made into clips, less the launch's five octillion.
    EXPECT_GE(last["unusedClips"].get<double>(), 0);
    EXPECT_NEAR(last["unusedClips"].get<double>() + 5e27, last["clips"].get<double>(), 1e24);
}

// The space phase: every space project but the one for a player left without probes, the reload
// between battles and then the one during a battle, both in space, and the universe all clips.
void convertsTheUniverseWithTheSpaceProjectsAndBothReloadsInSpace(const Summary& summary) {
    const auto bought = boughtProjects(summary);
    for (const char* n : {"46", "129", "130", "131", "120", "121", "134", "132", "133", "128", "218"})
        EXPECT_TRUE(bought.count(n)) << "project " << n;
    ASSERT_TRUE(summary.contains("battleReload"));
    const double between = summary["reload"]["time"].get<double>();
    const double during = summary["battleReload"]["time"].get<double>();
    EXPECT_GT(between, timeOfProject(summary, "46"));
    EXPECT_GT(during, between);
    const auto& last = summary["final"];
    EXPECT_EQ(last["foundMatter"].get<double>(), 3e55);
    EXPECT_GT(last["battles"].get<double>(), 1);
    EXPECT_GT(last["maxTrust"].get<double>(), 20) << "honor never bought more trust";
}

// The rejection: the dismantling's projects one after another, the reload before the first of
// them, and the title and the closing line once the last wire is made into clips by hand.
void takesEverythingApartAndEndsWithTheClosingLine(const Summary& summary) {
    std::vector<std::string> ending;  // from the drifters' first message on
    for (const auto& p : summary["projects"]) {
        const std::string n = p["number"].get<std::string>();
        if (n == "140" || !ending.empty()) ending.push_back(n);
    }
    EXPECT_EQ(ending, (std::vector<std::string>{"140", "141", "142", "143", "144", "145", "146", "148", "210",
                                                "211", "212", "213", "214", "215", "216"}));
    ASSERT_TRUE(summary.contains("dismantlingReload"));
    const double reload = summary["dismantlingReload"]["time"].get<double>();
    EXPECT_GT(reload, timeOfProject(summary, "148"));
    EXPECT_LT(reload, timeOfProject(summary, "210"));
    const auto& milestones = summary["milestones"];
    ASSERT_GE(milestones.size(), 3u);
    const auto& title = milestones[milestones.size() - 2];
    EXPECT_EQ(title["message"], "Orvandel");
    EXPECT_NEAR(milestones.back()["time"].get<double>() - title["time"].get<double>(), 20, 0.05)
        << "the closing line 20 s after the title";
}

// The exile: "Accept", then the universe next door, and the next game on square (1, 0), where
// clips sell a tenth better, with the first square marked explored and no game saved yet.
void beginsTheNextGameNextDoor(const Summary& summary) {
    const auto& projects = summary["projects"];
    ASSERT_GE(projects.size(), 2u);
    EXPECT_EQ(projects[projects.size() - 2]["number"], "147");
    ASSERT_TRUE(summary.contains("nextGame"));
    const auto& next = summary["nextGame"];
    EXPECT_EQ(next["prestigeU"], 1);
    EXPECT_EQ(next["prestigeS"], 0);
    EXPECT_EQ(next["clips"], 0);
    EXPECT_EQ(next["explored"], nlohmann::ordered_json::parse("[[0, 0]]"));
    EXPECT_FALSE(next["savedGame"].get<bool>());
    const double first = next["firstGameDemand"].get<double>();
    EXPECT_GT(first, 0);
    EXPECT_DOUBLE_EQ(next["demand"].get<double>(), first + first / 10);
}

// Three games in a row: each square left for the next one east, the artifacts lent by a square
// owned for good once it is left, every owned one set going at the next game's start through
// the panel, and the save-and-load round of the third game finding them active again.
void eachGameOwnsAndSetsGoingWhatTheSquaresBeforeItHeld(const Summary& summary) {
    const auto& games = summary["games"];
    ASSERT_EQ(games.size(), 3u);
    using Ids = std::vector<int>;
    struct Expected {
        int u, s;
        Ids owned, collected;
    };
    const Expected expected[] = {{0, 0, {}, {}}, {1, 0, {0, 12}, {0, 12}}, {2, 0, {0, 12, 3}, {3}}};
    for (size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        const auto& game = games[i];
        EXPECT_EQ(game["square"], nlohmann::ordered_json::array({expected[i].u, expected[i].s}));
        EXPECT_EQ(game["owned"].get<Ids>(), expected[i].owned);
        EXPECT_EQ(game["collected"].get<Ids>(), expected[i].collected);
        EXPECT_EQ(game["active"].get<Ids>(), expected[i].owned);
        EXPECT_GT(game["time"].get<double>(), 0);
        EXPECT_GE(game["cpuSeconds"].get<double>(), 0);
    }
    EXPECT_EQ(summary["reload"]["game"], 3);
    const auto& next = summary["nextGame"];
    EXPECT_EQ(next["prestigeU"], 3);
    EXPECT_EQ(next["prestigeS"], 0);
    EXPECT_EQ(next["explored"], nlohmann::ordered_json::parse("[[0, 0], [1, 0], [2, 0]]"));
}

struct Golden {
    const char* goal;
    const char* file;
    const char* lastProject;            // null: the run ends at a milestone, not at a purchase
    const char* milestone;              // the one the purchase leads to, or the run's last
    void (*alsoShows)(const Summary&);  // what this goal's game must show besides
};
// Named by the goal in the test's output.
void PrintTo(const Golden& golden, std::ostream* os) {
    *os << golden.goal;
}

const Golden kGoldens[] = {
    {"release", "autoplay_golden.json", "35", "Full autonomy attained in ", nullptr},
    {"space", "autoplay_golden_space.json", "46", "Terrestrial resources fully utilized in ",
     endsTheEarthWithOneSolarFarmAndEveryClipBack},
    {"universe", "autoplay_golden_universe.json", nullptr, "Orvandel achieved in ",
     convertsTheUniverseWithTheSpaceProjectsAndBothReloadsInSpace},
    {"end", "autoplay_golden_end.json", nullptr, "The universe is clips.",
     takesEverythingApartAndEndsWithTheClosingLine},
    {"next", "autoplay_golden_next.json", "200", "Orvandel achieved in ", beginsTheNextGameNextDoor},
    {"games", "autoplay_golden_games.json", "200", "Orvandel achieved in ",
     eachGameOwnsAndSetsGoingWhatTheSquaresBeforeItHeld},
};

void expectItsGoalReached(const Golden& golden, const Summary& summary) {
    EXPECT_TRUE(summary["reached"].get<bool>());
    EXPECT_FALSE(summary.contains("stuck"));
    // Games in a row: each game is played to the goal, and left by a new world.
    std::vector<Summary> games;
    if (summary.contains("games"))
        games.assign(summary["games"].begin(), summary["games"].end());
    else
        games.push_back(summary);
    for (const auto& game : games) {
        const auto& projects = game["projects"];
        ASSERT_FALSE(projects.empty());
        if (golden.lastProject) {
            EXPECT_EQ(projects.back()["number"], golden.lastProject);
        }
        EXPECT_EQ(game["milestones"].back()["message"].get<std::string>().rfind(golden.milestone, 0), 0u);
    }
    // A human's pace: one tap per frame of 0.1 s at most.
    EXPECT_LE(summary["taps"]["maxPerSecond"].get<int>(), 10);
}

// The CPU time a game took is the machine's, not the game's: it is left out of the comparison.
Summary withoutCpuTimes(Summary summary) {
    if (summary.contains("games"))
        for (auto& game : summary["games"]) game.erase("cpuSeconds");
    return summary;
}

void expectTheCheckedInSummary(const Golden& golden, const Summary& played) {
    const std::string path = std::string(ORVANDEL_TEST_DATA_DIR) + "/" + golden.file;
    const auto summary = withoutCpuTimes(played);
    if (const char* update = std::getenv("ORVANDEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path) << summary.dump(2) << "\n";
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing " << path << " (ORVANDEL_UPDATE_GOLDEN=1 writes it)";
    const auto expected = nlohmann::json::parse(in);
    const auto differences = summaryDifferences(expected, nlohmann::json::parse(summary.dump()));
    std::ostringstream shown;
    for (size_t i = 0; i < differences.size() && i < 40; ++i) shown << differences[i] << "\n";
    if (differences.size() > 40) shown << "... and " << differences.size() - 40 << " more\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences from " << path << ":\n"
                                     << shown.str();
}

class GoldenRun : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenRun, PlaysAsTheCheckedInSummarySays) {
    const Golden& golden = GetParam();
    platform::setLogToStderr(false);
    AutoplayOptions options;
    options.seed = kGoldenSeed;
    options.goal = findAutoplayGoal(golden.goal);
    Autoplayer player(options);
    const Summary summary = player.run();
    {
        SCOPED_TRACE("the checked-in summary");
        expectTheCheckedInSummary(golden, summary);
    }
    ASSERT_EQ(player.exitCode(), Autoplayer::kReached) << summary.dump(2);
    {
        SCOPED_TRACE("the goal");
        expectItsGoalReached(golden, summary);
    }
    {
        SCOPED_TRACE("the reloads");
        expectCleanReloads(summary);
    }
    if (golden.alsoShows) {
        SCOPED_TRACE(std::string("what the ") + golden.goal + " game shows");
        golden.alsoShows(summary);
    }
}

INSTANTIATE_TEST_SUITE_P(Goals, GoldenRun, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<Golden>& g) { return std::string(g.param.goal); });

}  // namespace
