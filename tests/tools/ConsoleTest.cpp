// The console is a contract with outside checks: command names, arguments and answer shapes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/NodeBuild.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// These tests start the console as a separate program, feed it a script and compare the JSON lines
// it prints with fixed answers. The fixture gives each test its own scratch directory, and run()
// writes the script there, collects the answers and leaves the process status in exitCode. Runs
// within one test share the data subdirectory, so a later run resumes what an earlier one saved
// unless the test deletes it first. Answers are matched by position, so a test has to know which
// commands print a line and which stay silent.
class ConsoleRun : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_IN_NODE_BUILD("popen");  // the console runs as a program of its own
        // The process id and the test name keep test processes running side by side out of each
        // other's data.
        dir = fs::temp_directory_path() / ("orvandel-console-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The directory has to exist before run() opens its script file, since an ofstream creates
        // no directories.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the console on a script and returns its answers, one JSON object per line.
    std::vector<json> run(const std::string& script, const std::string& options = "--seed 7") {
        const fs::path file = dir / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the console is started to read it.
        std::ofstream(file) << script;
        // The options go in unquoted, so the shell splits them: "--seed 7 --no-save" arrives as
        // three arguments.
        const std::string command = std::string(ORVANDEL_CONSOLE_PATH) + " --data-dir " +
                                    (dir / "data").string() + " " + options + " " + file.string();
        std::vector<json> answers;
        // The pipe carries standard output alone; anything the console writes to standard error is
        // not among the answers.
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return answers;
        char buffer[65536];
        std::string out;
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        // Reading to the end of the output comes first, so the console cannot block on a full pipe
        // while it is waited for. The value is a wait status, not a bare exit code: 0 means a
        // normal exit with code 0, which is why the tests compare it with 0 and nothing else.
        exitCode = ::pclose(pipe);
        size_t start = 0;
        // Output ending in a newline leaves start equal to the size, so no empty last answer is
        // added. Without that newline, end is npos, substr takes the rest and the loop breaks
        // below.
        while (start < out.size()) {
            const size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            // With exceptions off, a bad line becomes a discarded value instead of a throw. It is
            // still stored, so the answers after it keep their positions. An empty line in the
            // output fails here too.
            answers.push_back(json::parse(line, nullptr, false));
            EXPECT_FALSE(answers.back().is_discarded()) << "not JSON: " << line;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return answers;
    }

    fs::path dir;
    // Status of the latest run; it stays -1 until a run has finished, so it cannot be mistaken for
    // success.
    int exitCode = -1;
};

TEST_F(ConsoleRun, AnswersGetSetAndCalls) {
    auto a = run(R"(# a fresh game
get clips
call ClickMakePaperclip
get clips
get wire
set margin 0.10
fast 1
get demand
call formatWithCommas 1234.5 2
call numberCruncher 1500 2
call timeCruncher 12345
set funds NaN
get funds
set funds 0
set threnodyTitle "Dirge \"2\""
get threnodyTitle
set creativityOn true
get creativityOn
get probeSpeed
quit
get clips
)");
    // The count is part of the contract: the comment, the ClickMakePaperclip call, fast and quit
    // print nothing, and the get after quit is never answered. As an ASSERT it also ends the test
    // before an index could pass the end of the vector.
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(a[0], json::parse(R"({"get":"clips","value":0})"));
    EXPECT_EQ(a[1], json::parse(R"({"get":"clips","value":1})"));
    EXPECT_EQ(a[2], json::parse(R"({"get":"wire","value":999})"));
    EXPECT_EQ(a[3], json::parse(R"({"set":"margin","value":0.1})"));
    EXPECT_EQ(a[4], json::parse(R"({"get":"demand","value":8})"));
    EXPECT_EQ(a[5], json::parse(R"({"call":"formatWithCommas","value":"1,234.50"})"));
    EXPECT_EQ(a[6], json::parse(R"({"call":"numberCruncher","value":"1.50 thousand"})"));
    // The argument is in ticks of a hundredth of a second: 12345 ticks are 123.45 s, shown as 2
    // minutes 3 seconds with the fraction dropped.
    EXPECT_EQ(a[7], json::parse(R"({"call":"timeCruncher","value":"0 hours 2 minutes 3 seconds"})"));
    // JSON has no NaN, so it travels as a string.
    EXPECT_EQ(a[9], json::parse(R"({"get":"funds","value":"NaN"})"));
    EXPECT_EQ(a[12], json::parse(R"({"get":"threnodyTitle","value":"Dirge \"2\""})"));
    EXPECT_EQ(a[14], json::parse(R"({"get":"creativityOn","value":true})"));
    EXPECT_EQ(a[15], json::parse(R"({"get":"probeSpeed","value":0})"));
    EXPECT_EQ(exitCode, 0);  // funds a number again: the quit's save is written
}

TEST_F(ConsoleRun, FramesRunTheScheduler) {
    auto a =
        run("frame 0.01\nget ticks\nframes 100 0.25\nget ticks\nfast 10\nslow 3\nget ticks\nget saveTimer\n");
    // The four gets answer; frame, frames, fast and slow are silent.
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0]["value"], 0);
    // 100 frames of 0.25 s are 25 s, or 2500 ticks at 100 a second. The range allows for a few
    // steps lost to rounding when frame times are added up, but for none too many.
    EXPECT_GE(a[1]["value"].get<double>(), 2490);
    EXPECT_LE(a[1]["value"].get<double>(), 2500);
    // Steps asked for directly are exact: fast 10 adds ten ticks and slow 3 adds none.
    EXPECT_EQ(a[2]["value"].get<double>(), a[1]["value"].get<double>() + 10);
}

TEST_F(ConsoleRun, SameSeedSameGame) {
    const std::string script = "set unsoldClips 100000\nframes 600 0.1\nget funds\nget unsoldClips\n";
    // Each run starts from an empty data directory: a saved game would be resumed.
    auto first = run(script, "--seed 99");
    fs::remove_all(dir / "data");
    auto second = run(script, "--seed 99");
    fs::remove_all(dir / "data");
    // Started with another seed and then reseeded by command, this run must match the first in
    // full. Comparing whole vectors also shows that the seed command prints no answer, as one more
    // entry would make them differ.
    auto reseeded = run("seed 99\n" + script, "--seed 1");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, reseeded);
    // Income proves that clips were sold during the 600 frames; two games in which nothing
    // happened would be equal as well.
    EXPECT_GT(first[1]["value"].get<double>(), 0);
}

TEST_F(ConsoleRun, FreshGameShowsWhatANewPlayerSees) {
    auto a = run(R"(columns
text fundsElement
text marginElement
text demandElement
text wireElement
text wireCostElement
text clipsElement
log
visible fundsElement
visible trustElement
)");
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0], json::parse(R"({"columns":[["HEADING: Business","fundsElement","unsoldClipsElement",
        "btnLowerPriceElement","demandElement","SPACER","marketingLvlElement","adCostElement","SPACER",
        "HEADING: Manufacturing","clipmakerRateElement","SPACER","wireElement","wireCostElement"],[],[],[]]})"));
    // Comparing the whole object fixes which keys are present: this text has a label, while
    // wireElement below must answer without one.
    EXPECT_EQ(a[1], json::parse(R"({"text":"fundsElement","label":"Available Funds: $","value":"0.00"})"));
    EXPECT_EQ(a[2]["value"], "$0.25");
    EXPECT_EQ(a[3]["value"], "50%");
    EXPECT_EQ(a[4], json::parse(R"({"text":"wireElement","value":"1,000 inches"})"));
    EXPECT_EQ(a[5]["value"], "20.00");
    EXPECT_EQ(a[5]["label"], "Cost: $");
    // The escape takes exactly four hex digits, so this is a no-break space followed by the digit
    // 0, the clip count.
    EXPECT_EQ(a[6]["value"], "Clips:\u00A00");
    EXPECT_EQ(a[7], json::parse(R"({"log":[".  ",".  ",".  ",".  ","> Welcome to Orvandel"]})"));
    EXPECT_EQ(a[8], json::parse(R"({"visible":"fundsElement","value":true,"self":true})"));
    EXPECT_EQ(a[9]["value"], false);
}

TEST_F(ConsoleRun, TapsReachOnlyUsableButtonsOnScreen) {
    auto a = run(R"(tap btnMakePaperclipElement
get clips
text unsoldClipsElement
tap btnMakeClipperElement
set margin 0.01
frame 0
tap btnLowerPriceElement
get margin
call ShowComputations
text operationsElement
text processorsElement
tap fundsElement
text stockSymbolElements 4
text stockSymbolElements
text stockSymbolElements 5
text nothingLikeThis
tap
)");
    // frame 0 and the ShowComputations call print nothing; the other fifteen lines answer.
    ASSERT_EQ(a.size(), 15u);
    EXPECT_EQ(a[0], json::parse(R"({"tap":"btnMakePaperclipElement","usable":true,"shown":true})"));
    EXPECT_EQ(a[1]["value"], 1);
    EXPECT_EQ(a[2]["value"], "1");
    EXPECT_EQ(a[3]["shown"], false);  // the AutoClipper panel is not revealed yet
    EXPECT_EQ(a[4]["value"], 0.01);
    // "usable" and "shown" are separate: at the lowest price the button is on screen but disabled.
    // The frame of no length before this tap lets the screen catch up with the new margin. A
    // refused tap is still an ordinary answer, not an error, and the margin read next has not
    // moved.
    EXPECT_EQ(a[5], json::parse(R"({"tap":"btnLowerPriceElement","usable":false,"shown":true})"));
    EXPECT_EQ(a[6]["value"], 0.01);
    EXPECT_EQ(a[7]["label"], "Operations: ");
    EXPECT_EQ(a[8]["label"], "Processors: ");
    EXPECT_TRUE(a[9].contains("error"));  // a number has no button
    // An element list needs an index. Its last valid one is 4, empty here as no stock is held; a
    // missing index and 5 are among the errors checked below.
    EXPECT_EQ(a[10], json::parse(R"({"text":"stockSymbolElements 4","value":""})"));
    for (size_t i = 11; i < 15; ++i) EXPECT_TRUE(a[i].contains("error")) << a[i];
}

TEST_F(ConsoleRun, SaveShowsTheStoreAndItsRecords) {
    auto a = run(R"(record GAMECONTROLLER
set clips 77
save
prefs
record GAMECONTROLLER
record screen
record Projects
record combat
record nothing
call SaveGame 0
call SaveGame -1
call HasSavedGame 0
call ClearAllData
)");
    ASSERT_EQ(a.size(), 13u);
    EXPECT_TRUE(a[0].contains("error")) << "nothing saved yet: " << a[0];
    EXPECT_EQ(a[2], json::parse(R"({"save":0,"written":true,"hardSaveCounter":1})"));
    const json& prefs = a[3]["prefs"];
    // Each stored entry is shown with its type, so a value saved under the wrong type would fail
    // here even if it printed the same.
    EXPECT_EQ(prefs["HAS_SAVED_GAME_0"], json::parse(R"({"kind":"int","value":1})"));
    EXPECT_EQ(prefs["activeArtifact5"], json::parse(R"({"kind":"int","value":-1})"));
    EXPECT_EQ(prefs["GAMECONTROLLER_0"]["kind"], "string");
    // The answer names the real store key, with the save slot at its end. "screen" stands for
    // OBJECTS, and the later run reads the controller's record as "game".
    EXPECT_EQ(a[4]["record"], "GAMECONTROLLER_0");
    EXPECT_EQ(a[4]["json"]["clips"], 77);
    EXPECT_EQ(a[5]["record"], "OBJECTS_0");
    EXPECT_TRUE(a[5]["json"]["listOfAllDisplayCalls"].is_array());
    EXPECT_EQ(a[6]["json"]["projects"].size(), 100u);
    EXPECT_EQ(a[7]["json"]["battleNumbers"].size(), 105u);
    EXPECT_TRUE(a[8].contains("error"));
    EXPECT_EQ(a[9], json::parse(R"({"call":"SaveGame","value":true})"));
    EXPECT_TRUE(a[10].contains("error"));
    EXPECT_EQ(a[11], json::parse(R"({"call":"HasSavedGame","value":true})"));
    // Not in development mode: the clear-all key does nothing, and says so.
    EXPECT_EQ(a[12], json::parse(R"({"call":"ClearAllData","value":false})"));

    // Every save reaches the file: a later run finds it.
    auto later = run("record game\ncall ClearAllData\nprefs\n", "--dev");
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[0]["json"]["clips"], 77);
    EXPECT_EQ(later[1], json::parse(R"({"call":"ClearAllData","value":true})"));
    EXPECT_EQ(later[2], json::parse(R"({"prefs":{}})"));
}

TEST_F(ConsoleRun, RestorePointsAreListedAndRestoredByTheirIds) {
    auto a = run(R"(restorepoints
set clips 40
set ticks 6000
reset
restorepoints
get clips
restore 1
get clips
restorepoints
restore 9
restore x
)");
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a[0], json::parse(R"({"restorepoints":[]})"));
    // The reset answers too, at index 3, so this list is the fifth answer.
    const json& point = a[4]["restorepoints"][0];
    EXPECT_EQ(point["id"], 1);
    EXPECT_EQ(point["reason"], "before a reset");
    EXPECT_EQ(point["phase"], "Business");
    EXPECT_EQ(point["clips"], 40);
    // The 6000 ticks set before the reset, at 100 a second.
    EXPECT_EQ(point["seconds"], 60);
    EXPECT_EQ(point["prestigeU"], 0);
    EXPECT_EQ(point["prestigeS"], 0);
    EXPECT_TRUE(point["when"].is_string());
    EXPECT_EQ(a[5]["value"], 0);
    EXPECT_EQ(a[6], json::parse(R"({"restore":1,"restored":true})"));
    EXPECT_EQ(a[7]["value"], 40);
    EXPECT_EQ(a[8]["restorepoints"].size(), 1u) << "the fresh game it replaced was not played: " << a[8];
    // A well-formed id that does not exist gets a normal answer with "restored" false and a
    // problem to show; an id that is no number, as in the next line of the script, is an error.
    EXPECT_EQ(a[9]["restored"], false);
    EXPECT_EQ(a[9]["problem"], "There is no restore point 9.");
    EXPECT_TRUE(a[10].contains("error"));
}

TEST_F(ConsoleRun, MalformedInputAnswersErrorsAndGoesOn) {
    // One error per entry is expected, in order. The entries cover unknown names, missing and
    // surplus arguments, wrong types and numbers out of range, such as 99999999999, which is
    // beyond a 32-bit int.
    const char* bad[] = {
        "bogus",
        "get",
        "get nope",
        "get clips extra",
        "set clips",
        "set clips \"text\"",
        "set creativityOn maybe",
        "set portfolioSize 1.5",
        "set portfolioSize 99999999999",
        "set alphabet 3",
        "call",
        "call nothingLikeThis",
        "call sellClips",
        "call sellClips 1 2",
        "call KeepBetween NaN 0 3",
        "frame -1",
        "frame NaN",
        "frame abc",
        "frames 1e300 0.1",
        "fast -5",
        "fast 0x10",
        "slow 1.5",
        "seed -3",
        "\"unclosed",
        "set threnodyTitle \"",
    };
    std::string script;
    for (const char* line : bad) script += std::string(line) + "\n";
    // Blank lines and lines holding just a comment give no answer, and a comment after a command
    // is cut off, so this adds a single answer.
    script += "\n   \n# only a comment\nget clips # trailing comment\n";
    // The space ends the \xff escape. That byte is never valid in UTF-8, yet the error must still
    // be valid JSON, which run() checks for each line.
    script += std::string("\x01\x02\xff garbage\n");
    auto a = run(script);
    ASSERT_EQ(a.size(), std::size(bad) + 2);
    for (size_t i = 0; i < std::size(bad); ++i)
        EXPECT_TRUE(a[i].contains("error")) << bad[i] << " -> " << a[i];
    EXPECT_EQ(a[std::size(bad)], json::parse(R"({"get":"clips","value":0})"));
    EXPECT_TRUE(a.back().contains("error"));
    // Errors in the script do not change how the console exits.
    EXPECT_EQ(exitCode, 0);
}

}  // namespace

namespace {

TEST_F(ConsoleRun, SecondGameOnTheSameDataDirectoryIsRefused) {
    // The first console keeps reading its standard input, so it holds the data directory.
    const std::string first = std::string(ORVANDEL_CONSOLE_PATH) + " --data-dir " + (dir / "data").string();
    // Opened for writing, the pipe keeps the console's input open until pclose. Its answers are
    // thrown away, as nothing here reads them.
    FILE* holder = ::popen((first + " > /dev/null").c_str(), "w");
    ASSERT_NE(holder, nullptr);
    std::fputs("get clips\n", holder);
    // The stream is buffered; without the flush the command would stay in this process.
    std::fflush(holder);
    // Give it time to open its store, then try a second one.
    for (int i = 0; i < 50 && !fs::exists(dir / "data" / "prefs.sqlite3"); ++i) ::usleep(20000);
    ::usleep(100000);
    // The refusal comes as one JSON error line in place of the answer, together with a failing
    // exit status.
    auto a = run("get clips\n", "");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NE(a[0].value("error", "").find("already running"), std::string::npos) << a[0];
    EXPECT_NE(exitCode, 0);
    std::fputs("quit\n", holder);
    // pclose closes the input and waits for the process to end, so the directory is released
    // before the next run. The 0 shows that the refused console did not disturb the first.
    EXPECT_EQ(::pclose(holder), 0);
    EXPECT_EQ(run("get clips\n", "").at(0)["value"], 0);  // free again once it has quit
}

}  // namespace

namespace {

TEST_F(ConsoleRun, StocksShowTheHoldingsTable) {
    auto a = run("stocks\nset bankroll 100000\nframes 300 0.1\nstocks\nstocks extra\n");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0], json::parse(R"({"stocks":[],"bankroll":0,"secTotal":0,"portTotal":0})"));
    const json& rows = a[2]["stocks"];
    ASSERT_GE(rows.size(), 1u);
    // The screen's table has five places, indexes 0 to 4.
    ASSERT_LE(rows.size(), 5u);
    double sum = 0;
    for (const json& row : rows) {
        EXPECT_EQ(row.size(), 5u);
        EXPECT_TRUE(row["symbol"].is_string());
        // Exact comparison of doubles works because the same product is formed again from numbers
        // that JSON carries without loss.
        EXPECT_EQ(row["total"].get<double>(), row["price"].get<double>() * row["amount"].get<double>());
        // Added in row order, since floating-point sums depend on the order and the total below is
        // compared exactly.
        sum += row["total"].get<double>();
    }
    // The table is redrawn after the frame's trading, so the totals match the rows.
    EXPECT_EQ(a[2]["secTotal"].get<double>(), sum);
    EXPECT_EQ(a[2]["portTotal"].get<double>(), sum + a[2]["bankroll"].get<double>());
    // Money has left the bankroll, so the stocks were bought with it and not just listed.
    EXPECT_LT(a[2]["bankroll"].get<double>(), 100000);
    EXPECT_TRUE(a[3].contains("error"));
}

TEST_F(ConsoleRun, TourneyShowsRoundScoresAndResults) {
    auto a = run(R"(call PickStrategyDropdown 1
call newTourney
call runTourney
frames 5 0.1
tourney
frames 6 0.1
tourney
)");
    ASSERT_EQ(a.size(), 2u);
    // After 0.5 s of frames the round is still being played; the six frames before the second
    // answer bring it to 1.1 s, past its end.
    const json& running = a[0]["tourney"];
    EXPECT_EQ(running["inProgress"], true);
    EXPECT_EQ(running["round"], 0);
    EXPECT_EQ(running["rounds"], 1);
    EXPECT_GE(running["games"].get<int>(), 4);
    EXPECT_EQ(running["horizontal"], "RANDOM");
    EXPECT_EQ(running["picked"], "RANDOM");
    ASSERT_EQ(running["scores"].size(), 1u);
    EXPECT_TRUE(running["results"].empty());
    const json& done = a[1]["tourney"];
    EXPECT_EQ(done["inProgress"], false);
    EXPECT_EQ(done["resultsShown"], true);
    ASSERT_EQ(done["results"].size(), 1u);
    EXPECT_EQ(done["results"][0]["place"], 1);
    EXPECT_EQ(done["results"][0]["score"], done["scores"][0]["score"]);
    // With one strategy entered, its score is the whole prize, and the yomi started from 0.
    EXPECT_EQ(done["yomi"], done["scores"][0]["score"]);
    for (const char* cell : {"aa", "ab", "ba", "bb"}) EXPECT_EQ(done["grid"][cell], running["grid"][cell]);
}

TEST_F(ConsoleRun, SelectRefusesWhatAPlayerCouldNotChoose) {
    auto a = run("select\nselect stratPickerElement\nselect noSuchElement 1\nselect investRiskElement 1\n");
    ASSERT_EQ(a.size(), 4u);
    for (const json& answer : a) EXPECT_TRUE(answer.contains("error")) << answer;
    // Two refusals have to be told apart: a name that does not exist, and a real element that the
    // player cannot see yet.
    EXPECT_NE(a[2]["error"].get<std::string>().find("unknown element"), std::string::npos);
    // The investment panel is not revealed in a fresh game.
    EXPECT_NE(a[3]["error"].get<std::string>().find("not on screen"), std::string::npos);
}

TEST_F(ConsoleRun, BattleShowsTheFightAndBattlestepRunsIt) {
    auto a = run(R"(battle
battlestep 5
set probeCount 5e8
set drifterCount 3e8
call createBattle
battle
battlestep 40
battlestep 100000
battlestep
)");
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a[0]["battle"]["takingPlace"], false);
    EXPECT_EQ(a[1]["ran"], 0);  // no battle, nothing to run
    const json& start = a[4]["battle"];
    EXPECT_EQ(start["takingPlace"], true);
    EXPECT_EQ(start["id"], 1);
    EXPECT_EQ(start["name"], "Drifter Attack 1");
    EXPECT_EQ(start["unitSize"], 3000000);
    EXPECT_EQ(start["steps"], 0);
    // No step has run, so no ship is lost and the outcome is still null.
    EXPECT_EQ(start["alive"], start["ships"]);
    EXPECT_EQ(start["outcome"], nullptr);
    EXPECT_EQ(a[5]["ran"], 40);
    EXPECT_EQ(a[5]["battle"]["steps"], 40);
    // Steps stop where the battle ends, at most 8,000 steps in.
    const json& end = a[6]["battle"];
    EXPECT_EQ(end["takingPlace"], false);
    EXPECT_LE(end["steps"].get<int>(), 8000);
    // "ran" counts the steps really taken, not those asked for: if the battle ended at step 700,
    // this answer would say 660 and not 100000.
    EXPECT_EQ(a[6]["ran"].get<int>() + 40, end["steps"].get<int>());
    EXPECT_TRUE(a[7].contains("error"));
}

}  // namespace

namespace {

// Lines that once reached undefined behaviour (an index past its list, a conversion of a number no
// int holds, a counter that overflows): each must be refused or handled, and the game go on.
TEST_F(ConsoleRun, OutsideNumbersNeverReachUndefinedBehaviour) {
    struct Case {
        const char* script;
        const char* last;  // the last answer
    };
    // 2147483647 is the largest 32-bit int, so one more count would overflow; the counter is
    // expected to start again at 0. Calls given a number they cannot take answer with an error
    // that says what is allowed.
    const Case cases[] = {
        {"set rounds +Infinity\ncall runTourney\nframes 40 0.1\nget currentRound\n",
         R"({"get":"currentRound","value":1})"},
        {"set rounds 4\nset stratCounter 2147483647\ncall runTourney\nget stratCounter\n",
         R"({"get":"stratCounter","value":0})"},
        {"set pick 1e300\nset rounds 1\nset currentRound 1\ncall runTourney\nget resultsFlag\n",
         R"({"get":"resultsFlag","value":0})"},
        {"call ClearColumn 1e300\n", R"({"error":"column: 0 to 3"})"},
        {"call LOADING_ExecuteDisplayCall NaN\n", R"({"error":"value: a whole number"})"},
        {"call LoadData -1e300\n", R"({"error":"slot: a whole number from 0"})"},
        {"call formatWithCommas 5 1e300\n", R"({"error":"decimals: a whole number"})"},
        {"call numberCruncher 1500 NaN\n", R"({"call":"numberCruncher","value":"1.50 thousand"})"},
        {"call createStock 0\n", R"({"error":"dollars: 1 or more"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The cases share one test directory, so each must begin without the data of the one
        // before.
        fs::remove_all(dir / "data");
        // Values no game makes: the quit's save would refuse them, and is not what is tested here.
        auto a = run(std::string(c.script) + "get clips\n", "--seed 7 --no-save");
        // Also keeps size() - 2 below from wrapping round, as the size is unsigned.
        ASSERT_GE(a.size(), 2u);
        // The get clips added to the script gives the last answer, so the case's own last answer
        // is the one before it.
        EXPECT_EQ(a[a.size() - 2], json::parse(c.last));
        EXPECT_EQ(a.back(), json::parse(R"({"get":"clips","value":0})")) << "the game goes on";
        EXPECT_EQ(exitCode, 0);
    }
}

TEST_F(ConsoleRun, ArtifactsAndTheMapAnswerAndTheirButtonsTakeTaps) {
    // Squares left in an earlier session, then a return to the one beside the start: its two
    // artifacts are lent, one is activated through its tile, and the map shows the way here.
    run("call LeaveSquare 0 0\ncall LeaveSquare 3 3\ncall PromptPrestigeReturn 1 0\n"
        "call ConfirmPrestigeReturn\nframe 0\n");
    // This second process resumes the game saved by the first. Tapping a tile selects the artifact
    // and shows its description; the context button then activates it.
    auto a = run(R"(artifacts
tap artifactTile12
text artifactDesc
tap artifactContextButton
artifacts
map
tap mapSquare0_0
tap mapSquare5_5
tap artifactTile99
)");
    ASSERT_EQ(a.size(), 9u);
    const json& before = a[0]["artifacts"];
    EXPECT_EQ(before["owned"], json({2, 0, 12})) << "owned for good first, then the two lent here";
    EXPECT_EQ(before["inactive"], json({2, 0, 12}));
    EXPECT_EQ(before["active"], json::array());
    EXPECT_EQ(before["temporary"], 12);
    EXPECT_EQ(before["multipliers"]["wireMult"], 1.0);
    // nlohmann::json makes an object of a braced list whose elements are all pairs starting with a
    // string; a plain list of numbers, as above, becomes an array.
    EXPECT_EQ(a[1], json({{"tap", "artifactTile12"}, {"usable", true}, {"shown", true}}));
    EXPECT_EQ(a[2]["value"],
              "<b>Generous Spool</b>\nSomeone wound it loosely. Each spool of wire holds 20% more.");
    EXPECT_EQ(a[3]["usable"], true);
    const json& after = a[4]["artifacts"];
    EXPECT_EQ(after["active"], json({12}));
    // The multiplier is a float widened to double, about 1.2000000477, so comparing with the
    // double 1.2 would fail.
    EXPECT_EQ(after["multipliers"]["wireMult"], double(1.2f));
    const json& map = a[5]["map"];
    ASSERT_EQ(map["squares"].size(), 100u);
    // Squares are listed by x, then y, at index x * 10 + y: (1, 0) is 10, (3, 3) is 33 and (9, 9)
    // is 99. An artifact of -1 means the square has none.
    EXPECT_EQ(map["squares"][0],
              json({{"x", 0}, {"y", 0}, {"visited", true}, {"current", false}, {"artifact", -1}}));
    EXPECT_EQ(map["squares"][10]["current"], true) << "square (1, 0)";
    EXPECT_EQ(map["squares"][33]["visited"], true);
    EXPECT_EQ(map["squares"][99]["artifact"], 49);
    // The map is closed: its buttons are not on screen, and a square never left has none to show.
    EXPECT_EQ(a[6], json({{"tap", "mapSquare0_0"}, {"usable", true}, {"shown", false}}));
    EXPECT_EQ(a[7]["shown"], false);
    EXPECT_TRUE(a[8].contains("error"));
}

}  // namespace

namespace {

// A tap that ends the game (here the move to the next universe, by name) has the next game begin
// before the next command, and the run's last save is the new game's.
TEST_F(ConsoleRun, TheNextCommandAfterANewUniverseReachesTheNewGame) {
    // The save before the move matters: it puts an old game in the store, so that its missing key
    // afterwards proves it was removed.
    auto a = run("set clips 77\nsave\ncall GoToNextUniverse 1 0 0 0\nget clips\nprefs\n");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[2], json::parse(R"({"get":"clips","value":0})"));
    // The square just left is marked as explored, and that mark outlives the old game.
    EXPECT_EQ(a[3]["prefs"]["space_0_0"]["value"], 1);
    EXPECT_FALSE(a[3]["prefs"].contains("HAS_SAVED_GAME_0"));
    auto later = run("get clips\n");
    // A resumed old game would answer 77 here.
    EXPECT_EQ(later[0]["value"], 0);
}

}  // namespace
