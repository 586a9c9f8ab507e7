// Revenue sampling and the statistics displays, with the final digits of the clip count.
#include <gtest/gtest.h>

#include <cmath>

#include "common/GameFixture.h"

namespace {

using Statistics = GameFixture;

// The label ends in a no-break space (U+00A0), so an expected text typed with an ordinary space
// would not match.
const std::string kLabel = "Clips:\u00A0";

// A sample is the growth of income since the previous call, with incomeNow as the remembered
// total. The second call therefore records 3.5 - 3.0 = 0.5, and the average divides by the samples
// held so far, not by ten: (3.0 + 0.5) / 2 = 1.75.
TEST_F(Statistics, FirstSampleIsTheFirstSecondsRevenue) {
    g->income = 3.0;
    g->calculateRev();
    EXPECT_EQ(g->incomeLastSecond, 3.0);
    EXPECT_EQ(g->incomeTracker, (DoubleList{3.0}));
    EXPECT_EQ(g->trueAvgRev, 3.0);
    EXPECT_EQ(g->incomeNow, 3.0);
    g->income = 3.5;
    g->calculateRev();
    EXPECT_EQ(g->incomeThen, 3.0);
    EXPECT_EQ(g->incomeLastSecond, 0.5);
    EXPECT_EQ(g->trueAvgRev, 1.75);
}

TEST_F(Statistics, WindowHoldsTheLastTenSamplesSummedInCents) {
    for (int i = 1; i <= 11; ++i) {
        g->income += i * 0.1;  // samples 0.10, 0.20, ... 1.10
        g->calculateRev();
    }
    // The eleventh sample pushes out the oldest, 0.10. What remains runs from 0.2 to 1.1 and sums
    // to 6.5, an average of 0.65.
    ASSERT_EQ(g->incomeTracker.size(), 10u);
    EXPECT_DOUBLE_EQ(g->incomeTracker.front(), 0.2);
    EXPECT_DOUBLE_EQ(g->incomeTracker.back(), 1.1);
    EXPECT_DOUBLE_EQ(g->sum, 6.5);
    EXPECT_DOUBLE_EQ(g->trueAvgRev, 0.65);
    // A sample of fractions of a cent is rounded to cents, halves to even.
    g->incomeTracker.clear();
    // The remembered total has to go back to zero together with income; otherwise the next sample
    // would be measured against the total of the loop above. 0.125 is exact in binary, so it is a
    // true tie between 12 and 13 cents and goes to the even 12.
    g->incomeNow = g->income = 0;
    g->income = 0.125;
    g->calculateRev();
    EXPECT_DOUBLE_EQ(g->incomeLastSecond, 0.12);
}

TEST_F(Statistics, ExpectedSalesFollowDemandWhileStockLasts) {
    g->demand = 50;
    g->margin = 0.10;
    g->unsoldClips = 1e6;
    g->calculateRev();
    // Half the demand of 50 as a chance, times 0.7 * 50^1.15 clips, times ten: about 314.7 clips a
    // second. At a margin of $0.10 that is $31.47, although income has not moved at all.
    EXPECT_NEAR(g->avgSales, 0.5 * 0.7 * std::pow(50, 1.15) * 10, 1e-9);
    EXPECT_NEAR(g->avgSales, 314.7, 0.1);
    EXPECT_NEAR(g->avgRev, 31.47, 0.01);
    EXPECT_EQ(g->avgSalesElement->text.str(), "315");
    EXPECT_EQ(g->avgRevElement->text.str(), "$31.47");
    // No stock: nothing is expected to sell, and the observed average is shown.
    g->unsoldClips = 0;
    // The call above already stored a sample of 0, so this one gives (0 + 12) / 2 = $6.00. Sales
    // are then worked back from revenue: 6.00 / 0.10 = 60 clips.
    g->income = 12;
    g->calculateRev();
    EXPECT_EQ(g->avgRev, g->trueAvgRev);
    EXPECT_DOUBLE_EQ(g->avgSales, g->trueAvgRev / 0.10);
    EXPECT_EQ(g->avgRevElement->text.str(), "$6.00");
    EXPECT_EQ(g->avgSalesElement->text.str(), "60");
}

TEST_F(Statistics, DisplaysFollowTheState) {
    g->clips = 1234567;
    g->clipRate = 321;
    g->funds = 1234.5;
    g->unsoldClips = 42;
    g->operations = 1500;
    g->memory = 3;
    g->trust = 7;
    // The fraction shows that the target is cut down to whole clips, not rounded: 5000.9 reads
    // 5,000.
    g->nextTrust = 5000.9;
    g->creativityOn = true;
    g->creativity = 12;
    g->factoryLevel = 2500;
    g->updateStats();
    EXPECT_EQ(g->clipsElement->text.str(), kLabel + "1,234,567");
    EXPECT_EQ(g->clipmakerRateElement->text.str(), "321");
    EXPECT_EQ(g->fundsElement->text.str(), "1,234.50");
    EXPECT_EQ(g->unsoldClipsElement->text.str(), "42");
    // The second figure is the capacity, 1,000 operations for each unit of memory.
    EXPECT_EQ(g->operationsElement->text.str(), "1,500/3,000");
    EXPECT_EQ(g->trustElement->text.str(), "7");
    EXPECT_EQ(g->nextTrustElement->text.str(), "5,000 clips");
    EXPECT_EQ(g->creativityElement->text.str(), "12");
    EXPECT_EQ(g->factoryLevelDisplayElement->text.str(), g->numberCruncher(2500, 2));
    EXPECT_EQ(g->nanoWireElement->text.str(), g->numberCruncher(1000, 2) + " inches");
    g->humanFlag = 0;  // after the release the rate is crunched
    g->clipRate = 2e6;
    g->updateStats();
    EXPECT_EQ(g->clipmakerRateElement->text.str(), g->numberCruncher(2e6, 2));
}

// The count near 3e55 has far more digits than a double can hold, so the expected values are
// texts. In these rows a higher dismantle turns more of the trailing zeros into nines, and from
// stage 4 finalClips supplies the last digits: 900 + 57 ends in 957, while 100 carries all the way
// up to 30 and 142 leaves 042. The short form is cut, not rounded, and stays at 29.9 until that
// carry.
TEST_F(Statistics, FinalClipCountShowsTheLastDigits) {
    // The leading groups shared by the rows from stage 1 to 4 before the carry; each of those rows
    // appends the last six groups.
    const std::string nines = "29,999,999,999,999,999,999,999,999,999,999,999,999,";
    struct Case {
        double milestone, dismantle, finalClips;
        std::string text, shortForm;
    };
    const Case cases[] = {
        {15, 0, 0, "29,999,999,999,999,900,000,000,000,000,000,000,000,000,000,000,000,000,000", "29.9"},
        {15, 1, 0, nines + "000,000,000,000,000,000", "29.9"},
        {15, 2, 0, nines + "999,999,999,000,000,000", "29.9"},
        {15, 3, 0, nines + "999,999,999,999,999,900", "29.9"},
        {15, 4, 5, nines + "999,999,999,999,999,905", "29.9"},
        {15, 4, 57, nines + "999,999,999,999,999,957", "29.9"},
        {15, 4, 100, "30,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000", "30.0"},
        {15, 4, 103, "30,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,003", "30.0"},
        {16, 9, 142, "30,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,042", "30.0"},
    };
    for (const Case& c : cases) {
        g->milestoneFlag = c.milestone;
        g->dismantle = c.dismantle;
        g->finalClips = c.finalClips;
        g->updateStats();
        EXPECT_EQ(g->clipsElement->text.str(), kLabel + c.text) << c.dismantle << " " << c.finalClips;
        EXPECT_EQ(g->clipCountCrunchedElement->text.str(), c.shortForm + " septendecillion");
    }
}

// Ten slow steps make one second, so nine leave the window empty and the tenth takes the sample.
// Once humanFlag is 0, twenty more steps, enough for two samples, add none.
TEST_F(Statistics, RevenueIsSampledOnceASecondOfGameTime) {
    g->income = 2;
    slow(9);
    EXPECT_TRUE(g->incomeTracker.empty());
    slow(1);
    EXPECT_EQ(g->incomeTracker, (DoubleList{2}));
    g->humanFlag = 0;
    slow(20);
    EXPECT_EQ(g->incomeTracker.size(), 1u);
}

}  // namespace
