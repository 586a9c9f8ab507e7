/*
 * Pins down the field values a game holds right after the fixture has loaded its scene, and how
 * further controllers behave beside the registered one. Each test gets its own engine and
 * controller from the fixture, so fields changed in one do not reach the next. A second controller
 * is either added to the engine and started by it, or built directly with `true` and driven by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/GameFixture.h"
#include "core/InitialValues.h"

namespace {

using GameState = GameFixture;

TEST_F(GameState, FreshGameValues) {
    EXPECT_EQ(g->clips, 0);
    EXPECT_EQ(g->funds, 0);
    EXPECT_EQ(g->margin, 0.25);
    EXPECT_EQ(g->wire, 1000);
    EXPECT_EQ(g->wireCost, 20);
    EXPECT_EQ(g->demand, 5);
    EXPECT_EQ(g->trust, 2);
    EXPECT_EQ(g->processors, 1);
    EXPECT_EQ(g->memory, 1);
    EXPECT_EQ(g->humanFlag, 1);
    EXPECT_EQ(g->pick, 10);
    EXPECT_TRUE(g->soundOn);
    EXPECT_EQ(g->threnodyTitle, "Durenstein 1");
    EXPECT_EQ(g->worldObjectScaleOverride, 2.0f);
    EXPECT_TRUE(g->initialized);
    EXPECT_EQ(g->vertUpdate, 2);
}

TEST_F(GameState, FreshDataOverridesInitialisers) {
    // The controller's own initial value for the swarm's price is 10000; a fresh game makes it 5000.
    EXPECT_EQ(GameController(*engine, true).synchCost, 10000);
    EXPECT_EQ(g->synchCost, 5000);
    EXPECT_EQ(g->foundMatter, g->availableMatter);
    EXPECT_EQ(g->availableMatter, 6e27);
    EXPECT_EQ(g->totalMatter, 3e55);
    EXPECT_EQ(g->probeTrustCost, 500);
    EXPECT_EQ(g->resetFlag, 2);
    EXPECT_TRUE(g->incomeTracker.empty());
    EXPECT_TRUE(g->stocks.empty());
}

TEST_F(GameState, ProbeTrustPriceFollowsSinglePrecisionRule) {
    // The price takes this trust plus one as its base, hence the 4 below. It is set first because
    // the next call works out the price from it.
    g->probeTrust = 3;
    g->initialValues->InitializeFreshData();
    // floor(500 * 4^1.4700000286102295) = floor(3837.36...)
    EXPECT_EQ(g->probeTrustCost, 3837);
}

TEST_F(GameState, OnlyOneLiveControllerRegisters) {
    auto& second = engine->add<GameController>();
    engine->startPending();
    EXPECT_EQ(GameController::game(), g);
    EXPECT_FALSE(second.enabled);
    EXPECT_FALSE(second.initialized);
}

TEST_F(GameState, InertCopyTakesNoPart) {
    GameController copy(*engine, true);
    copy.start();
    // A live controller would run about a hundred fast steps in a frame this long, so zero ticks
    // shows the copy ignored it.
    copy.update(1.0f);
    EXPECT_EQ(GameController::game(), g);
    EXPECT_FALSE(copy.initialized);
    EXPECT_EQ(copy.ticks, 0);
    EXPECT_EQ(copy.vertUpdate, 0);
}

TEST_F(GameState, CopyRestoredTakesOnlyRestoredFields) {
    GameController saved(*engine, true);
    saved.clips = 77;             // restored
    saved.income = 55;            // saved, not restored
    saved.timer = 0.5f;           // not saved
    saved.probeSpeed = 1.25f;     // restored, single precision
    saved.alreadyDismantled = 3;  // saved, not restored
    saved.stocks.push_back(Stock{"1", "AB", 10, 5, 50, 0, 0});
    g->copyRestoredFrom(saved);
    EXPECT_EQ(g->clips, 77);
    EXPECT_EQ(g->income, 0);
    EXPECT_EQ(g->timer, 0.0f);
    EXPECT_EQ(g->probeSpeed, 1.25f);
    EXPECT_EQ(g->alreadyDismantled, 0);
    // Stops the test here if the list was not copied, before the next line indexes it.
    ASSERT_EQ(g->stocks.size(), 1u);
    EXPECT_EQ(g->stocks[0].symbol, "AB");
}

}  // namespace
