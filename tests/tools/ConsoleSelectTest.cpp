// `select` sets a drop-down as a player would: the listeners hear it.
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

// Runs a Console inside the test process and hangs hand-made interface objects on its game
// controller. The commands go through run(), which gives a null value for a line without an
// answer.
class ConsoleSelect : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir = makeScratchDir("select");
        ASSERT_FALSE(dir.empty());
        console = std::make_unique<Console>(Console::Options{dir, 7});
        ASSERT_TRUE(console->startError().empty()) << console->startError();
        g = console->game();
        ASSERT_NE(g, nullptr);
        risk.hasDropdown = true;
        risk.dropdown.options = {"Low Risk", "Med Risk", "High Risk"};
        g->investRiskElement = &risk;
        g->currentRisk = &riskText;
        // The listeners are bound after the element is in place, so that choosing an entry reaches
        // the controller.
        g->BindInvestmentControls();
    }
    void TearDown() override {
        // The console goes before its directory is removed, and while the interface objects its
        // controller points to still exist; as members declared after it, they would otherwise be
        // destroyed first.
        console.reset();
        fs::remove_all(dir);
    }
    json run(const std::string& line) { return console->execute(line).value_or(json()); }
    // The strategy picker with its listener, as the strategic-modelling panel has it.
    void attachPicker() {
        picker.hasDropdown = true;
        g->stratPickerElement = &picker;
        g->currentStrategy = &current;
        // Fills the picker's entries from the pool of strategies; in a new game that makes RANDOM
        // entry 1.
        g->UpdateStrats();
        g->BindStrategyControls();
    }

    fs::path dir;
    std::unique_ptr<Console> console;
    GameController* g = nullptr;
    platform::ui::Object risk{"investRiskElement"}, riskText{"currentRisk"}, plain{"plain"};
    platform::ui::Object picker{"stratPickerElement"}, current{"currentStrategy"};
};

TEST_F(ConsoleSelect, ChoosesAnEntryAndTellsTheListeners) {
    EXPECT_EQ(run("select investRiskElement 2"),
              json::parse(R"({"select":"investRiskElement","value":2,"option":"High Risk"})"));
    // The riskiness is changed by the listener, not by the command: entry 2 gives 1 and entry 0
    // gives 7.
    EXPECT_EQ(g->riskiness, 1);
    EXPECT_EQ(riskText.text.str(), "High Risk");
    run("select investRiskElement 0");
    EXPECT_EQ(g->riskiness, 7);
}

TEST_F(ConsoleSelect, PicksAStrategy) {
    attachPicker();
    EXPECT_EQ(run("select stratPickerElement 1")["option"], "RANDOM");
    // The pick is one less than the entry's number, because entry 0 stands before the first
    // strategy.
    EXPECT_EQ(g->pick, 0);
    EXPECT_EQ(current.text.str(), "RANDOM");
    EXPECT_TRUE(run("select stratPickerElement 2").contains("error"));  // only RANDOM is in the pool
}

TEST_F(ConsoleSelect, RefusesWhatAPlayerCouldNotChoose) {
    // fundsElement now leads to an object without a drop-down, so the last line below fails for
    // that reason and not for an unknown name.
    g->fundsElement = &plain;
    // In turn: past the last entry, below the first, a fraction, a word, and an element with
    // nothing to choose from.
    for (const char* line :
         {"select investRiskElement 3", "select investRiskElement -1", "select investRiskElement 1.5",
          "select investRiskElement one", "select fundsElement 0"})
        EXPECT_TRUE(run(line).contains("error")) << line;
    risk.dropdown.usable = false;
    EXPECT_NE(run("select investRiskElement 1")["error"].get<std::string>().find("not usable"),
              std::string::npos);
    // Still the starting value: none of the refused commands reached the listener.
    EXPECT_EQ(g->riskiness, 5);
}

}  // namespace

namespace {

// After a tournament the picker is given back through its drop-down alone.
TEST_F(ConsoleSelect, PickerIsChoosableAgainAfterATournament) {
    attachPicker();
    // The two flags differ on purpose: `select` must go by the drop-down's flag and pay no heed to
    // the button's.
    picker.button.usable = false;   // as a tournament leaves it
    picker.dropdown.usable = true;  // as the button pass gives it back
    EXPECT_EQ(run("select stratPickerElement 1")["option"], "RANDOM");
}

}  // namespace
