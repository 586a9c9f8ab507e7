// The strategy panel on the real screen objects: picker, buttons, reveal, results table.
#include <gtest/gtest.h>

#include <limits>

#include "common/GameFixture.h"
#include "strategy/Strats.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

namespace {

using StrategyScreen = GameFixture;

TEST_F(StrategyScreen, RevealReappliesThePick) {
    g->layoutManager->ShowStrategicModeling();
    EXPECT_EQ(g->pick, 7);
    EXPECT_EQ(g->currentStrategy->text.str(), "BEAT LAST");
    // The dropdown runs one ahead of the pick, because its option 0 is "Pick a Strat": pick 7
    // shows as value 8.
    EXPECT_EQ(g->stratPickerElement->dropdown.value(), 8);
    // NaN equals no number, so it can match no strategy; the reveal has to turn it into -1, the
    // value for no pick.
    g->pick = std::numeric_limits<double>::quiet_NaN();  // a damaged save
    g->layoutManager->ShowStrategicModeling();
    EXPECT_EQ(g->pick, -1);
}

TEST_F(StrategyScreen, APickOutsideThePoolIsNamedInThePickerAndTheNoteSaysWhyNoYomiComes) {
    g->layoutManager->ShowStrategicModeling();  // BEAT LAST, not in the pool of RANDOM alone
    g->objectController->DisplayAllColumns();
    engine->frame(0.01f);
    platform::ui::Object* note = g->strategyEngineElement->find("pickNoteElement");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->visible);
    EXPECT_EQ(note->text.str(),
              "BEAT LAST has not joined the tournament yet. Pick a strategy from the list to earn yomi.");
    // The caption carries the name while the pick is not among the options, and goes empty once a
    // listed strategy is picked.
    EXPECT_EQ(g->stratPickerElement->dropdown.caption, "BEAT LAST");
    // Picking RANDOM, which plays, takes the note away.
    g->stratPickerElement->dropdown.setValue(1);
    engine->frame(0.01f);
    EXPECT_FALSE(note->visible);
    EXPECT_EQ(g->stratPickerElement->dropdown.caption, "");
    // "Pick a Strat" is no pick outside the pool: the disabled run button says enough.
    g->stratPickerElement->dropdown.setValue(0);
    engine->frame(0.01f);
    EXPECT_FALSE(note->visible);
}

TEST_F(StrategyScreen, PlayersTournamentThroughTheButtons) {
    g->UpdateStrats();
    // Two options for a pool of one: "Pick a Strat" and RANDOM.
    ASSERT_EQ(g->stratPickerElement->dropdown.options.size(), 2u);
    g->stratPickerElement->dropdown.setValue(1);  // RANDOM
    EXPECT_EQ(g->pick, 0);
    g->standardOps = 1000;
    ASSERT_TRUE(g->btnNewTournamentElement->button.tap());
    EXPECT_EQ(g->tourneyInProg, 1);
    EXPECT_TRUE(g->btnRunTournamentElement->button.usable);
    ASSERT_TRUE(g->btnRunTournamentElement->button.tap());
    EXPECT_FALSE(g->stratPickerElement->dropdown.usable);
    EXPECT_FALSE(g->btnRunTournamentElement->button.tap());  // once running it is not usable
    // One strategy means one round of ten games, one second long; the eleventh frame leaves room
    // for rounding in the sum of the steps.
    for (int i = 0; i < 11; ++i) engine->frame(0.1f);
    EXPECT_EQ(g->resultsFlag, 1);
    ASSERT_FALSE(g->tourneyResultsElements.empty());
    // rfind from position 0 tests the start of the text alone, as the score after it depends on
    // the drawn grid.
    EXPECT_EQ(g->tourneyResultsElements[0]->text.str().rfind("<b>1. RANDOM: ", 0), 0u);
}

TEST_F(StrategyScreen, ResultsTableGivesWayWhileThePointerIsOnIt) {
    g->pick = 0;
    g->newTourney();
    // With the round counter already at the end, runTourney plays nothing and goes straight to the
    // results.
    g->currentRound = g->rounds;
    g->runTourney();
    platform::ui::Object* table = g->tournamentResultsTableElement;
    ASSERT_TRUE(table->visible);
    // A value other than 0, so that the reset when the pointer leaves can be seen.
    g->resultsTimer = 50;
    table->pointerEnter({});
    EXPECT_FALSE(table->visible);
    table->pointerExit({});
    EXPECT_TRUE(table->visible);
    EXPECT_EQ(g->resultsTimer, 0);
    table->pointerDown({});
    EXPECT_FALSE(table->visible);
}

TEST_F(StrategyScreen, AutoTourneyButtonSwitchesTheMode) {
    g->autoTourneyFlag = 1;
    g->layoutManager->ShowAutoTourneysButton();
    ASSERT_TRUE(g->btnAutoTourneyControl->visible);
    g->btnAutoTourneyControl->button.tap();
    EXPECT_EQ(g->autoTourneyStatus, 0);
    EXPECT_EQ(g->autoTourneyStatusElement->text.str(), "OFF");
    g->layoutManager->ShowAutoTourneysButton();  // bound afresh, not twice
    // A second handler on the button would toggle twice in this one tap and leave the status at 0.
    g->btnAutoTourneyControl->button.tap();
    EXPECT_EQ(g->autoTourneyStatus, 1);
}

}  // namespace
