/*
 * Checks the price of wire and the ways of buying it. adjustWirePrice slowly lowers wireBasePrice
 * and now and then redraws wireCost around it. buyWire pays wireCost, adds a spool, nudges the
 * base price up and restarts the decay timer, so frequent buying holds the decay off. FastLoop
 * makes the same purchase for the automatic buyer, which toggleWireBuyer switches on and off, and
 * an artifact can refund a purchase.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EconomyFixture.h"

namespace {

using Wire = EconomyFixture;

// The decay comes when the timer passes 250, so 250 calls change nothing and the next one takes
// off a thousandth of the base, 20 to 19.98, and zeroes the timer.
TEST_F(Wire, BasePriceDecaysEvery251SlowStepsDownToFifteen) {
    for (int i = 0; i < 250; ++i) g->adjustWirePrice();
    EXPECT_EQ(g->wireBasePrice, 20);
    g->adjustWirePrice();
    EXPECT_EQ(g->wireBasePrice, 20 + 20 / -1000.0);  // 19.98
    EXPECT_EQ(g->wirePriceTimer, 0);

    // At 15 or less the decay stops and the timer runs on without being reset.
    g->wireBasePrice = 15;
    g->wirePriceTimer = 0;
    for (int i = 0; i < 600; ++i) g->adjustWirePrice();
    EXPECT_EQ(g->wireBasePrice, 15);
    EXPECT_EQ(g->wirePriceTimer, 600);
}

TEST_F(Wire, DrawnPriceStaysWithinSixDollarsOfTheBaseAndIsShown) {
    auto& cost = attach(g->wireCostElement);
    int redraws = 0;
    double low = 100, high = 0;
    for (int i = 0; i < 40000; ++i) {
        // Left alone, the base would decay about 159 times in 40,000 steps, to near 17, and the
        // bounds below would no longer fit.
        g->wireBasePrice = 20;  // hold the base still
        const double counter = g->wirePriceCounter;
        g->adjustWirePrice();
        // The counter reveals a redraw even when rounding up gives the same whole-dollar cost as
        // before.
        if (g->wirePriceCounter != counter) {
            ++redraws;
            EXPECT_EQ(g->wireCost, std::ceil(20 + 6 * std::sin(g->wirePriceCounter)));
        }
        low = std::min(low, g->wireCost);
        high = std::max(high, g->wireCost);
    }
    EXPECT_GE(low, 14);
    EXPECT_LE(high, 26);
    // The sine limits the cost to 14 through 26. These two checks ask for a cost of 15 or less and
    // one of 25 or more, so the counter must really sweep the wave and not linger in one part of
    // it.
    EXPECT_LT(low, 16);
    EXPECT_GT(high, 24);
    // A redraw in 1.5 % of the slow steps: 600 of 40000, within a generous band.
    EXPECT_GT(redraws, 480);
    EXPECT_LT(redraws, 720);
    // Whole dollars, shown with two decimals.
    EXPECT_EQ(cost.text.str(), std::to_string(int(g->wireCost)) + ".00");
}

TEST_F(Wire, PurchaseOfOneSpool) {
    auto& wireText = attach(g->wireElement);
    auto& productionText = attach(g->wireProductionDivElement);
    g->funds = 25;
    // A running timer, so that the zero below can only come from the purchase.
    g->wirePriceTimer = 100;
    g->buyWire();
    EXPECT_EQ(g->wire, 2000);
    EXPECT_EQ(g->funds, 5);
    EXPECT_EQ(g->wireBasePrice, 20.05);
    EXPECT_EQ(g->wirePriceTimer, 0);
    EXPECT_EQ(g->wirePurchase, 1);
    EXPECT_EQ(g->wireCost, 20) << "the price itself moves only at the next redraw";
    EXPECT_EQ(wireText.text.str(), "2,000 inches");
    EXPECT_EQ(productionText.text.str(), "2,000 inches");

    // $5 does not buy a $20 spool: nothing changes.
    g->buyWire();
    EXPECT_EQ(g->wire, 2000);
    EXPECT_EQ(g->funds, 5);
    EXPECT_EQ(g->wirePurchase, 1);
}

TEST_F(Wire, SpoolLengthFollowsTheWireMultiplier) {
    artifacts().wireMult = 1.2f;  // widened: 1.2000000476837158
    g->funds = 20;
    g->wire = 0;
    g->buyWire();
    // The float lies slightly above 1.2, so the product is just over 1200 and floor does not drop
    // it to 1199.
    EXPECT_EQ(g->wire, std::floor(1000 * double(1.2f)));
    EXPECT_EQ(g->wire, 1200);
}

struct BuyerCase {
    double wire, human, buyerFlag, status;
    bool buys;
};

// All four conditions must hold together; each row that does not buy breaks exactly one of them.
TEST_F(Wire, AutomaticBuyerBuysWhenAtMostOneInchIsLeft) {
    const BuyerCase cases[] = {
        {1, 1, 1, 1, true},     // exactly one inch
        {0, 1, 1, 1, true},     //
        {1.5, 1, 1, 1, false},  // more than one inch
        {1, 1, 1, 0, false},    // switched off
        {1, 1, 0, 1, false},    // not bought yet
        {1, 0, 1, 1, false},    // after the business phase
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wire " << c.wire << " human " << c.human << " flag "
                                        << c.buyerFlag << " status " << c.status);
        // The rows share one game, so everything a purchase changes or depends on is set again.
        // With $100 in hand five spools would be affordable, and 80 left proves that a single one
        // was bought.
        g->wire = c.wire;
        g->humanFlag = c.human;
        g->wireBuyerFlag = c.buyerFlag;
        g->wireBuyerStatus = c.status;
        g->funds = 100;
        g->wirePurchase = 0;
        g->FastLoop();
        EXPECT_EQ(g->wirePurchase, c.buys ? 1 : 0);
        EXPECT_EQ(g->funds, c.buys ? 80 : 100);
    }
}

TEST_F(Wire, ToggleWireBuyer) {
    auto& status = attach(g->wireBuyerStatusElement);
    // Only exactly 1 counts as on; another value such as 7 is treated as off and becomes 1.
    const std::pair<double, const char*> cases[] = {{1, "OFF"}, {0, "ON"}, {7, "ON"}};
    for (const auto& [before, shown] : cases) {
        g->wireBuyerStatus = before;
        g->toggleWireBuyer();
        EXPECT_EQ(g->wireBuyerStatus, before == 1 ? 0 : 1);
        EXPECT_EQ(status.text.str(), shown);
    }
}

TEST_F(Wire, ReimbursementRefundsAboutHalfAndSpeaksTenTimes) {
    giveArtifacts({48});
    int refunds = 0;
    for (int i = 0; i < 2000; ++i) {
        g->funds = 20;
        g->buyWire();
        // The price stays at $20 because no slow step runs, so funds back at 20 after a purchase
        // mean a refund.
        if (g->funds == 20) ++refunds;
    }
    EXPECT_GT(refunds, 900);
    EXPECT_LT(refunds, 1100);
    // The message stops after ten refunds while the refunds go on, and wirePurchase counts
    // refunded spools as well.
    EXPECT_EQ(countLog("Reimbursed by the Unstable Wire Reimbursment Portal"), 10);
    EXPECT_EQ(g->wireMessageCounter, 10);
    EXPECT_EQ(g->wirePurchase, 2000);
}

}  // namespace
