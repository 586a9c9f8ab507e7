#include <gtest/gtest.h>

#include <cmath>

#include "common/GameFixture.h"

namespace {

using Scheduler = GameFixture;

TEST_F(Scheduler, FrameOfOneStepLengthRunsNothingFromZero) {
    g->update(0.01f);
    EXPECT_EQ(g->ticks, 0);  // 0.01f is not greater than 0.01f
    EXPECT_EQ(g->timer, 0.01f);
    g->update(0.01f);
    EXPECT_EQ(g->ticks, 1);
}

TEST_F(Scheduler, QuarterSecondFrameRunsOneSlowStep) {
    g->update(0.25f);
    EXPECT_GE(g->ticks, 24);
    EXPECT_LE(g->ticks, 25);
    // One slow step ran; the remaining 0.15 s of slow time waits for later frames.
    EXPECT_NEAR(g->slowTimer, 0.15f, 1e-6f);
    EXPECT_EQ(g->secTimer, 1.0f);
    EXPECT_EQ(g->saveTimer, 1.0f);
    g->update(0.0f);  // carried slow time runs one more slow step, fast time is spent
    EXPECT_EQ(g->saveTimer, 2.0f);
}

TEST_F(Scheduler, FastStepsFollowSinglePrecisionTimer) {
    // Sixty frames of a sixtieth of a second: fast steps match what float timers allow.
    float timer = 0;
    int expected = 0;
    for (int frame = 0; frame < 60; ++frame) {
        timer += 1.0f / 60.0f;
        while (timer > 0.01f) {
            ++expected;
            timer -= 0.01f;
        }
    }
    for (int frame = 0; frame < 60; ++frame) g->update(1.0f / 60.0f);
    EXPECT_EQ(g->ticks, expected);
    EXPECT_EQ(g->timer, timer);
    EXPECT_GE(expected, 99);
    EXPECT_LE(expected, 100);
}

TEST_F(Scheduler, LongFrameIsBoundedByTheGuardedLoop) {
    g->clipmakerLevel = 100;  // one clip per fast step
    g->wire = 1e6;
    g->update(200.0f);
    EXPECT_EQ(g->ticks, 9999);
    // The step the guarded loop ends on is the frame's last and writes the screen.
    EXPECT_EQ(g->clips, 9999);
    EXPECT_EQ(g->clipsElement->text.str(), "Clips:\u00A09,999");
    // The slow step's own tick also fails, so no slow step runs in that frame.
    EXPECT_EQ(g->saveTimer, 0.0f);
    EXPECT_GE(countLog("Insanity in while loop"), 1);
    EXPECT_GT(g->timer, 100.0f);  // the rest stays for later frames
    g->update(0.0f);
    EXPECT_EQ(g->ticks, 2 * 9999);
}

TEST_F(Scheduler, SaveTimerWrapsEveryTwentyFiveSlowSteps) {
    slow(24);
    EXPECT_EQ(g->saveTimer, 24.0f);
    slow(1);
    EXPECT_EQ(g->saveTimer, 0.0f);
}

TEST_F(Scheduler, RevenueCounterWrapsEverySecond) {
    slow(9);
    EXPECT_EQ(g->secTimer, 9.0f);
    slow(1);
    EXPECT_EQ(g->secTimer, 0.0f);
    g->humanFlag = 0;  // after the business phase there is no sale and no revenue sample
    slow(3);
    EXPECT_EQ(g->secTimer, 0.0f);
}

TEST_F(Scheduler, ClipRateWindowOfOneHundredSteps) {
    g->clipmakerLevel = 100;  // one clip per fast step
    fast(99);
    EXPECT_EQ(g->clipRateTracker, 99);
    EXPECT_EQ(g->clipRate, 0);
    // Window closes: the clips counted so far become the rate; this step's clip is left over.
    fast(1);
    EXPECT_EQ(g->clipRateTracker, 0);
    EXPECT_EQ(g->clipRate, 98);  // the first step's clip was made after its window check
    fast(100);
    EXPECT_EQ(g->clipRate, 100);
}

TEST_F(Scheduler, SlowStepSellsWithChanceOfDemand) {
    int sales = 0;
    for (int i = 0; i < 4000; ++i) {
        g->demand = 5;
        g->unsoldClips = 1000;
        g->SlowLoop();
        if (g->unsoldClips != 1000) {
            ++sales;
            EXPECT_EQ(g->unsoldClips, 996);  // floor(0.7 * 5^1.15) = 4 clips asked
        }
    }
    // About 5 %: 200 of 4000, well inside a generous band.
    EXPECT_GT(sales, 120);
    EXPECT_LT(sales, 290);
}

TEST_F(Scheduler, HighDemandSellsEverySlowStep) {
    g->unsoldClips = 1e9;
    g->demand = 150;
    for (int i = 0; i < 200; ++i) {
        const double before = g->unsoldClips;
        g->SlowLoop();
        EXPECT_EQ(before - g->unsoldClips, std::floor(0.7 * std::pow(150.0, 1.15)));
    }
}

TEST_F(Scheduler, LifetimeInvestmentReport) {
    g->investmentEngineFlag = 1;
    g->ledger = -500;
    g->portTotal = 1734.6;
    g->stockReportCounter = 9998;
    fast(1);
    EXPECT_NE(g->textMessage1, "Lifetime investment revenue report: $1,235");
    fast(1);
    EXPECT_EQ(g->textMessage1, "Lifetime investment revenue report: $1,235");
    EXPECT_EQ(g->stockReportCounter, 0);
}

TEST_F(Scheduler, MachinesMakeClipsEveryFastStep) {
    g->clipmakerLevel = 50;   // half a clip per step
    g->megaClipperLevel = 2;  // ten clips per step
    fast(10);
    EXPECT_DOUBLE_EQ(g->clips, 105);
    EXPECT_DOUBLE_EQ(g->wire, 895);
    g->dismantle = 4;  // the dismantling stops every machine
    fast(10);
    EXPECT_DOUBLE_EQ(g->clips, 105);
}

TEST_F(Scheduler, InvestmentTimersFireOncePerFrame) {
    g->update(3.0f);
    // 2.5 s and 1 s timers fire once each and keep their remainders.
    EXPECT_NEAR(g->stockTimer1, 0.5f, 1e-6f);
    EXPECT_NEAR(g->stockTimer2, 2.0f, 1e-6f);
    EXPECT_NEAR(g->redrawStockTimer, 2.9f, 1e-6f);
}

}  // namespace
