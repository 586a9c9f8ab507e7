// The Earth's machines as the player buys them: the price curves, batches that buy what the clips
// allow, reboots that give back every clip, the factories' price factors and the upgrade texts.
#include <gtest/gtest.h>

#include <cmath>

#include "EarthFixture.h"
#include "common/Artifacts.h"
#include "format/NumberFormat.h"

namespace {

using platform::ui::Object;

class Machines : public EarthFixture {};

// One kind bought one unit at a time at a price that follows its count.
struct Curve {
    const char* name;
    void (*buy)(GameController&, int);
    double (*batch)(const GameController&, int);
    void (*reboot)(GameController&);
    double GameController::*level;
    double GameController::*cost;
    double GameController::*bill;
    double first, second, tenth;  // the prices of the first, second and tenth unit
};
using G = GameController;
const Curve kCurves[] = {
    {"harvester drones", [](G& g, int n) { g.makeHarvester(n); },
     [](const G& g, int n) { return g.GetCostForHarvesterDrones(n); }, [](G& g) { g.harvesterReboot(); },
     &G::harvesterLevel, &G::harvesterCost, &G::harvesterBill, 1000000, 4756828.46, 177827941.0},
    {"wire drones", [](G& g, int n) { g.makeWireDrone(n); },
     [](const G& g, int n) { return g.GetCostForWireDrones(n); }, [](G& g) { g.wireDroneReboot(); },
     &G::wireDroneLevel, &G::wireDroneCost, &G::wireDroneBill, 1000000, 4756828.46, 177827941.0},
    {"solar farms", [](G& g, int n) { g.makeFarm(n); },
     [](const G& g, int n) { return g.GetCostForFarms(n); }, [](G& g) { g.farmReboot(); }, &G::farmLevel,
     &G::farmCost, &G::farmBill, 10000000, 686852349.0, std::pow(10.0, 2.78) * 1e8},
    {"batteries", [](G& g, int n) { g.makeBattery(n); },
     [](const G& g, int n) { return g.GetCostForBatteries(n); }, [](G& g) { g.batteryReboot(); },
     &G::batteryLevel, &G::batteryCost, &G::batteryBill, 1000000, 58158900.0, std::pow(10.0, 2.54) * 1e7},
};

TEST_F(Machines, PricesFollowTheCountAndRebootsGiveEveryClipBack) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(g->*c.cost, c.first);
        // A batch costs the next prices in turn.
        const double ten = c.batch(*g, 10);
        double sum = c.first;
        for (int k = 2; k <= 10; ++k) sum += k == 2 ? c.second : k == 10 ? c.tenth : 0;
        EXPECT_EQ(c.batch(*g, 0), 0);
        EXPECT_EQ(c.batch(*g, -3), 0);
        EXPECT_EQ(c.batch(*g, 1), c.first);
        EXPECT_NEAR(c.batch(*g, 2), c.first + c.second, 1);
        EXPECT_GT(ten, sum);

        // The ten are paid one by one, so what is left is nothing but the rounding of the payments.
        g->unusedClips = ten * (1 + 1e-12);
        c.buy(*g, 10);
        EXPECT_EQ(g->*c.level, 10);
        EXPECT_NEAR(g->unusedClips, 0, ten * 1e-11);
        EXPECT_EQ(g->*c.bill, ten);  // summed in the batch price's order
        const double left = g->unusedClips, bill = g->*c.bill;

        c.reboot(*g);
        EXPECT_EQ(g->*c.level, 0);
        EXPECT_EQ(g->*c.bill, 0);
        EXPECT_EQ(g->unusedClips, left + bill);
        EXPECT_EQ(g->*c.cost, c.first);
    }
}

TEST_F(Machines, DronePricesOfTheFirstSecondAndTenth) {
    g->unusedClips = 1e12;
    std::vector<double> paid;
    for (int k = 1; k <= 10; ++k) {
        const double before = g->unusedClips;
        g->makeHarvester(1);
        paid.push_back(before - g->unusedClips);
    }
    EXPECT_EQ(paid[0], 1000000);
    EXPECT_EQ(std::round(paid[1]), 4756828);
    EXPECT_EQ(std::round(paid[9]), 177827941);
}

TEST_F(Machines, ABatchBuysWhatTheClipsPayForAndItsButtonWaitsForAllOfIt) {
    // Enough for three of ten harvesters: the +10 button is greyed, a call buys three.
    g->unusedClips = g->GetCostForHarvesterDrones(3);
    fast(1);
    EXPECT_FALSE(part(g->harvesterDivElement, "plus10")->button.usable);
    EXPECT_TRUE(part(g->harvesterDivElement, "produce")->button.usable);
    g->makeHarvester(10);
    EXPECT_EQ(g->harvesterLevel, 3);
    EXPECT_NEAR(g->unusedClips, 0, 1e-6);
    EXPECT_EQ(text(g->harvesterLevelDisplayElement), "3");
    EXPECT_EQ(text(g->harvesterCostDisplayElement), format::numberCruncher(g->harvesterCost, 2) + " clips");

    // The kept batch prices follow the count: after the purchase they are the next ten's.
    fast(1);
    EXPECT_EQ(g->p10h, g->GetCostForHarvesterDrones(10));
    EXPECT_EQ(g->p100h, g->GetCostForHarvesterDrones(100));
    EXPECT_EQ(g->p1000h, g->GetCostForHarvesterDrones(1000));
    g->unusedClips = g->p10h;
    fast(1);
    EXPECT_TRUE(part(g->harvesterDivElement, "plus10")->button.usable);
    EXPECT_FALSE(part(g->harvesterDivElement, "plus100")->button.usable);
    // A price changed from outside (the space phase moves counts) is followed too.
    g->harvesterLevel = 40;
    fast(1);
    EXPECT_EQ(g->p10h, g->GetCostForHarvesterDrones(10));
}

TEST_F(Machines, TheTapsOfTheRowsBuyAsTheirButtonsSay) {
    g->unusedClips = 1e30;
    fast(1);
    struct Tap {
        Object* button;
        double GameController::*level;
        double count;
    };
    const Tap taps[] = {
        {part(g->harvesterDivElement, "produce"), &GameController::harvesterLevel, 1},
        {part(g->harvesterDivElement, "plus10"), &GameController::harvesterLevel, 11},
        {part(g->harvesterDivElement, "plus100"), &GameController::harvesterLevel, 111},
        {part(g->harvesterDivElement, "plus1k"), &GameController::harvesterLevel, 1111},
        {part(g->wireDroneDivElement, "plus1k"), &GameController::wireDroneLevel, 1000},
        {part(g->btnMakeFarmElement, "Button"), &GameController::farmLevel, 1},
        {part(g->farmUpDown, "plus100"), &GameController::farmLevel, 101},
        {part(g->batteryUpDown, "plus10"), &GameController::batteryLevel, 10},
        {g->btnMakeFactoryElement, &GameController::factoryLevel, 1},
    };
    for (const Tap& t : taps) {
        ASSERT_NE(t.button, nullptr);
        t.button->button.tap();
        EXPECT_EQ(g->*t.level, t.count) << t.button->name();
        fast(1);  // the buttons follow the new prices
    }
    part(g->harvesterDivElement, "disassemble")->button.tap();
    EXPECT_EQ(g->harvesterLevel, 0);
    EXPECT_EQ(text(g->harvesterLevelDisplayElement), "0");
    EXPECT_EQ(text(g->harvesterCostDisplayElement), "1.00 million clips");
}

TEST_F(Machines, FactoryPricesGrowByAFactorThatFallsWithTheCount) {
    g->unusedClips = 1e30;
    g->makeFactory();
    EXPECT_EQ(g->factoryCost, 1e9);
    g->makeFactory();
    EXPECT_EQ(g->factoryCost, 9e9);
    EXPECT_EQ(g->factoryBill, 1e8 + 1e9);
    EXPECT_EQ(text(g->factoryLevelDisplayElement), "2");
    EXPECT_EQ(text(g->factoryCostDisplayElement), "9.00 billion clips");
    // The factor of the n-th factory, as the count reaches n; a count between the ranges keeps the price.
    struct Step {
        double before, factor;
    };
    const Step steps[] = {{2, 8},     {6, 4},     {7, 2},     {11, 2},   {12, 1.5},  {18, 1.5}, {19, 1.25},
                          {37, 1.25}, {38, 1.15}, {77, 1.15}, {78, 1.1}, {500, 1.1}, {6.5, 1},  {11.5, 1}};
    for (const Step& s : steps) {
        g->factoryLevel = s.before;
        g->factoryCost = 1000;
        g->makeFactory();
        EXPECT_DOUBLE_EQ(g->factoryCost, 1000 * s.factor) << "factory " << s.before + 1;
    }
    const double bill = g->factoryBill, clips = g->unusedClips;
    g->factoryReboot();
    EXPECT_EQ(g->unusedClips, clips + bill);
    EXPECT_EQ(g->factoryLevel, 0);
    EXPECT_EQ(g->factoryCost, 1e8);
    EXPECT_EQ(text(g->factoryLevelDisplayElement), "0");
}

TEST_F(Machines, FactoriesMakeClipsWithPowerAndGrowWithTheirSquareWhenBoosted) {
    g->wire = 1e30;
    g->factoryLevel = 3;
    g->powMod = 0;  // no farms: no power
    g->farmLevel = 0;
    const double before = g->clips;
    fast(1);
    EXPECT_EQ(g->clips, before);
    EXPECT_EQ(g->powMod, 0);

    g->farmLevel = 100;  // more than enough power
    fast(1);
    const double plain = g->clips - before;
    EXPECT_EQ(plain, 3 * 1e9);
    g->factoryBoost = 1000;
    const double boosted = g->clips;
    fast(1);
    EXPECT_EQ(g->clips - boosted, 1000 * 3 * 3 * 1e9);
}

// Artifacts as the factories meet them: the fifty-first factory's bonus in their output, and the
// foreman's, which makes each factory bought on Earth count as a processor (and none in space).
TEST_F(Machines, FactoryArtifactsReachTheFactories) {
    g->wire = 1e30;
    g->factoryLevel = 3;
    g->farmLevel = 100;
    giveArtifacts({6});
    double before = g->clips;
    fast(1);
    EXPECT_EQ(g->clips - before, 51 * 3 * 1e9);

    giveArtifacts({40});
    g->unusedClips = 1e30;
    g->makeFactory();
    EXPECT_EQ(g->processorsArtifactAdd2, 4);
    EXPECT_EQ(text(g->processorsElement), format::formatWithCommas(g->processors + 4, 0));
    g->spaceFlag = 1;
    g->makeFactory();
    EXPECT_EQ(g->processorsArtifactAdd2, 0);
}

TEST_F(Machines, UpgradeThresholdsFollowTheMostEverOwned) {
    struct Case {
        double factories, drones;
        const char* factoryText;
        const char* droneText;
    };
    const Case cases[] = {
        {0, 0, "10 Factories", "500 Drones"},
        {9, 499, "10 Factories", "500 Drones"},
        {10, 500, "20 Factories", "5,000 Drones"},
        {49, 49999, "50 Factories", "50,000 Drones"},
        {50, 50000, "-", "-"},
    };
    for (const Case& c : cases) {
        g->factoryLevel = c.factories;
        g->harvesterLevel = c.drones;
        g->updateUpgrades();
        EXPECT_EQ(text(g->nextFactoryUpgradeElement), c.factoryText);
        EXPECT_EQ(text(g->nextDroneUpgradeElement), c.droneText);
    }
    // Taking the machines apart leaves the thresholds where the most ever owned put them.
    g->unusedClips = 0;
    g->factoryReboot();
    g->harvesterReboot();
    g->updateUpgrades();
    EXPECT_EQ(text(g->nextFactoryUpgradeElement), "-");
}

}  // namespace
