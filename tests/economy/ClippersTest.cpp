/*
 * Exercises buying AutoClippers and MegaClippers and the clips they make. The tests set levels,
 * funds and multipliers straight on the game object, call a purchase or a FastLoop step, then
 * compare funds, prices, log messages and displayed text. The next price depends on the level
 * alone, so expectations recompute it with std::pow. Multipliers and artifacts sit in the
 * ArtifactManager singleton, which the base fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyFixture.h"
#include "format/NumberFormat.h"

namespace {

class Clippers : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        attach(g->clipmakerLevel2Element);
        attach(g->clipperCostElement);
        attach(g->megaClipperLevelElement);
        attach(g->megaClipperCostElement);
        attach(g->fundsElement);
    }
};

TEST_F(Clippers, FirstAutoClipperCostsFiveThenPricesGrow) {
    g->funds = 5;
    g->makeClipper();
    EXPECT_EQ(g->clipmakerLevel, 1);
    EXPECT_EQ(g->funds, 0);
    EXPECT_EQ(g->clipperCost, 1.1 + 5);
    EXPECT_EQ(g->clipmakerLevel2Element->text.str(), "1");
    EXPECT_EQ(g->clipperCostElement->text.str(), "6.10");

    // The n-th costs 1.1^(n-1) + 5.
    g->funds = 1e9;
    // The loop starts at 2 because the first machine is an exception: the formula would give 1 + 5
    // = 6 for it, yet it sold for 5. The comparison is exact, so the price has to come from the
    // level each time; multiplying the last price up could differ in the final bits.
    for (int n = 2; n <= 40; ++n) {
        const double price = g->clipperCost;
        const double fundsBefore = g->funds;
        EXPECT_EQ(price, std::pow(1.1, n - 1) + 5) << n;
        g->makeClipper();
        EXPECT_EQ(g->funds, fundsBefore - price) << n;
    }
    EXPECT_EQ(g->clipmakerLevel, 40);
    EXPECT_EQ(g->clipmakerLevel2Element->text.str(), "40");
}

// The purchase is judged by the stored price, and only then is the price recomputed. Funds of 10
// would cover the new 1.1^3 + 5 = 6.331, but the stale 999 refuses the sale.
TEST_F(Clippers, FailedPurchaseStillRecomputesThePrice) {
    g->clipmakerLevel = 3;
    g->clipperCost = 999;
    g->funds = 10;
    g->makeClipper();
    EXPECT_EQ(g->clipmakerLevel, 3);
    EXPECT_EQ(g->funds, 10);
    EXPECT_EQ(g->clipperCost, std::pow(1.1, 3) + 5);
    EXPECT_EQ(g->clipmakerLevel2Element->text.str(), "") << "the level is written only by a purchase";

    g->megaClipperLevel = 2;
    g->megaClipperCost = 1;
    g->funds = 0.5;
    g->makeMegaClipper();
    EXPECT_EQ(g->megaClipperLevel, 2);
    EXPECT_EQ(g->megaClipperCost, std::pow(1.07, 2) * 1000);
    EXPECT_EQ(g->megaClipperCostElement->text.str(), "1,144.90");
}

// The starting price of 500 also stands outside the formula, which gives 1.07^0 * 1000 = 1000 for
// level 0. From level 1 on the formula holds: 1070.
TEST_F(Clippers, FirstMegaClipperCostsFiveHundred) {
    g->funds = 600;
    g->makeMegaClipper();
    EXPECT_EQ(g->megaClipperLevel, 1);
    EXPECT_EQ(g->funds, 100);
    EXPECT_EQ(g->megaClipperCost, 1070);
    EXPECT_EQ(g->megaClipperCostElement->text.str(), "1,070.00");
    EXPECT_EQ(g->megaClipperLevelElement->text.str(), "1");
    EXPECT_EQ(g->fundsElement->text.str(), "$100.00");
}

TEST_F(Clippers, ProductionPerFastStep) {
    struct Case {
        double autoClippers, megaClippers, clipperBoost, megaBoost;
        float clipperMult, megaMult;
        double wire, expectClips;
    };
    // An AutoClipper makes 0.01 clip a step and a MegaClipper 5. In the third row that is 10 *
    // 0.01 * 2 * 1.5 = 0.3 plus 2 * 5 * 3 * 2 = 60, so 60.3. The last row could make 6 but has
    // wire for 3.
    const Case cases[] = {
        {100, 0, 1, 1, 1, 1, 1e6, 1},  // 100 AutoClippers: one clip per step
        {0, 1, 1, 1, 1, 1, 1e6, 5},    // a MegaClipper is worth 500 AutoClippers
        {10, 2, 2, 3, 1.5f, 2, 1e6, 2 * 1.5 * 0.1 + 3 * 2 * 10},
        {100, 1, 1, 1, 1, 1, 3, 3},  // limited by the wire in stock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoClippers << " auto, " << c.megaClippers << " mega");
        g->clips = 0;
        g->wire = c.wire;
        g->clipmakerLevel = c.autoClippers;
        g->megaClipperLevel = c.megaClippers;
        g->clipperBoost = c.clipperBoost;
        g->megaClipperBoost = c.megaBoost;
        artifacts().clipperMult = c.clipperMult;
        artifacts().megaClipperMult = c.megaMult;
        g->FastLoop();
        EXPECT_DOUBLE_EQ(g->clips, c.expectClips);
    }
    // Production stops for good at the fourth stage of the dismantling.
    g->clips = 0;
    // Wire is refilled after the last row's 3, so that a result of zero can come only from the
    // dismantling stage and not from an empty stock.
    g->wire = 1e6;
    g->dismantle = 4;
    g->FastLoop();
    EXPECT_EQ(g->clips, 0);
}

TEST_F(Clippers, LoyaltyChipAddsSixFreeMegaClippers) {
    giveArtifacts({18});
    g->funds = 1e30;
    int lucky = 0;
    for (int i = 0; i < 400; ++i) {
        const double before = g->megaClipperLevel;
        g->makeMegaClipper();
        const double added = g->megaClipperLevel - before;
        ASSERT_TRUE(added == 1 || added == 7) << added;
        if (added == 7) ++lucky;
        // The free machines raise the price too: a lucky first purchase reaches level 7, so the
        // next costs 1.07^7 * 1000, about 1605.78.
        EXPECT_EQ(g->megaClipperCost, std::pow(1.07, g->megaClipperLevel) * 1000);
    }
    EXPECT_EQ(countLog("Hex-Dimensional MegaClipper Loyalty Chip rewarded 6 MegaClippers"), lucky);
    // The draw is random, so only a range is checked. At 6 % the mean is 24 with a standard
    // deviation near 4.7, which puts both bounds about three or more deviations away.
    EXPECT_GT(lucky, 10);  // about 6 % of 400
    EXPECT_LT(lucky, 45);
}

TEST_F(Clippers, PyramidPaysAThousandPerAutoClipper) {
    giveArtifacts({43});
    int lucky = 0;
    for (int i = 0; i < 400; ++i) {
        g->funds = g->clipperCost;  // exactly one machine's worth
        g->makeClipper();
        // The purchase used up the funds exactly, so whatever is left is the bonus. It counts the
        // machine just bought: a lucky first purchase pays 1,000.
        const double bonus = g->funds;
        if (bonus != 0) {
            ++lucky;
            EXPECT_EQ(bonus, g->clipmakerLevel * 1000);
            EXPECT_EQ(countLog("Pyramid Scheme generated $" +
                               format::formatWithCommas(g->clipmakerLevel * 1000, 0)),
                      1);
        }
    }
    EXPECT_GT(lucky, 5);  // about 5 % of 400
    EXPECT_LT(lucky, 40);
}

// Free machines move the price on just as bought ones do, but leave the funds alone. The gift
// check does not look at the number of machines: it pays here at level 1.
TEST_F(Clippers, FreeMachinesAndTheHundredClipperGift) {
    g->makeClipperForFree();
    g->makeMegaClipperForFree();
    EXPECT_EQ(g->clipmakerLevel, 1);
    EXPECT_EQ(g->clipperCost, 1.1 + 5);
    EXPECT_EQ(g->megaClipperLevel, 1);
    EXPECT_EQ(g->megaClipperCostElement->text.str(), "1,070.00");
    EXPECT_EQ(g->funds, 0);

    g->oneHundredClipperCheck();
    EXPECT_EQ(g->funds, 0) << "without artifact 7 nothing is given";
    giveArtifacts({7}, false);  // owned is enough, active or not
    g->oneHundredClipperCheck();
    EXPECT_EQ(g->funds, 500000);
    EXPECT_EQ(countLog("HERES SOME MONEY FOR 100 CLIPPERS"), 1);
}

}  // namespace
