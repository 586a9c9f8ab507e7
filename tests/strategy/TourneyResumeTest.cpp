#include <gtest/gtest.h>

#include <string>

#include "format/NumberFormat.h"
#include "platform/Record.h"
#include "strategy/StrategyFixture.h"

namespace {

// A tournament interrupted by saving and loading is played again from its first round on the
// grid it was paid for.
class TourneyResume : public StrategyFixture {
  protected:
    // Saves, then builds a new game and lays the record over it as loading does: restored
    // fields copied, the refresh of the replayed reveals clearing the in-progress flag, the pool
    // rebuilt from the projects; then the resumption that follows the load.
    void saveAndLoad(int unlocked) {
        const std::string record = platform::record::write(*g);
        newGameScreen();
        GameController scratch(*engine, true);
        ASSERT_TRUE(platform::record::read(record, scratch));
        g->copyRestoredFrom(scratch);
        g->tourneyInProg = 0;
        unlock(unlocked);
        g->resumeInterruptedTourney();
    }
};

TEST_F(TourneyResume, RunningTournamentStartsAgainFromItsFirstRound) {
    unlock(3);
    g->PickStrategyDropdown(2);
    g->standardOps = 5000;
    g->newTourney();
    g->runTourney();
    frames(35, 0.1f);
    ASSERT_EQ(g->currentRound, 3);
    const double grid[] = {g->aa, g->ab, g->ba, g->bb};

    saveAndLoad(3);
    EXPECT_EQ(g->tourneyInProg, 1);
    EXPECT_EQ(g->currentRound, 0);
    EXPECT_EQ(g->rounds, 9);
    EXPECT_EQ(g->standardOps, 4000);  // paid once
    EXPECT_EQ(g->payoffGrid->valueAA, grid[0]);
    EXPECT_EQ(g->payoffGrid->valueAB, grid[1]);
    EXPECT_EQ(g->payoffGrid->valueBA, grid[2]);
    EXPECT_EQ(g->payoffGrid->valueBB, grid[3]);
    EXPECT_EQ(g->abPayoffHElement->text.str(), format::plain(grid[1]) + "," + format::plain(grid[2]));
    EXPECT_EQ(g->tourneyDisplayElement->text.str(), "Round 1");
    EXPECT_FALSE(g->btnRunTournamentElement->button.usable);

    frames(90, 0.1f);
    EXPECT_EQ(g->tourneyInProg, 0);
    EXPECT_EQ(g->resultsFlag, 1);
    EXPECT_GT(g->yomi, 0);
    EXPECT_EQ(g->pick, 1);
    double total = 0;
    for (Strat* st : strats().strats) total += st->currentScore;
    EXPECT_GE(total, 90 * 2 * 1);  // all ninety games scored again, none from before the save
}

TEST_F(TourneyResume, TournamentNotYetRunWaitsForTheRunButton) {
    g->pick = 0;
    g->newTourney();
    saveAndLoad(1);
    EXPECT_EQ(g->tourneyInProg, 1);
    EXPECT_EQ(engine->sequences().running(), 0u);
    EXPECT_TRUE(g->btnRunTournamentElement->button.usable);
    EXPECT_EQ(g->tourneyDisplayElement->text.str(), "Pick strategy, run tournament, gain yomi");
    g->runTourney();
    frames(10, 0.1f);
    EXPECT_EQ(g->resultsFlag, 1);
}

TEST_F(TourneyResume, FinishedOrNoTournamentIsLeftAlone) {
    g->pick = 0;
    g->newTourney();
    g->currentRound = g->rounds;
    g->runTourney();
    ASSERT_EQ(g->resultsFlag, 1);
    const double yomi = g->yomi;
    const std::string cell = g->abPayoffHElement->text.str();
    saveAndLoad(1);
    EXPECT_EQ(g->tourneyInProg, 0);
    EXPECT_EQ(g->resultsFlag, 1);  // restored: the automatic mode can go on
    EXPECT_EQ(g->yomi, yomi);
    EXPECT_EQ(engine->sequences().running(), 0u);
    // Its grid shows as it was played, not as four blank cells.
    EXPECT_EQ(g->abPayoffHElement->text.str(), cell);
    EXPECT_FALSE(g->hLabelaElement->text.str().find_first_not_of(' ') == std::string::npos);

    newGameScreen();  // a fresh game
    g->resumeInterruptedTourney();
    EXPECT_EQ(g->tourneyInProg, 0);
    EXPECT_EQ(g->rounds, 0);
}

// What loading takes back of strategic modelling, and what it leaves at the fresh value.
TEST_F(TourneyResume, SavedFieldsFollowTheFieldTable) {
    g->pick = 4;
    g->yomi = 777;
    g->yomiBoost = 2;
    g->tourneyCost = 16000;
    g->autoTourneyFlag = 1;
    g->autoTourneyStatus = 0;
    g->resultsTimer = 33;
    g->hMovePrev = 2;
    g->placeScore = 9;  // saved, not taken back
    g->hNumber = 2;
    g->doubleYomiHappened = true;
    const std::string record = platform::record::write(*g);
    EXPECT_NE(record.find("\"placeScore\":9"), std::string::npos);
    newGameScreen();
    GameController scratch(*engine, true);
    ASSERT_TRUE(platform::record::read(record, scratch));
    g->copyRestoredFrom(scratch);
    EXPECT_EQ(g->pick, 4);
    EXPECT_EQ(g->yomi, 777);
    EXPECT_EQ(g->yomiBoost, 2);
    EXPECT_EQ(g->tourneyCost, 16000);
    EXPECT_EQ(g->autoTourneyFlag, 1);
    EXPECT_EQ(g->autoTourneyStatus, 0);
    EXPECT_EQ(g->resultsTimer, 33);
    EXPECT_EQ(g->hMovePrev, 2);
    EXPECT_TRUE(g->doubleYomiHappened);
    EXPECT_EQ(g->placeScore, 0);
    EXPECT_EQ(g->hNumber, 0);
}

}  // namespace
