// What probes do by themselves: exploration, hazards, spawning, replication and drift.
#include <gtest/gtest.h>

#include <cmath>

#include "SpaceFixture.h"

namespace {

using Exploration = SpaceFixture;

// Each step finds 1.75e18 g times probes, speed and exploration, here 1.75e18 × 24 = 4.2e19 g. The
// same amount is added to found and to available matter. The text shows a rate per second and not
// per step: a hundred steps make 4.2e21 g, the 4.20 sextillion expected.
TEST_F(Exploration, ProbesFindMatterBySpeedTimesExploration) {
    g->probeCount = 2;
    g->probeSpeed = 3;
    g->probeNav = 4;
    const double found = g->foundMatter, available = g->availableMatter;
    g->exploreUniverse();
    EXPECT_EQ(g->foundMatter, found + 1.75e18 * 2 * 3 * 4);
    EXPECT_EQ(g->availableMatter, available + 1.75e18 * 2 * 3 * 4);
    EXPECT_EQ(g->mdpsElement->text.str(), "(4.20 sextillion g per sec)");

    // The artifacts' bonuses add to both values.
    g->probeSpeed = 0;
    // The factors multiply, so a speed of zero finds nothing, however many points exploration has.
    g->exploreUniverse();
    EXPECT_EQ(g->mdpsElement->text.str(), "(0 g per sec)");
    // A bonus is added to its value before the product is taken. With both values at 0 and both
    // bonuses at 1 the product is 2 × 1 × 1, where a multiplying bonus would leave it at zero.
    ArtifactManager::Instance().probeSpeedMult = 1;
    g->probeNav = 0;
    ArtifactManager::Instance().probeExplorationMult = 1;
    const double before = g->foundMatter;
    g->exploreUniverse();
    EXPECT_EQ(g->foundMatter, before + 1.75e18 * 2);

    // Never more than is left, and then the whole universe reads explored.
    g->probeCount = 1e40;
    // The find is cut to the matter left, so found matter lands exactly on the total and can be
    // compared with EXPECT_EQ. The next call has nothing left to find, and its rate falls to 0.
    g->exploreUniverse();
    EXPECT_EQ(g->foundMatter, g->totalMatter);
    EXPECT_EQ(g->colonizedDisplayElement->text.str(), "100.000000000000% of universe explored");
    g->exploreUniverse();
    EXPECT_EQ(g->mdpsElement->text.str(), "(0 g per sec)");
}

TEST_F(Exploration, AFreshSpaceGameHasExploredAlmostNothing) {
    EXPECT_EQ(g->colonizedDisplayElement->text.str(), "0.000000000000% of universe explored");
}

// A lone probe loses 0.01 of itself a step, or half of that with the project. The loss gathers in
// partialProbeHaz and the count stays whole until the sum reaches 1, at step 100 or 200. The carry
// then goes back to exactly 0, which also lets the second round of the loop start without a
// remainder.
TEST_F(Exploration, ALoneProbeIsLostToHazardsAfterOneSecond) {
    for (const bool hull : {false, true}) {
        SCOPED_TRACE(hull ? "with the hull project" : "without it");
        projects().project129->flag = hull ? 1 : 0;
        g->probeCount = 1;
        g->probesLostHaz = 0;
        const int steps = hull ? 200 : 100;
        for (int i = 1; i < steps; ++i) g->encounterHazards();
        EXPECT_EQ(g->probeCount, 1);
        g->encounterHazards();
        EXPECT_EQ(g->probeCount, 0);
        EXPECT_EQ(g->probesLostHaz, 1);
        EXPECT_EQ(g->partialProbeHaz, 0);
        EXPECT_EQ(g->probesLostHazardsDisplayElement->text.str(), "1)");
    }
}

// A loss of one probe or more skips the carry: 1% of 1e6 takes 10,000 in a single call.
TEST_F(Exploration, LargeHazardLossesAreTakenAtOnce) {
    g->probeCount = 1e6;
    g->encounterHazards();
    EXPECT_DOUBLE_EQ(g->probesLostHaz, 10000);
    EXPECT_DOUBLE_EQ(g->probeCount, 990000);
    // Remediation divides the losses by 3 × points^1.6 + 1.
    g->probeCount = 1e6;
    // Two points divide by about 10.09, so about 991 probes are lost instead of 10,000 and 999,009
    // remain.
    g->probesLostHaz = 0;
    g->probeHaz = 2;
    g->encounterHazards();
    EXPECT_DOUBLE_EQ(g->probesLostHaz, 1e6 * 0.01 / (3 * std::pow(2.0, 1.6) + 1));
    EXPECT_EQ(g->probesTotalDisplayElement->text.str(), "999.01 thousand");
}

// One row of the harvester table: the clips at the start, then the level and the clips expected
// after a single spawn.
struct SpawnCase {
    const char* what;
    double clips;
    double level;  // factories, harvesters or probes made
    double clipsLeft;
};

TEST_F(Exploration, SpawningIsCappedByTheClipsThereAre) {
    g->probeCount = 1e6;
    // Harvesters: a demand of 2.5 drones.
    g->probeHarv = 1.25;
    // The demand is 1e6 × 1.25 × 2e-6 = 2.5 drones at 2e6 clips each. 1e7 clips pay for all of it,
    // fraction included. 3e6 would pay for 1.5, which is rounded down to 1 and leaves 1e6. 1.5e6
    // would pay for 0.75, so nothing is built or spent.
    const SpawnCase harvesters[] = {
        {"enough for all", 1e7, 2.5, 5e6},
        {"whole drones only when short", 3e6, 1, 1e6},
        {"none for less than one", 1.5e6, 0, 1.5e6},
    };
    for (const SpawnCase& c : harvesters) {
        SCOPED_TRACE(c.what);
        g->harvesterLevel = 0;
        g->unusedClips = c.clips;
        g->spawnHarvesters();
        EXPECT_EQ(g->harvesterLevel, c.level);
        EXPECT_EQ(g->unusedClips, c.clipsLeft);
    }
    // Factories and probes take the affordable fraction.
    g->probeFac = 1;
    // Half a factory takes all 5e7 clips; unlike drones, the affordable part is not rounded down.
    g->unusedClips = 5e7;
    g->spawnFactories();
    EXPECT_EQ(g->factoryLevel, 0.5);
    EXPECT_EQ(g->unusedClips, 0);
    g->probeRep = 1;  // 50 probes a step
    g->unusedClips = g->probeCost * 2.5;
    g->spawnProbes();
    EXPECT_EQ(g->probeDescendents, 2.5);
    EXPECT_EQ(g->probeCount, 1e6 + 2.5);
    EXPECT_EQ(g->unusedClips, 0);
}

TEST_F(Exploration, ANegativeBalanceBuildsNothing) {
    // Rounding can leave the clips a little below zero; that must never buy a negative amount.
    g->probeCount = 1e6;
    g->probeFac = g->probeHarv = g->probeWire = g->probeRep = 1;
    // With all four production values raised, each spawn has a demand and meets the negative
    // balance. The balance must come out unchanged after 100 steps, since even a tiny negative
    // purchase would add up.
    g->unusedClips = -1e-6;
    for (int i = 0; i < 100; ++i) g->spaceStep();
    EXPECT_EQ(g->factoryLevel, 0);
    EXPECT_EQ(g->harvesterLevel, 0);
    EXPECT_EQ(g->wireDroneLevel, 0);
    EXPECT_EQ(g->probeDescendents, 0);
    EXPECT_EQ(g->unusedClips, -1e-6);
    EXPECT_TRUE(std::isfinite(g->probeCount));
}

TEST_F(Exploration, SlowReplicationCarriesItsFractions) {
    g->probeCount = 1;
    g->probeRep = 1;
    g->unusedClips = 1e30;
    g->spawnProbes();
    // The fraction is born and also carried, until the carried part makes a whole probe.
    EXPECT_DOUBLE_EQ(g->probeCount, 1.00005);
    EXPECT_DOUBLE_EQ(g->partialProbeSpawn, 0.00005);
    // 0.99999 + 0.00005 passes 1, so this step adds one whole probe in place of the fraction:
    // 1.00005 becomes 2.00005. The carry restarts at 0 and the excess is dropped.
    g->partialProbeSpawn = 0.99999;
    g->spawnProbes();
    EXPECT_EQ(g->partialProbeSpawn, 0);
    EXPECT_DOUBLE_EQ(g->probeCount, 2.00005);
    // With fewer clips than a probe costs, the affordable fraction is still born.
    g->unusedClips = g->probeCost / 4;
    // A million probes ask for 50 new ones, but the clips pay for only a quarter of one.
    g->probeCount = 1e6;
    g->spawnProbes();
    EXPECT_DOUBLE_EQ(g->probeCount, 1e6 + 0.25);
}

// Drift moves probes over to the drifters, so the same number leaves one count and enters the
// other. With trust 10 the share is 1e-6 × 10^1.2, about 15,849 of 1e9 probes.
TEST_F(Exploration, DriftGrowsWithTrustAndStopsOnceRejected) {
    g->probeCount = 1e9;
    g->probeTrust = 10;
    g->drift();
    const double lost = 1e9 * 1e-6 * std::pow(10.0, 1.2);
    EXPECT_DOUBLE_EQ(g->drifterCount, lost);
    EXPECT_DOUBLE_EQ(g->probesLostDrift, lost);
    EXPECT_DOUBLE_EQ(g->probeCount, 1e9 - lost);
    EXPECT_EQ(g->drifterCountElement->text.str(), "15.85 thousand");
    EXPECT_EQ(g->probesLostDriftDisplayElement->text.str(), "15.85 thousand)");
    buy(projects().project148);
    g->drift();
    EXPECT_DOUBLE_EQ(g->drifterCount, lost);
}

TEST_F(Exploration, TheFastStepRunsTheSpaceStepsOnlyInSpace) {
    g->spaceFlag = 0;
    g->probeCount = 1e6;
    g->probeSpeed = 1;
    g->probeNav = 1;
    const double found = g->foundMatter;
    fast(1);
    EXPECT_GT(g->foundMatter, found);  // exploration needs probes, not the space phase
    EXPECT_EQ(g->probesLostHaz, 0);
    g->spaceFlag = 1;
    // In space a count below zero is set back to 0 within the step; the hazards then take their
    // losses once there are probes again.
    g->probeCount = -3;
    fast(1);
    EXPECT_EQ(g->probeCount, 0);
    g->probeCount = 1e6;
    fast(1);
    EXPECT_GT(g->probesLostHaz, 0);
}

// These values change in every step, for instance by about 2,000 harvesters, so a text left over
// from an earlier step of the batch would not match the final value.
TEST_F(Exploration, ABatchOfStepsLeavesTheTextsOfItsLastStep) {
    g->probeCount = 1e9;
    g->probeTrust = 5;
    g->probeSpeed = 1;
    g->probeNav = 1;
    g->probeRep = 2;
    g->probeHarv = 1;
    g->unusedClips = 1e30;
    auto text = [](platform::ui::Object* e) { return e->text.str(); };
    // Each text shows what its value is after the batch.
    g->runFastSteps(5);
    EXPECT_EQ(text(g->probesTotalDisplayElement), g->numberCruncher(g->probeCount, 2));
    EXPECT_EQ(text(g->drifterCountElement), g->numberCruncher(g->drifterCount, 2));
    EXPECT_EQ(text(g->probesBornDisplayElement), g->numberCruncher(g->probeDescendents, 2));
    EXPECT_EQ(text(g->harvesterLevelDisplayElement), g->formatWithCommas(g->harvesterLevel, 0));
}

}  // namespace
