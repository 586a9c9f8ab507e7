// Drifter battles: when they start, how big they are, their names, what the ships stand for,
// honor, and the simulation on the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SpaceFixture.h"
#include "format/NumberFormat.h"
#include "platform/Random.h"

namespace {

class Battles : public SpaceFixture {
  protected:
    // A battle of the given sides on the field, without the battle check.
    void fight(double left, double right) {
        combat->battleLEFTSHIPS = left;
        combat->battleRIGHTSHIPS = right;
        battle().battleTakingPlace = true;
        battle().battleRestart();
    }
    // Steps until the battle ends; the number of steps it took, or -1 if it did not end.
    int stepToEnd(int most) {
        for (int i = 1; i <= most; ++i) {
            combat->battleStep();
            if (!battle().battleTakingPlace) return i;
        }
        return -1;
    }
    std::vector<int> teams() const {
        std::vector<int> t;
        for (const Ship& s : combat->currentBattle.ships()) t.push_back(s.team);
        return t;
    }
};

TEST_F(Battles, TheyStartOnceThereAreMoreThanAMillionDrifters) {
    g->probeCount = 1e9;
    g->drifterCount = 1e6;  // no drift: no trust bought
    fast(500);
    EXPECT_FALSE(battle().battleTakingPlace);
    EXPECT_EQ(g->battleFlag, 0);

    g->drifterCount = 1e6 + 1;
    int steps = 0;
    while (!battle().battleTakingPlace && steps < 100) {
        fast(1);
        ++steps;
    }
    ASSERT_TRUE(battle().battleTakingPlace) << "an even chance in every step";
    EXPECT_EQ(g->battleFlag, 1);
    const auto column = names(2);
    EXPECT_NE(std::find(column.begin(), column.end(), "combatPanel"), column.end());
    EXPECT_EQ(combat->battleName, "Drifter Attack 1");
    EXPECT_EQ(combat->battleNameText->text.str(), "Drifter Attack 1");
    EXPECT_TRUE(combat->battleNameText->shown());

    // No second battle while one takes place, nor without probes.
    fast(200);
    EXPECT_EQ(combat->battleID, 1);
}

TEST_F(Battles, SizesComeFromTheSamples) {
    auto never = [] {
        ADD_FAILURE() << "no draw below 200 ships";
        return 0.0f;
    };
    EXPECT_EQ(CombatManager::playerShips(150e6, never), 150);
    EXPECT_EQ(CombatManager::playerShips(999999, never), 1);  // a side below a million gets one ship
    EXPECT_EQ(CombatManager::playerShips(1, never), 1);
    EXPECT_EQ(CombatManager::drifterShips(300e6), 200);
    EXPECT_EQ(CombatManager::drifterShips(150e6), 150);
    EXPECT_EQ(CombatManager::drifterShips(1), 1);

    struct Case {
        float chance, u;
        double ships;
    };
    for (const Case& c : {Case{0.5f, 0.9f, 200}, Case{0.7f, 0.1f, 200}, Case{0.3f, 0.5f, 88},
                          Case{0.0f, 1.0f, 175}, Case{0.3f, 0.0f, 1}}) {
        int n = 0;
        auto draws = [&] { return n++ == 0 ? c.chance : c.u; };
        EXPECT_EQ(CombatManager::playerShips(300e6, draws), c.ships) << c.chance << " " << c.u;
    }
}

TEST_F(Battles, ASetUpDrawsItsNumbersInOrder) {
    g->probeCount = 4e8;
    g->drifterCount = 2e8;
    platform::Random next = engine->random();
    const float r1 = next.value(), r2 = next.value();
    next.value();
    combat->createBattle();
    EXPECT_EQ(combat->unitSize, 2e6);
    EXPECT_EQ(combat->scaleText->text.str(), "Scale: 2 million:1");
    EXPECT_EQ(battle().clipProbes, 4e8 * double(r2));
    EXPECT_EQ(battle().drifterProbes, 2e8 * double(r1));
    EXPECT_EQ(combat->battleRIGHTSHIPS, std::min(std::ceil(2e8 * double(r1) / 1e6), 200.0));
    const double left = std::ceil(4e8 * double(r2) / 1e6);
    if (left < 200) {
        EXPECT_EQ(combat->battleLEFTSHIPS, left);
    }
    EXPECT_EQ(double(battle().ships().size()), combat->battleLEFTSHIPS + combat->battleRIGHTSHIPS);
    EXPECT_EQ(combat->numShips, double(battle().ships().size()));
    // Small numbers make a scale of 1.
    battle().endBattle();
    g->probeCount = 50;
    combat->createBattle();
    EXPECT_EQ(combat->unitSize, 1);
    EXPECT_EQ(combat->battleLEFTSHIPS, 1);
}

TEST_F(Battles, NamesAreNumberedOnceBattlesAreNamed) {
    g->probeCount = 1e9;
    g->drifterCount = 1e9;
    for (const char* name : {"Drifter Attack 1", "Drifter Attack 2", "Drifter Attack 3"}) {
        combat->createBattle();
        EXPECT_EQ(combat->battleName, name);
        battle().endBattle();
    }
    buy(projects().project121);
    combat->battleNames = {"Austerlitz"};
    combat->battleNumbers = {1};
    for (const char* name : {"Austerlitz 1", "Austerlitz 2"}) {
        combat->createBattle();
        EXPECT_EQ(combat->battleName, name);
        EXPECT_EQ(combat->battleNameText->text.str(), name);
        battle().endBattle();
    }
    EXPECT_EQ(combat->battleNumbers, DoubleList{3});
    EXPECT_EQ(combat->battleID, 5);

    // With all 105 places, a place's number grows by one each time it is drawn.
    combat->battleNames = battlePlaceNames();
    combat->battleNumbers.assign(105, 7);
    const std::string name = combat->generateBattleName();
    ASSERT_TRUE(name.ends_with(" 7")) << name;
    const std::string place = name.substr(0, name.size() - 2);
    const auto at = std::find(combat->battleNames.begin(), combat->battleNames.end(), place);
    ASSERT_NE(at, combat->battleNames.end());
    EXPECT_EQ(combat->battleNumbers[size_t(at - combat->battleNames.begin())], 8);
    EXPECT_EQ(std::count(combat->battleNumbers.begin(), combat->battleNumbers.end(), 8.0), 1);
}

TEST_F(Battles, SidesTakeTurnsADrifterFirst) {
    fight(2, 5);
    EXPECT_EQ(teams(), (std::vector<int>{1, 0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(combat->numLeftShips, 2);
    EXPECT_EQ(combat->numRightShips, 5);
    // A size that is no whole number: ships are made while a side is below it.
    fight(2.5, 0.5);
    EXPECT_EQ(teams(), (std::vector<int>{1, 0, 0, 0}));
    for (const Ship& s : battle().ships()) {
        if (s.team == 0) {
            EXPECT_LE(s.x, 62);  // the left fifth, moving right
            EXPECT_GE(s.vx, 0);
        } else {
            EXPECT_GE(s.x, 248);  // the right fifth, moving left
            EXPECT_LE(s.vx, 0);
        }
    }
}

TEST_F(Battles, NoShipEverStandsInTheLastTwoColumnsOrRows) {
    combat->drifterCombat = 0;  // nobody dies, so every ship keeps moving for the whole test
    fight(200, 200);
    for (int step = 0; step < 600; ++step) {
        combat->battleStep();
        for (int col = 0; col < 31; ++col)
            for (int row = 13; row < 15; ++row)
                ASSERT_TRUE(battle().cell(col, row).empty()) << col << "," << row;
        for (int col = 29; col < 31; ++col)
            for (int row = 0; row < 15; ++row)
                ASSERT_TRUE(battle().cell(col, row).empty()) << col << "," << row;
        for (const Ship& s : battle().ships()) {
            ASSERT_LE(s.gx, 28);
            ASSERT_LE(s.gy, 12);
            ASSERT_GE(s.x, 12);
            ASSERT_LE(s.x, 294);
            ASSERT_GE(s.y, 0);
            ASSERT_LE(s.y, 150);
            ASSERT_LE(std::abs(s.vx), 0.5f);
        }
    }
    size_t inCells = 0;
    for (int col = 0; col < 29; ++col)
        for (int row = 0; row < 13; ++row) inCells += battle().cell(col, row).size();
    EXPECT_EQ(inCells, 400u);
}

TEST_F(Battles, WithoutCombatPointsOnlyTheClocksEndABattle) {
    g->probeCount = g->drifterCount = 1e9;
    // Nobody can die: the master clock ends it after 8,000 steps.
    combat->drifterCombat = 0;
    fight(50, 50);
    EXPECT_EQ(stepToEnd(9000), 8000);
    EXPECT_EQ(g->drifterCount, 1e9);
    // One side at 4 ships or fewer: 2,000 steps later.
    fight(10, 1);
    EXPECT_EQ(stepToEnd(9000), 2001);
    EXPECT_EQ(combat->battleClock, 0);
    EXPECT_EQ(combat->masterBattleClock, 0);

    // Drifters that fight back: still no drifter dies, and the clocks end it in time.
    combat->drifterCombat = 1.75;
    fight(20, 20);
    EXPECT_GT(stepToEnd(8000), 0);
    EXPECT_EQ(combat->driftersKilled, 0);
    EXPECT_EQ(g->drifterCount, 1e9);
    EXPECT_EQ(g->honor, 0);
}

TEST_F(Battles, EveryShipLostStandsForItsShareOfRealProbes) {
    g->drifterCount = 1500;
    g->probeCount = 2500;
    combat->unitSize = 1000;
    combat->shipLost(1);
    combat->shipLost(1);  // only 500 drifters were left for this ship
    EXPECT_EQ(g->drifterCount, 0);
    EXPECT_EQ(combat->driftersKilled, 1500);
    EXPECT_EQ(combat->unitSize, 500);
    EXPECT_EQ(g->driftersKilledElement->text.str(), "1.50 thousand");
    combat->unitSize = 1000;
    for (int i = 0; i < 3; ++i) combat->shipLost(0);
    EXPECT_EQ(g->probeCount, 0);
    EXPECT_EQ(g->probesLostCombat, 2500);
    EXPECT_EQ(g->combatBodyCountElement->text.str(), "2.50 thousand)");
}

TEST_F(Battles, RestartAndEndTakeTheSurvivorsAwayUncounted) {
    g->probeCount = g->drifterCount = 1e12;
    combat->unitSize = 1;
    g->probeCombat = 5;
    fight(100, 100);
    int step = 0;
    while (combat->driftersKilled == 0 && step++ < 2000) combat->battleStep();
    ASSERT_GT(combat->driftersKilled, 0) << "the fight has begun";
    const double probes = g->probeCount, drifters = g->drifterCount;
    ASSERT_FALSE(battle().explosions().empty());
    fight(100, 100);
    EXPECT_EQ(g->probeCount, probes);
    EXPECT_EQ(g->drifterCount, drifters);
    EXPECT_TRUE(battle().explosions().empty());
    battle().endBattle();
    EXPECT_EQ(g->probeCount, probes);
    EXPECT_EQ(g->drifterCount, drifters);
    EXPECT_TRUE(battle().ships().empty());
    EXPECT_TRUE(battle().explosions().empty());
}

TEST_F(Battles, HonorForVictoriesInARowAndForADefeat) {
    g->probeCount = g->drifterCount = 1e9;
    auto outcome = [&](double leftAlive, double rightAlive) {
        combat->battleLEFTSHIPS = 25;
        combat->battleRIGHTSHIPS = 30;
        combat->battleName = "Ulm 4";
        battle().battleTakingPlace = true;
        combat->numLeftShips = leftAlive;
        combat->numRightShips = rightAlive;
        // The outcome is booked once and shown for 100 steps; then the battle ends.
        for (int i = 0; i < 100; ++i) battle().checkForBattleEnd();
        EXPECT_FALSE(battle().battleTakingPlace);
    };
    // Before the battles have names they decide nothing.
    outcome(5, 0);
    EXPECT_EQ(g->honor, 0);

    buy(projects().project121);
    buy(projects().project134);
    combat->victoryText->visible = true;
    combat->numLeftShips = 5;
    combat->numRightShips = 0;
    battle().battleTakingPlace = true;
    battle().checkForBattleEnd();
    EXPECT_EQ(combat->victoryText->text.str(), "VICTORY");
    EXPECT_EQ(combat->honorReportText->text.str(), "Honor: +40");
    EXPECT_TRUE(combat->victoryText->visible);
    for (int i = 1; i < 100; ++i) battle().checkForBattleEnd();
    EXPECT_EQ(g->honor, 40);
    EXPECT_FALSE(combat->victoryText->visible);
    EXPECT_FALSE(battle().battleTakingPlace);

    outcome(5, 0);
    EXPECT_EQ(g->honor, 90);  // 30 + a bonus of 20 for the second in a row
    EXPECT_EQ(combat->honorReward, 50);
    outcome(0, 7);
    EXPECT_EQ(g->honor, 65);
    EXPECT_EQ(combat->honorReportText->text.str(), "Honor: -25");
    EXPECT_EQ(combat->victoryText->text.str(), "DEFEAT");
    EXPECT_EQ(combat->bonusHonor, 0);
    EXPECT_EQ(g->threnodyTitle, "Ulm 4");
    outcome(0, 0);  // both sides out at once: a defeat
    EXPECT_EQ(g->honor, 40);
    outcome(3, 0);
    EXPECT_EQ(g->honor, 80);
    EXPECT_EQ(g->honorDisplayElement->text.str(), "Honor: 80");
}

TEST_F(Battles, OneSimulationStepAFrameAfterMoreThan16Milliseconds) {
    g->initialized = false;  // only the battle runs
    combat->drifterCombat = 0;
    fight(10, 10);
    engine->frame(0.01f);
    EXPECT_EQ(combat->masterBattleClock, 0);
    engine->frame(0.01f);
    EXPECT_EQ(combat->masterBattleClock, 1);
    engine->frame(0.25f);
    EXPECT_EQ(combat->masterBattleClock, 2);
    engine->frame(0.016f);
    EXPECT_EQ(combat->masterBattleClock, 2);
}

}  // namespace
