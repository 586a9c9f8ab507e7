// `slide` moves a slider as a drag would: only while it is on screen, no further than its ends,
// and the step that reads it takes the new place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/ScratchDir.h"
#include "console/Console.h"
#include "core/GameController.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs a Console inside the test process on a scratch directory. Unlike a test that attaches its
// own objects, it uses the elements the console itself provides, so whether one is on screen
// depends on the game's state.
class ConsoleSlide : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir = makeScratchDir("slide");
        ASSERT_FALSE(dir.empty());
        console = std::make_unique<Console>(Console::Options{dir, 7});
        ASSERT_TRUE(console->startError().empty()) << console->startError();
        g = console->game();
        ASSERT_NE(g, nullptr);
    }
    void TearDown() override {
        console.reset();
        fs::remove_all(dir);
    }
    json run(const std::string& line) { return console->execute(line).value_or(json()); }
    // Gives the error text, or an empty string when the command went through.
    std::string error(const std::string& line) { return run(line).value("error", ""); }

    fs::path dir;
    std::unique_ptr<Console> console;
    GameController* g = nullptr;
};

TEST_F(ConsoleSlide, MovesTheSwarmsSliderOnlyWhileItIsShown) {
    // In a new game the swarm's slider is still hidden, so the same command that works further
    // down is refused here.
    EXPECT_EQ(error("slide swarmSliderDivElement 0.5"), "swarmSliderDivElement is not on screen");
    run("set humanFlag 0");
    run("set swarmFlag 1");
    run("call ShowComputations");
    run("call ShowSwarm");
    // The layout is called directly because no frame runs between these commands.
    run("call DisplayAllColumns");  // the next frame's layout
    EXPECT_EQ(run("slide swarmSliderDivElement 0.75"),
              json::parse(R"({"slide":"swarmSliderDivElement","value":0.75})"));
    run("fast 1");
    // `slide` only places the slider; the step run by `fast 1` reads it and scales the place by
    // 200, so 0.75 becomes 150.
    EXPECT_EQ(g->sliderPos, 150);
    // A drag stops at the ends.
    EXPECT_EQ(run("slide swarmSliderDivElement 7")["value"], 1.0);
    // A huge number is still a number and stops at the lower end, whereas NaN below has no place
    // on the slider and is refused.
    EXPECT_EQ(run("slide swarmSliderDivElement -1e300")["value"], 0.0);

    EXPECT_EQ(error("slide swarmSliderDivElement"), "usage: slide ELEMENT VALUE");
    EXPECT_EQ(error("slide swarmSliderDivElement NaN"), "not a position: NaN");
    // A known element without a slider and a name that does not exist get different messages.
    EXPECT_EQ(error("slide fundsElement 0.5"), "fundsElement has no slider");
    EXPECT_EQ(error("slide noSuchElement 0.5"), "unknown element: noSuchElement");
    // The slider is still on screen, so this refusal comes from the flag alone.
    g->swarmSliderDivElement->slider.usable = false;
    EXPECT_EQ(error("slide swarmSliderDivElement 0.5"), "swarmSliderDivElement is not usable now");
}

}  // namespace
