/*
 * Drives tournaments through the controller and checks pairings, scores, ranking, yomi awards and
 * the texts on the panel. newTourney takes the cost, draws a grid and clears the scores;
 * runTourney then starts the current round or, once currentRound has reached rounds, settles the
 * results. Tests either let the frames play the timed games, ten to a round and one second a
 * round, or set currentRound to rounds and have scores written by hand ranked at once. Such
 * scores, like a grid given to setGrid, must be put in after newTourney, which would replace them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/Scenes.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "strategy/StrategyFixture.h"

namespace {

using Tournament = StrategyFixture;
using Pairing = std::pair<int, int>;

// Plays round after round by hand (no timed games) and notes each pairing.
std::vector<Pairing> pairingsOf(GameController* g) {
    std::vector<Pairing> seen;
    g->newTourney();
    for (int r = 0; r < int(g->rounds); ++r) {
        // The round is set by hand because no frame runs here, so nothing else moves it on.
        g->currentRound = r;
        g->runTourney();
        seen.emplace_back(g->hNumber, g->vNumber);
    }
    return seen;
}

TEST_F(Tournament, PairingOrders) {
    // A pool of n plays n * n rounds, each strategy meeting itself as well: 1, 4 and 9 pairings
    // for the three pools here.
    EXPECT_EQ(pairingsOf(g), (std::vector<Pairing>{{0, 0}}));
    unlock(2);
    EXPECT_EQ(pairingsOf(g), (std::vector<Pairing>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    unlock(3);
    // With three strategies the order is not a plain nested loop: (0, 1) comes twice and (0, 2)
    // not at all.
    EXPECT_EQ(pairingsOf(g),
              (std::vector<Pairing>{{0, 0}, {0, 1}, {0, 1}, {1, 2}, {1, 0}, {1, 1}, {2, 2}, {2, 0}, {2, 1}}));
    // The last pairing, (2, 1), is still in place: index 2 is B100 on the horizontal side, index 1
    // is A100. The display counts from one, so currentRound 8 reads "Round 9".
    EXPECT_EQ(g->hStrat, strats().stratB100);
    EXPECT_EQ(g->vStrat, strats().stratA100);
    EXPECT_EQ(g->horizStratElement->text.str(), "B100");
    EXPECT_EQ(g->vertStratElement->text.str(), "A100");
    EXPECT_EQ(g->tourneyDisplayElement->text.str(), "Round 9");
}

TEST_F(Tournament, NewTournamentPaysAndDrawsAGrid) {
    unlock(3);
    g->standardOps = 5000;
    g->pick = 1;
    // Set as if earlier results were still on show, so that newTourney is seen to clear the flag
    // and hide the table.
    g->resultsFlag = 1;
    g->tourneyResultsElements[0]->text.set("old");
    g->newTourney();
    EXPECT_EQ(g->standardOps, 4000);
    EXPECT_EQ(g->tourneyInProg, 1);
    EXPECT_EQ(g->rounds, 9);
    EXPECT_EQ(g->currentRound, 0);
    EXPECT_EQ(g->resultsFlag, 0);
    EXPECT_FALSE(g->tournamentResultsTableElement->visible);
    EXPECT_TRUE(g->btnRunTournamentElement->button.usable);
    const PayoffGrid& grid = *g->payoffGrid;
    for (double v : {grid.valueAA, grid.valueAB, grid.valueBA, grid.valueBB}) {
        EXPECT_EQ(v, std::floor(v));
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 10);
    }
    EXPECT_EQ(g->ab, grid.valueAB);
    EXPECT_EQ(g->ba, grid.valueBA);
    // A cell shows the horizontal player's payoff first, then the vertical one's. Off the diagonal
    // they come from different grid values: with ab 5 and ba 9 the AB cell reads "5,9" and the BA
    // cell "9,5".
    auto pair = [](double a, double b) { return format::plain(a) + "," + format::plain(b); };
    EXPECT_EQ(g->aaPayoffHElement->text.str(), pair(grid.valueAA, grid.valueAA));
    EXPECT_EQ(g->abPayoffHElement->text.str(), pair(grid.valueAB, grid.valueBA));
    EXPECT_EQ(g->baPayoffHElement->text.str(), pair(grid.valueBA, grid.valueAB));
    EXPECT_EQ(g->bbPayoffHElement->text.str(), pair(grid.valueBB, grid.valueBB));
    const std::string a = g->hLabelaElement->text.str();
    bool known = false;
    // Both labels must come from the same index of the two name lists; a first name from one pair
    // with a second from another fails.
    for (size_t i = 0; i < g->choiceANames.size(); ++i)
        known |= g->choiceANames[i] == a && g->choiceBNames[i] == g->hLabelbElement->text.str();
    EXPECT_TRUE(known) << a;
    EXPECT_EQ(g->vLabelaElement->text.str(), a);
    EXPECT_EQ(g->vLabelbElement->text.str(), g->hLabelbElement->text.str());
    // A single space before the games, whereas the end of a tournament leaves the text empty.
    EXPECT_EQ(g->horizStratElement->text.str(), " ");
    EXPECT_EQ(g->tourneyDisplayElement->text.str(), "Pick strategy, run tournament, gain yomi");
}

TEST_F(Tournament, GridValuesSpanOneToTen) {
    // Eleven slots, so that the value 10 is a valid index. Two hundred grids give 800 values,
    // enough that an even draw would practically never miss one of the ten.
    bool seen[11] = {};
    for (int i = 0; i < 200; ++i) {
        g->newTourney();
        for (double v : {g->aa, g->ab, g->ba, g->bb}) seen[int(v)] = true;
    }
    for (int v = 1; v <= 10; ++v) EXPECT_TRUE(seen[v]) << v;
}

TEST_F(Tournament, ScoresOfAFullTournamentOfTwo) {
    // A100 and B100: 20 AA + 20 AB against 20 BA + 20 BB, counting both seats of the self games.
    strats().strats = {strats().stratA100, strats().stratB100};
    // The pool is written directly, which leaves RANDOM out and makes the scores exact. Four
    // rounds of ten games follow: each strategy gets 20 payoffs from its own round, where it holds
    // both seats, and 20 from the two rounds against the other.
    strats().stratB100->active = 1;
    g->pick = 1;  // A100: the pick counts in the full set
    g->newTourney();
    // The four values differ, so a payoff credited to the wrong cell or player would change the
    // totals.
    setGrid(3, 1, 7, 2);
    g->runTourney();
    EXPECT_FALSE(g->stratPickerElement->button.usable);
    EXPECT_FALSE(g->btnNewTournamentElement->button.usable);
    EXPECT_FALSE(g->btnRunTournamentElement->button.usable);
    frames(40, 0.1f);
    EXPECT_EQ(g->tourneyInProg, 0);
    EXPECT_EQ(score("A100"), 20 * 3 + 20 * 1);
    EXPECT_EQ(score("B100"), 20 * 7 + 20 * 2);
    EXPECT_EQ(g->high, 180);
    // The winner is a position in the pool, where B100 is 1, while the pick of 1 means A100 in the
    // full set.
    EXPECT_EQ(g->winnerPtr, 1);
    // The second and third scores; with two strategies there is no third, which leaves 0.
    EXPECT_EQ(g->placeScore, 80);
    EXPECT_EQ(g->showScore, 0);
    // A100 beat nobody: its score once.
    EXPECT_EQ(g->yomi, 80);
    EXPECT_EQ(countLog("A100 scored 80 and beat 0 strats. Yomi increased by 80"), 1);
    EXPECT_EQ(rowText(0), "1. B100: 180");
    EXPECT_EQ(rowText(1), "<b>2. A100: 80</b>");
    EXPECT_EQ(rowText(2), "");
    EXPECT_EQ(g->resultsFlag, 1);
    EXPECT_TRUE(g->tournamentResultsTableElement->visible);
    EXPECT_EQ(g->horizStratElement->text.str(), "");
    EXPECT_EQ(g->tourneyDisplayElement->text.str(), "TOURNAMENT RESULTS (tap for grid)");
    EXPECT_EQ(g->yomiDisplayElement->text.str(), "80");
    EXPECT_EQ(g->newTourneyCostElement->text.str(), "1,000 ops");
}

TEST_F(Tournament, PlayedCellTurnsGreyThenWhite) {
    // B100 plays B in both seats, so BB is the one cell that can turn grey.
    strats().strats = {strats().stratB100};
    g->pick = 0;
    g->newTourney();
    g->runTourney();
    engine->frame(0.02f);  // the first game is played
    EXPECT_EQ(g->rCounter, 1);
    EXPECT_EQ(g->payoffCellBBElement->image.color, (platform::ui::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(g->payoffCellAAElement->image.color, (platform::ui::Color{1, 1, 1, 1}));
    engine->frame(0.04f);  // 0.06 s: the cells are white again, the next game not yet played
    EXPECT_EQ(g->payoffCellBBElement->image.color, (platform::ui::Color{1, 1, 1, 1}));
    EXPECT_EQ(g->rCounter, 1);
    // 0.11 s in total: the games are 0.1 s apart, so the second is now due.
    engine->frame(0.05f);
    EXPECT_EQ(g->rCounter, 2);
}

TEST_F(Tournament, StrategiesAgainstThemselvesShareOneRecord) {
    // Moves are 1 for A and 2 for B. The two seats start from different moves, so the total shows
    // which of them was read.
    struct Case {
        Strat* strat;
        double hPrev, vPrev;
        // Ten games with two payoffs each, all going to the one strategy. BEAT LAST from A: five
        // games of B against B give 5 * 2 * 3, five of A against A give 5 * 2 * 1, together 40.
        double expected;
    };
    // Grid: against A, B pays more (ba 9 > aa 1); against B, A pays more (ab 5 > bb 3).
    // Both seats read the horizontal player's last move: TIT FOR TAT starting from a B stays on B,
    // BEAT LAST alternates B, A, B, ... from a horizontal A. Had the horizontal seat read the
    // vertical move, both would start the other way.
    const Case cases[] = {
        {strats().stratTitfortat, 2, 1, 20 * 3},
        {strats().stratTitfortat, 1, 2, 20 * 1},
        {strats().stratBeatlast, 1, 2, 5 * 2 * 3 + 5 * 2 * 1},
    };
    for (const Case& c : cases) {
        strats().strats = {c.strat};
        c.strat->active = 1;
        g->pick = -1;
        g->newTourney();
        setGrid(1, 5, 9, 3);
        g->hMove = c.hPrev;  // become the previous moves when the first game starts
        g->vMove = c.vPrev;
        g->runTourney();
        frames(12, 0.1f);
        EXPECT_EQ(g->tourneyInProg, 0) << c.strat->name;
        EXPECT_EQ(c.strat->currentScore, c.expected) << c.strat->name;
        // One record can hold one seat, and the vertical one, 2, is what remains; its opponent is
        // the horizontal player, hence the shared view of that player's last move.
        EXPECT_EQ(c.strat->currentPos, 2);
    }
}

TEST_F(Tournament, PoolOfOnePlaysRandomAgainstItself) {
    g->pick = 0;
    g->newTourney();
    // Equal payoffs make RANDOM's moves irrelevant: ten games, two seats and 4 points always give
    // 80.
    setGrid(4, 4, 4, 4);
    g->runTourney();
    frames(11, 0.1f);
    EXPECT_EQ(g->rounds, 1);
    EXPECT_EQ(score("RANDOM"), 10 * 2 * 4);
    EXPECT_EQ(g->yomi, 80);
    EXPECT_EQ(countLog("RANDOM scored 80 and beat 0 strats. Yomi increased by 80"), 1);
}

TEST_F(Tournament, ThreeStrategiesThroughTheFramesInNineSeconds) {
    unlock(3);
    // This call takes the dropdown's value, one above the pick, so 2 picks index 1.
    g->PickStrategyDropdown(2);  // A100
    g->standardOps = 3000;
    // The cost equals the operations at hand, so paying it once must leave exactly 0.
    g->tourneyCost = 3000;
    g->newTourney();
    g->runTourney();
    frames(89, 0.1f);
    EXPECT_EQ(g->tourneyInProg, 1);
    EXPECT_EQ(g->currentRound, 8);
    EXPECT_EQ(g->rCounter, 10);  // the last game is played; its round ends at 9 s
    engine->frame(0.1f);         // 9 s
    EXPECT_EQ(g->tourneyInProg, 0);
    EXPECT_EQ(g->currentRound, 9);
    EXPECT_EQ(g->resultsFlag, 1);
    EXPECT_EQ(g->standardOps, 0);
    // Ninety games: every game hands out two payoffs.
    double total = 0;
    for (Strat* st : strats().strats) total += st->currentScore;
    EXPECT_GT(total, 0);
    // One result for each strategy in the pool, so row 3 is the first one left empty.
    EXPECT_EQ(g->results.size(), 3u);
    EXPECT_EQ(g->tourneyResultsElements[3]->text.str(), "");
    EXPECT_GT(g->yomi, 0);
    // The chain of timed games must end with the tournament, or it would go on playing in later
    // frames.
    EXPECT_EQ(engine->sequences().running(), 0u);
}

TEST_F(Tournament, AtSixtyFramesASecondARoundEndsOnTheFrameAfterItsSecond) {
    unlock(3);
    g->pick = 0;
    g->newTourney();
    g->runTourney();
    int n = 0;
    // The cap turns a tournament that never ends into a failed bound below instead of a hang.
    while (g->tourneyInProg == 1 && n < 2000) {
        engine->frame(1.0f / 60.0f);
        ++n;
    }
    // Never early; at most one frame late per round.
    EXPECT_GE(n, 9 * 60);
    EXPECT_LE(n, 9 * 61);
}

// high, place and show are the three highest distinct scores, 0 where there are fewer. winner is
// the pool position of the first strategy with the high score. award is the picked score times the
// number of strategies it beat, or the score once if it beat none: 10 beats 8 and 5 and earns 20,
// while 5 at the bottom earns 5.
struct RankCase {
    std::vector<double> scores;  // pool order: RANDOM, A100, B100, GREEDY
    int pick;
    double high, place, show;
    int winner;
    double award, bonus;
    // Null where no bonus message is due.
    const char* message;
};

TEST_F(Tournament, RankingTiesAndPodium) {
    unlock(4);
    strats().podiumBonusesBought = [] { return true; };
    const RankCase cases[] = {
        // tied for first: both first; second place is the next lower score
        {{10, 10, 8, 5},
         1,
         10,
         8,
         5,
         0,
         10 * 2,
         50000,
         "Selected strategy won the tournament (or tied for first). +50,000 yomi"},
        {{10, 10, 8, 5},
         2,
         10,
         8,
         5,
         0,
         8 * 1,
         30000,
         "Selected strategy finished in (or tied for) second place. +30,000 yomi"},
        {{10, 10, 8, 5},
         3,
         10,
         8,
         5,
         0,
         5 * 1,
         20000,
         "Selected strategy finished in (or tied for) third place. +20,000 yomi"},
        {{3, 9, 9, 1},
         3,
         9,
         3,
         1,
         1,
         1,
         20000,
         "Selected strategy finished in (or tied for) third place. +20,000 yomi"},
        {{1, 2, 3, 4}, 0, 4, 3, 2, 3, 1, 0, nullptr},  // fourth: no bonus
        {{7, 7, 7, 7},
         2,
         7,
         0,
         0,
         0,
         7,
         50000,
         "Selected strategy won the tournament (or tied for first). +50,000 yomi"},
    };
    for (const RankCase& c : cases) {
        // Several cases produce the same message, so the log has to start empty for a count of
        // exactly 1.
        logLines.clear();
        g->newTourney();
        for (size_t i = 0; i < c.scores.size(); ++i) strats().strats[i]->currentScore = c.scores[i];
        // yomi adds up over tournaments; from 0 it shows this case's award and bonus alone.
        g->yomi = 0;
        g->pick = c.pick;
        g->currentRound = g->rounds;
        g->runTourney();
        EXPECT_EQ(g->high, c.high);
        EXPECT_EQ(g->placeScore, c.place);
        EXPECT_EQ(g->showScore, c.show);
        EXPECT_EQ(g->winnerPtr, c.winner);
        EXPECT_EQ(g->yomi, c.award + c.bonus) << c.pick;
        if (c.message) {
            EXPECT_EQ(countLog(c.message), 1);
        }
        EXPECT_EQ(g->tourneyDisplayElement->text.str(), "TOURNAMENT RESULTS (tap to see payoff grid)");
    }
    // Results keep the pool's order among equal scores.
    EXPECT_EQ(rowText(0), "1. RANDOM: 7");
    EXPECT_EQ(rowText(2), "<b>3. B100: 7</b>");
    EXPECT_EQ(rowText(4), "");
}

TEST_F(Tournament, AwardMessageCountsBeatenStrategies) {
    unlock(4);
    g->newTourney();
    const double scores[] = {10, 10, 8, 5};
    for (size_t i = 0; i < 4; ++i) strats().strats[i]->currentScore = scores[i];
    g->pick = 1;
    g->yomiBoost = 2;
    g->currentRound = g->rounds;
    g->runTourney();
    // Boost 2, two strategies beaten, score 10. The tie with RANDOM does not count as a win.
    EXPECT_EQ(g->yomi, 2 * 2 * 10);
    EXPECT_EQ(countLog("A100 scored 10 and beat 2 strats. Yomi increased by 40"), 1);
    g->newTourney();
    // newTourney has cleared the scores, so the other three stand at 0 and all are beaten.
    strats().strats[2]->currentScore = 1250;
    g->pick = 2;
    g->currentRound = g->rounds;
    g->milestoneFlag = 15;  // the end of the game: no more messages
    g->runTourney();
    // The award is still paid on top of the earlier 40; the milestone silences the message alone.
    EXPECT_EQ(g->yomi, 40 + 3 * 2 * 1250);
    EXPECT_EQ(countLog("B100 scored 1,250 and beat 3 strats. Yomi increased by 7,500"), 0);
    g->milestoneFlag = 0;
    g->newTourney();
    strats().strats[0]->currentScore = 1250;
    strats().strats[1]->currentScore = 3;
    strats().strats[2]->currentScore = 5000;
    // RANDOM's 1,250 beats just A100's 3, which gives 1 * 2 * 1250 and the singular "strat" in the
    // message.
    strats().strats[3]->currentScore = 5000;
    g->pick = 0;
    g->currentRound = g->rounds;
    g->runTourney();
    EXPECT_EQ(countLog("RANDOM scored 1,250 and beat 1 strat. Yomi increased by 2,500"), 1);
}

TEST_F(Tournament, ArtifactMultipliesTheAwardNotTheBonus) {
    ArtifactManager::Instance().yomiMult = 1.5f;
    strats().podiumBonusesBought = [] { return true; };
    g->pick = 0;
    g->newTourney();
    strats().strats[0]->currentScore = 100;
    g->currentRound = g->rounds;
    g->runTourney();
    // The manager is a shared instance that outlives this test, so the factor must go back to 1
    // for the tests that follow.
    ArtifactManager::Instance().yomiMult = 1.0f;
    // The score of 100 beat nobody and counts once, times 1.5; the 50,000 for first place is added
    // unmultiplied.
    EXPECT_EQ(g->yomi, 150 + 50000);
}

TEST_F(Tournament, PickOutsideThePoolGivesNothing) {
    unlock(3);
    // With three strategies in the pool, 3 is the first index past its end, -1 means no pick, and
    // 1.5 must not be cut down to A100's 1.
    for (double pick : {10.0, -1.0, 5.0, 3.0, 1.5}) {
        logLines.clear();
        g->pick = pick;
        g->yomi = 0;
        g->newTourney();
        // A score that would pay 50 or more if a bad pick fell back to index 0.
        strats().strats[0]->currentScore = 50;
        g->currentRound = g->rounds;
        // Changed after the new tournament was paid for, to show that the end of a tournament
        // refreshes the cost label even when it shows no results.
        g->tourneyCost = 2000;
        g->runTourney();
        EXPECT_EQ(g->yomi, 0) << pick;
        EXPECT_EQ(g->resultsFlag, 0);
        EXPECT_EQ(g->tourneyInProg, 0);
        EXPECT_FALSE(g->tournamentResultsTableElement->visible);
        EXPECT_EQ(rowText(0), "");
        EXPECT_EQ(g->newTourneyCostElement->text.str(), "2,000 ops");
        EXPECT_TRUE(logLines.empty());
    }
}

TEST_F(Tournament, ResultsTableGivesWayToTheGrid) {
    g->revealGrid();  // no results on show: nothing happens
    EXPECT_TRUE(g->tournamentResultsTableElement->visible);
    g->pick = 0;
    g->newTourney();
    g->currentRound = g->rounds;
    g->runTourney();
    ASSERT_EQ(g->resultsFlag, 1);
    g->resultsTimer = 120;
    g->revealGrid();
    EXPECT_FALSE(g->tournamentResultsTableElement->visible);
    // Showing the grid leaves the timer as it was, while returning to the results sets it to 0, so
    // the wait for an automatic tournament begins again.
    EXPECT_EQ(g->resultsTimer, 120);
    g->revealResults();
    EXPECT_TRUE(g->tournamentResultsTableElement->visible);
    EXPECT_EQ(g->resultsTimer, 0);
}

TEST_F(Tournament, AutomaticModeStartsTheNextTournamentAfterThreeSeconds) {
    g->pick = 0;
    g->newTourney();
    g->currentRound = g->rounds;
    g->runTourney();
    g->autoTourneyFlag = 1;
    // Both are needed: the check whether a tournament can be afforded looks at operations, the
    // payment comes out of standardOps.
    g->operations = 1000;
    g->standardOps = 1000;
    // One call short of the 300 that make three seconds, at a hundredth of a second each.
    for (int i = 0; i < 299; ++i) g->checkAutoTourney();
    EXPECT_EQ(g->resultsFlag, 1);
    g->checkAutoTourney();
    EXPECT_EQ(g->resultsFlag, 0);
    EXPECT_EQ(g->tourneyInProg, 1);
    EXPECT_EQ(g->resultsTimer, 0);
    EXPECT_EQ(g->standardOps, 0);
    EXPECT_EQ(g->pick, 0);
    // No run button is tapped here: the automatic start has run the new tournament as well as paid
    // for it.
    frames(11, 0.1f);
    EXPECT_EQ(g->resultsFlag, 1);
    // Switched off, or short of operations: the timer runs on but nothing starts.
    g->toggleAutoTourney();
    EXPECT_EQ(g->autoTourneyStatusElement->text.str(), "OFF");
    // 400 calls, well past the 300 that would start a tournament if the mode were on.
    for (int i = 0; i < 400; ++i) g->checkAutoTourney();
    EXPECT_EQ(g->resultsFlag, 1);
    g->toggleAutoTourney();
    EXPECT_EQ(g->autoTourneyStatusElement->text.str(), "ON");
    // One below the cost of 1,000.
    g->operations = 999;
    const double timerBefore = g->resultsTimer;  // the frames' fast steps ran the button pass too
    for (int i = 0; i < 400; ++i) g->checkAutoTourney();
    EXPECT_EQ(g->resultsFlag, 1);
    EXPECT_EQ(g->resultsTimer, timerBefore + 400);
}

TEST_F(Tournament, CostAndYomiDisplays) {
    g->UpdateTourneyCostDisplay(1000);
    g->UpdateTourneyCostDisplay(1000);
    // The argument is added to the cost, not set as the cost: 1,000 at the start and twice 1,000
    // more.
    EXPECT_EQ(g->tourneyCost, 3000);
    EXPECT_EQ(g->newTourneyCostElement->text.str(), "3,000 ops");
    g->yomi = 12345.6;
    g->UpdateYomiDisplay();
    // The display rounds, but the stored value keeps its fraction, as the doubling below shows.
    EXPECT_EQ(g->yomiDisplayElement->text.str(), "12,346");
    g->doubleYomi();
    g->doubleYomi();
    // Doubled once, despite two calls: doubleYomiHappened blocks the second.
    EXPECT_DOUBLE_EQ(g->yomi, 24691.2);
    EXPECT_TRUE(g->doubleYomiHappened);
}

TEST_F(Tournament, NewTournamentOverARunningOneStopsItsGames) {
    unlock(2);
    g->pick = 1;
    g->newTourney();
    g->runTourney();
    // 1.5 s puts the four-round tournament in the middle of its second round, with a game still to
    // come.
    frames(15, 0.1f);
    ASSERT_EQ(g->currentRound, 1);
    g->tourneyInProg = 0;  // as a refresh of the screen leaves it
    g->newTourney();
    EXPECT_EQ(engine->sequences().running(), 0u);
    const double games = g->rCounter;
    // Two seconds would be enough for surviving games to raise the counter, the round and the
    // scores.
    frames(20, 0.1f);
    EXPECT_EQ(g->currentRound, 0);
    EXPECT_EQ(g->rCounter, games);  // no game is played until the run button
    EXPECT_EQ(score("A100"), 0);
    g->runTourney();
    // Four full rounds from the start, so the stopped tournament has left nothing behind that
    // shortens or blocks this one.
    frames(40, 0.1f);
    EXPECT_EQ(g->resultsFlag, 1);
}

TEST_F(Tournament, LeavingTheGameScreenStopsTheGames) {
    g->newTourney();
    g->runTourney();
    engine->frame(0.1f);
    // Without games running beforehand, the zero after the load would prove nothing.
    ASSERT_GT(engine->sequences().running(), 0u);
    engine->loadSceneNow(kGameScene);
    // The count is asked of the engine, which outlasts the screen; g belonged to the screen just
    // left and must not be used here.
    EXPECT_EQ(engine->sequences().running(), 0u);
}

}  // namespace
