/*
 * Checks the strategies' rules and the picker that chooses among them. The strategies take no
 * arguments: they read the payoff grid and the previous moves from the game and their seat from
 * their own currentPos, so the tests write those values and then call pickMove. A move is a
 * number, 1 for A and 2 for B. The picker's first entry is a heading, so entry n stands for pick n
 * - 1, and a pick of -1 means that nothing is chosen.
 */
#include <gtest/gtest.h>

#include "core/Operations.h"
#include "strategy/StrategyFixture.h"

namespace {

using Strategies = StrategyFixture;

// Two lists are involved: allStrats holds the full set in a fixed order, while strats is the pool
// in play, which begins with RANDOM alone.
TEST_F(Strategies, FreshGameHasTheFullSetAndRandomAlone) {
    const char* names[] = {"RANDOM",   "A100",    "B100",        "GREEDY",
                           "GENEROUS", "MINIMAX", "TIT FOR TAT", "BEAT LAST"};
    ASSERT_EQ(strats().allStrats.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const Strat* st = strats().allStrats[i];
        EXPECT_EQ(st->name, names[i]);
        EXPECT_EQ(st->active, i == 0 ? 1 : 0);
        EXPECT_EQ(st->currentScore, 0);
        EXPECT_EQ(st->currentPos, 1);
    }
    // Compares addresses: the named pointers must lead to the very objects in the list, or a value
    // set through one would not be seen through the other.
    EXPECT_EQ(strats().stratBeatlast, strats().allStrats[7]);
    EXPECT_EQ(strats().stratTitfortat, strats().allStrats[6]);
    ASSERT_EQ(strats().strats.size(), 1u);
    EXPECT_EQ(strats().strats[0], strats().stratRandom);
}

TEST_F(Strategies, PoolFollowsTheBoughtProjectsInOrder) {
    g->UpdateStrats();  // no catalogue yet: nothing but RANDOM
    EXPECT_EQ(g->stratPickerElement->dropdown.options, (std::vector<std::string>{"Pick a Strat", "RANDOM"}));
    // The count includes RANDOM, so three means RANDOM, A100 and B100.
    unlock(3);
    unlock(3);  // again: no duplicates
    ASSERT_EQ(strats().strats.size(), 3u);
    EXPECT_EQ(strats().strats[1]->name, "A100");
    EXPECT_EQ(strats().strats[2]->name, "B100");
    EXPECT_EQ(strats().stratB100->active, 1);
    EXPECT_EQ(g->stratPickerElement->dropdown.options,
              (std::vector<std::string>{"Pick a Strat", "RANDOM", "A100", "B100"}));
}

// One payoff grid with its expected results. The field f is the number of the biggest cell,
// counted 1 to 4 in the order aa, ab, ba, bb.
struct BiggestCase {
    double aa, ab, ba, bb;
    int f;
    double greedy, generous, minimax;
};

// All three rules follow from the biggest cell. GREEDY plays its first letter, GENEROUS its
// second, and MINIMAX the opposite of the second. With 1, 9, 3, 4 the biggest is ab, so they play
// A, B and A. On a tie the earlier cell wins.
TEST_F(Strategies, PayoffRules) {
    const BiggestCase cases[] = {
        {5, 5, 5, 5, 1, 1, 1, 2},  // all equal: the first cell
        {1, 9, 3, 4, 2, 1, 2, 1}, {1, 2, 9, 4, 3, 2, 1, 2},
        {1, 2, 3, 9, 4, 2, 2, 1}, {2, 9, 9, 1, 2, 1, 2, 1},  // tie between ab and ba goes to ab
        {9, 1, 9, 1, 1, 1, 1, 2},
    };
    for (const auto& c : cases) {
        g->aa = c.aa;
        g->ab = c.ab;
        g->ba = c.ba;
        g->bb = c.bb;
        EXPECT_EQ(g->findBiggestPayoff(), c.f) << c.aa << c.ab << c.ba << c.bb;
        EXPECT_EQ(strats().stratGreedy->pickMove(), c.greedy);
        EXPECT_EQ(strats().stratGenerous->pickMove(), c.generous);
        EXPECT_EQ(strats().stratMinimax->pickMove(), c.minimax);
        EXPECT_EQ(strats().stratA100->pickMove(), 1);
        EXPECT_EQ(strats().stratB100->pickMove(), 2);
    }
}

// Seat 1 reads the vertical player's last move and seat 2 the horizontal one's. BEAT LAST then
// compares the two payoffs against that move: aa with ba after A, ab with bb after B. TIT FOR TAT
// returns the stored number unchanged, which is why a 3 comes back as 3 in the last row.
TEST_F(Strategies, BeatLastAndTitForTatReadTheOtherSeat) {
    struct Case {
        double pos, hPrev, vPrev, aa, ab, ba, bb;
        double beatLast, titForTat;
    };
    const Case cases[] = {
        {1, 2, 1, 3, 1, 7, 2, 2, 1},  // other (vertical) played A: aa 3 < ba 7 gives B
        {1, 1, 1, 8, 1, 7, 2, 1, 1},  // aa beats ba: A
        {1, 1, 2, 8, 5, 7, 2, 1, 2},  // other played B: ab 5 > bb 2 gives A
        {1, 1, 2, 8, 2, 7, 2, 2, 2},  // equal payoffs give B
        {2, 1, 2, 3, 1, 7, 2, 2, 1},  // vertical seat reads the horizontal move (A)
        {2, 3, 1, 1, 5, 1, 2, 1, 3},  // any other value counts as B
    };
    for (const auto& c : cases) {
        g->hMovePrev = c.hPrev;
        g->vMovePrev = c.vPrev;
        g->aa = c.aa;
        g->ab = c.ab;
        g->ba = c.ba;
        g->bb = c.bb;
        // Each strategy keeps its own seat, so both are set; whatBeatsLast takes the seat as an
        // argument and must agree with BEAT LAST.
        strats().stratBeatlast->currentPos = c.pos;
        strats().stratTitfortat->currentPos = c.pos;
        EXPECT_EQ(strats().stratBeatlast->pickMove(), c.beatLast)
            << c.pos << " " << c.hPrev << " " << c.vPrev;
        EXPECT_EQ(strats().stratTitfortat->pickMove(), c.titForTat);
        EXPECT_EQ(g->whatBeatsLast(c.pos), c.beatLast);
    }
}

// Of 4000 even tosses about 2000 are A, with a standard deviation near 32. The bounds lie 150
// away, more than four deviations, so chance alone will hardly ever fail the test.
TEST_F(Strategies, RandomIsAnEvenCoin) {
    int a = 0;
    for (int i = 0; i < 4000; ++i) {
        const double move = strats().stratRandom->pickMove();
        ASSERT_TRUE(move == 1 || move == 2);
        a += move == 1;
    }
    EXPECT_GT(a, 1850);
    EXPECT_LT(a, 2150);
}

TEST_F(Strategies, PickerNamesThePickAndGuardsTheRunButton) {
    unlock(8);
    auto& dropdown = g->stratPickerElement->dropdown;
    // Counts the dropdown's notifications. Picking from code also sets the list's entry, and if
    // that notified the listeners, a bound picker would call itself again.
    int heard = 0;
    dropdown.addListener([&](int) { ++heard; });
    auto& run = g->btnRunTournamentElement->button;

    g->PickStrategyDropdown(0);
    EXPECT_EQ(g->pick, -1);
    EXPECT_EQ(g->currentStrategy->text.str(), "Pick a Strat");
    EXPECT_FALSE(run.usable);

    g->PickStrategyDropdown(3);  // no tournament set up: the run button stays off
    EXPECT_EQ(g->pick, 2);
    EXPECT_EQ(g->currentStrategy->text.str(), "B100");
    EXPECT_FALSE(run.usable);

    // The run button needs both a tournament set up and a strategy picked; going back to the
    // heading turns it off again.
    g->tourneyInProg = 1;
    g->PickStrategyDropdown(5);
    EXPECT_EQ(g->pick, 4);
    EXPECT_TRUE(run.usable);
    EXPECT_EQ(dropdown.value(), 5);

    g->PickStrategyDropdown(0);
    EXPECT_FALSE(run.usable);
    EXPECT_EQ(heard, 0);  // the list is set without firing again
}

// The fresh value 10 asks for entry 11, past the end, and is pulled back to entry 8, the last of
// the full set, although only RANDOM is in the pool. Below the range, the result is the heading.
TEST_F(Strategies, FirstRevealTurnsNothingPickedIntoBeatLast) {
    ASSERT_EQ(g->pick, 10);
    g->PickStrategyDropdown(int(g->pick) + 1);
    EXPECT_EQ(g->pick, 7);
    EXPECT_EQ(g->currentStrategy->text.str(), "BEAT LAST");
    EXPECT_EQ(g->stratPickerElement->dropdown.value(), 8);
    g->PickStrategyDropdown(-50);
    EXPECT_EQ(g->pick, -1);
}

TEST_F(Strategies, BoundPickerTakesThePlayersChoice) {
    unlock(3);
    // Connects the dropdown to the game. From here setValue acts as the player's choice, and entry
    // 2 gives pick 1.
    g->BindStrategyControls();
    g->stratPickerElement->dropdown.setValue(2);  // "A100"
    EXPECT_EQ(g->pick, 1);
    EXPECT_EQ(g->currentStrategy->text.str(), "A100");
    EXPECT_EQ(g->stratPickerElement->dropdown.value(), 2);
}

TEST_F(Strategies, OperationsAreCallableByName) {
    const auto& ops = gameOperations();
    for (const char* name :
         {"InitializeStrats", "UpdateStrats", "findBiggestPayoff", "whatBeatsLast", "PickStrategyDropdown",
          "newTourney", "runTourney", "toggleAutoTourney", "UpdateTourneyCostDisplay", "UpdateYomiDisplay",
          "doubleYomi", "revealGrid", "revealResults"})
        EXPECT_TRUE(ops.count(name)) << name;
    OpArg far;
    far.number = -1e300;  // out of any range: taken as nothing picked, never as a wrapped integer
    // Converting a double this large to int is undefined in C++, so the range has to be limited
    // before the conversion.
    ops.at("PickStrategyDropdown").run(*g, {far});
    EXPECT_EQ(g->pick, -1);
}

}  // namespace
