// The power balance in its three cases, the factor it gives factories and drones, the batteries
// and momentum, and the figures the panel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "EarthFixture.h"

namespace {

class Power : public EarthFixture {
  protected:
    // Supply 0.5 a step per farm, demand 2 per factory and 0.01 per drone.
    void machines(double farms, double factories, double drones = 0) {
        g->farmLevel = farms;
        g->factoryLevel = factories;
        g->harvesterLevel = drones;
    }
};

TEST_F(Power, TheBalanceInItsThreeCases) {
    struct Case {
        const char* name;
        double farms, factories, batteries, stored, powModBefore;
        double powMod, storedAfter;
    };
    const Case cases[] = {
        // Enough power: the surplus fills the batteries up to their capacity, the factor is at least 1.
        {"surplus", 10, 1, 1, 0, 0.25, 1, 3},
        {"surplus beyond the capacity is lost", 10, 1, 1, 9999, 0.25, 1, 10000},
        {"a factor above 1 stays", 10, 1, 0, 0, 1.5, 1.5, 0},
        // Short, and the batteries cover it: they pay the shortfall, the factor stays.
        {"short, covered", 2, 1, 1, 5, 0.75, 0.75, 4},
        // Short beyond the batteries: what they held is spent, the factor is what that leaves.
        {"short, partly covered", 2, 1, 1, 0.5, 1, 0.25, 0},
        // ...and never below nothing, though the rule's sum would be (supply under half the demand).
        {"short, far beyond the batteries", 1, 2, 1, 0.5, 1, 0, 0},
        // Short with empty batteries: the share of the demand the farms meet.
        {"short, no batteries", 1, 1, 0, 0, 1, 0.25, 0},
        {"no farms", 0, 1, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machines(c.farms, c.factories);
        g->batteryLevel = c.batteries;
        g->storedPower = c.stored;
        g->powMod = c.powModBefore;
        g->updatePower();
        EXPECT_DOUBLE_EQ(g->powMod, c.powMod);
        EXPECT_DOUBLE_EQ(g->storedPower, c.storedAfter);
    }
}

TEST_F(Power, MomentumGrowsTheFactorWhilePowerLastsAndAShortfallEndsIt) {
    g->momentum = 1;
    ArtifactManager::Instance().momentumMult = 2.0f;
    machines(10, 1);
    g->powMod = 1;
    g->updatePower();
    EXPECT_DOUBLE_EQ(g->powMod, 1.0002);
    // Short, but the batteries cover it: momentum goes on.
    machines(2, 1);
    g->batteryLevel = 1;
    g->storedPower = 100;
    g->updatePower();
    EXPECT_DOUBLE_EQ(g->powMod, 1.0004);
    // Short beyond them: the factor falls to the share met.
    g->storedPower = 0;
    g->updatePower();
    EXPECT_DOUBLE_EQ(g->powMod, 0.5);
}

TEST_F(Power, NoMachinesMeansFullPowerAndNoPerformanceShown) {
    g->powMod = 0;
    fast(1);
    EXPECT_EQ(g->powMod, 1);
    EXPECT_EQ(text(g->performanceElement), "0%");
    // The balance stops with the space phase; the factor keeps its last value.
    g->spaceFlag = 1;
    machines(0, 5);
    fast(1);
    EXPECT_EQ(g->powMod, 1);
}

TEST_F(Power, TheFiguresPerSecondRoundedHalvesToEven) {
    g->farmRate = 12.5;  // 0.125 a step: 12.5 a second, shown 12
    machines(1, 0, 10);  // 0.1 a step
    g->batteryLevel = 2;
    g->storedPower = 2.5;
    g->updatePower();
    EXPECT_EQ(text(g->powerProductionRateElement), "12 MW/sec");
    EXPECT_EQ(text(g->powerConsumptionRateElement), "10 MW/sec");
    EXPECT_EQ(text(g->dronePowConRateElement), "10 MW/sec");
    EXPECT_EQ(text(g->facPowConRateElement), "0 MW/sec");
    EXPECT_EQ(text(g->maxStorageElement), "3 / 20,000 MWs");
    EXPECT_EQ(text(g->performanceElement), "100%");
    g->farmRate = 50;
    machines(100, 1000);  // 50 of 2,000 a step: 2.5 %
    g->storedPower = 0;
    g->updatePower();
    EXPECT_EQ(text(g->performanceElement), "2%");
    EXPECT_EQ(text(g->facPowConRateElement), "200,000 MW/sec");
}

TEST_F(Power, RebootsGiveBackTheBillAndOnlyTheBatteriesEmptyTheStore) {
    g->unusedClips = 1e12;
    g->makeFarm(3);
    g->makeBattery(2);
    g->storedPower = 500;
    const double clips = g->unusedClips;
    const double farms = g->farmBill, batteries = g->batteryBill;
    g->farmReboot();
    EXPECT_EQ(g->storedPower, 500);
    EXPECT_EQ(g->unusedClips, clips + farms);
    EXPECT_EQ(g->farmCost, 10000000);
    EXPECT_EQ(text(g->farmLevelElement), "0");
    g->batteryReboot();
    EXPECT_EQ(g->storedPower, 0);
    EXPECT_EQ(g->unusedClips, clips + farms + batteries);
    EXPECT_EQ(g->batteryCost, 1000000);
    EXPECT_EQ(text(g->batteryCostElement), "1.00 million clips");
}

TEST_F(Power, TheBatchButtonsOfFarmsAndBatteriesWaitForTheirWholePrice) {
    for (auto [row, price] : {std::pair{g->farmUpDown, &GameController::GetCostForFarms},
                              {g->batteryUpDown, &GameController::GetCostForBatteries}}) {
        for (auto [name, n] : {std::pair{"plus10", 10}, {"plus100", 100}}) {
            SCOPED_TRACE(row->name() + " " + name);
            g->unusedClips = std::nextafter((g->*price)(n), 0.0);
            fast(1);
            EXPECT_FALSE(part(row, name)->button.usable);
            g->unusedClips = (g->*price)(n);
            fast(1);
            EXPECT_TRUE(part(row, name)->button.usable);
        }
    }
}

}  // namespace
