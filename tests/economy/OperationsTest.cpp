/*
 * Exercises the computing side: operations filling memory, temporary operations fading, and
 * creativity gathering once memory is full. standardOps holds the fractional running amount,
 * tempOps the surplus above memory, and operations the whole number published from both at the
 * start of a step, before that step's production. The tests call single calculations many times to
 * count steps exactly, or go through FastLoop to check the conditions that switch them on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyFixture.h"

namespace {

using Operations = EconomyFixture;

// One processor adds 0.1 a step. The 10,000th step publishes 999.9 cut to 999 before adding the
// last tenth, and repeated adding leaves a rounding error, hence EXPECT_NEAR. Once the limit cuts
// the sum off, the value is exactly 1000.
TEST_F(Operations, OneProcessorFillsOneMemoryInTenThousandSteps) {
    for (int i = 0; i < 9999; ++i) g->calculateOperations();
    EXPECT_LT(g->standardOps, 1000);
    g->calculateOperations();
    EXPECT_NEAR(g->standardOps, 1000, 1e-6);
    EXPECT_EQ(g->operations, 999) << "operations lag one step behind";
    for (int i = 0; i < 5000; ++i) g->calculateOperations();
    EXPECT_EQ(g->standardOps, 1000);
    EXPECT_EQ(g->operations, 1000);
}

TEST_F(Operations, RunInTheFastStepOnlyWithComputing) {
    g->FastLoop();
    EXPECT_EQ(g->standardOps, 0);
    g->compFlag = 1;
    g->FastLoop();
    EXPECT_DOUBLE_EQ(g->standardOps, 0.1);
}

// Payment comes out of standardOps, so the published number stays at 1000 until the next step.
// That step publishes 250 first and then produces 0.1, leaving 250.1.
TEST_F(Operations, SpendingFromFullMemoryShowsNextStepAndRefills) {
    g->standardOps = 1000;
    g->calculateOperations();
    EXPECT_EQ(g->operations, 1000);
    g->standardOps -= 750;  // a project pays
    EXPECT_EQ(g->operations, 1000);
    g->calculateOperations();
    EXPECT_EQ(g->operations, 250);
    EXPECT_DOUBLE_EQ(g->standardOps, 250.1);
}

TEST_F(Operations, TemporaryOperationsFadeAfterTheDelayAndMerge) {
    g->standardOps = 1000;
    g->tempOps = 500;
    g->opFade = 0.01;
    for (int i = 0; i < 800; ++i) {
        g->calculateOperations();
        ASSERT_EQ(g->tempOps, 500) << "step " << i;
        ASSERT_EQ(g->operations, 1500);
    }
    double previous = 500;
    int steps = 0;
    // The step limit makes a fade that never ends fail the test instead of hanging it. opFade
    // grows by about 0.047 a step, so the loss adds up to roughly 0.0234 * n * n, reaching 500
    // near n = 146, between the bounds checked below.
    while (g->tempOps > 0 && steps < 1000) {
        g->calculateOperations();
        ASSERT_LE(g->tempOps, previous);
        previous = g->tempOps;
        ++steps;
    }
    EXPECT_EQ(g->tempOps, 0);
    EXPECT_GT(steps, 50);  // the fade accelerates from 0.05 per step
    EXPECT_LT(steps, 200);
    EXPECT_LE(g->standardOps, 1000);
    EXPECT_GT(g->opFade, 0.01 + 50 * (std::pow(3.0, 3.5) / 1000));
    // Once the rest fits under the limit the processors refill what the merge left.
    for (int i = 0; i < 2000; ++i) g->calculateOperations();
    EXPECT_EQ(g->operations, 1000);
}

// The geometric artifact adds 2 % of production per processor: four make 0.4, plus 4 * 0.008, so
// 0.432 a step. At 999.95 only 0.05 of the 0.4 still fits.
TEST_F(Operations, ProcessorMultiplierAndGeometricBonus) {
    artifacts().processorMult = 2;
    g->calculateOperations();
    EXPECT_DOUBLE_EQ(g->standardOps, 0.2);
    artifacts().processorMult = 1;
    artifacts().geometricProcessorArtifactEnabled = true;
    g->processors = 4;
    g->standardOps = 0;
    g->calculateOperations();
    EXPECT_DOUBLE_EQ(g->standardOps, 0.4 + 4 * (0.4 * 0.02));
    // Near the limit production is only what still fits.
    g->standardOps = 999.95;
    artifacts().geometricProcessorArtifactEnabled = false;
    g->calculateOperations();
    EXPECT_EQ(g->standardOps, 1000);
}

struct CreativityCase {
    const char* what;
    double creativitySpeed, prestigeS;
    float processorMult;
    int stepsPerPoint;
};

// A point takes 400 steps divided by the speed and the multipliers, rounded up to a whole step.
// For two processors the speed is about 1.645, so 400 / 1.645 = 243.1 becomes 244.
TEST_F(Operations, CreativityComesAtItsPace) {
    const CreativityCase cases[] = {
        {"one processor", 1, 0, 1, 400},
        {"processor multiplier 2", 1, 0, 2, 200},
        {"simulation level 2", 1, 1, 1, 364},  // 400 / 1.1 = 363.6
        {"two processors", std::log10(2.0) * std::pow(2.0, 1.1) + 1, 0, 1, 244},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g->creativity = 0;
        g->creativityCounter = 0;
        g->creativitySpeed = c.creativitySpeed;
        g->prestigeS = c.prestigeS;
        artifacts().processorMult = c.processorMult;
        // Runs one step short of the point, so the next call shows that it arrives on exactly the
        // expected step. The counter then restarts at 0, without carrying over the part of a step
        // that was rounded up.
        for (int i = 1; i < c.stepsPerPoint; ++i) g->calculateCreativity();
        EXPECT_EQ(g->creativity, 0);
        g->calculateCreativity();
        EXPECT_EQ(g->creativity, 1);
        EXPECT_EQ(g->creativityCounter, 0);
    }
}

// When a point needs less than one step, each step adds its inverse: 1 / 0.4 = 2.5, so two steps
// give 5.
TEST_F(Operations, VeryFastCreativityAddsAFractionEachStep) {
    g->creativitySpeed = 1000;  // c = 0.4: more than one point per step
    g->calculateCreativity();
    g->calculateCreativity();
    EXPECT_DOUBLE_EQ(g->creativity, 5);
    g->creativitySpeed = 0;  // no speed: never
    for (int i = 0; i < 10000; ++i) g->calculateCreativity();
    EXPECT_DOUBLE_EQ(g->creativity, 5);
}

TEST_F(Operations, CreativityRunsInTheFastStepOnlyWithFullMemory) {
    g->creativityOn = true;
    g->compFlag = 1;
    g->standardOps = 999;
    for (int i = 0; i < 5; ++i) g->FastLoop();
    EXPECT_EQ(g->creativityCounter, 0);
    // Memory is full after about ten steps of 0.1 in all, which leaves some fifteen of these for
    // the counter to move.
    for (int i = 0; i < 20; ++i) g->FastLoop();
    EXPECT_GT(g->creativityCounter, 0);
    g->creativityOn = false;
    const double counter = g->creativityCounter;
    g->FastLoop();
    EXPECT_EQ(g->creativityCounter, counter);
}

TEST_F(Operations, ArtifactCreativitySpeed) {
    g->recalcCreativity2();
    // With nothing added the bare formula would be log10(0) * 0, which is not a number, so zero
    // has to be handled apart.
    EXPECT_EQ(g->creativitySpeed2, 0);
    g->processorsArtifactAdd2 = 5;
    g->recalcCreativity2();
    EXPECT_EQ(g->creativitySpeed2, 5 + std::log10(5.0) * std::pow(5.0, 1.1));
    artifacts().geometricProcessorArtifactEnabled = true;
    g->recalcCreativity2();
    const double base = 5 + std::log10(5.0) * std::pow(5.0, 1.1);
    // The bonus counts the game's one processor along with the five added, giving 1.12 times the
    // base: about 9.105 becomes 10.198. The base itself uses the five alone.
    EXPECT_EQ(g->creativitySpeed2, base + base * 0.02 * 6);  // 6 processors in effect
}

// The second call changes nothing: the total stays at 2468 instead of 4936, and the message is
// logged once.
TEST_F(Operations, DoubleCreativityOnce) {
    auto& shown = attach(g->creativityElement);
    g->creativity = 1234;
    g->doubleCreativity();
    g->doubleCreativity();
    EXPECT_EQ(g->creativity, 2468);
    EXPECT_EQ(shown.text.str(), "2,468");
    EXPECT_EQ(countLog("Superluminous Supernova activated, creativity doubled"), 1);
}

}  // namespace
