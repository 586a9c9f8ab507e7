/*
 * Exercises clips from making to selling: wire turned into clips, sales from stock, the price and
 * its buttons, marketing, demand and the one-time bonus. The fixture points the game's element
 * fields at its own text objects, so a test can call one operation and read both the number and
 * the text it wrote. Calculation and display are separate steps for demand, so calculateDemand
 * must run before UpdateDemand for the text to be current.
 */
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "economy/RaiseLowerPriceButtons.h"
#include "prestige/ArtifactManager.h"
#include "view/WorldObject.h"

namespace {

class Clips : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        g->clipsElement = &clipsText;
        g->unsoldClipsElement = &unsoldText;
        g->wireElement = &wireText;
        g->marginElement = &marginText;
        g->demandElement = &demandText;
        g->adCostElement = &adCostText;
        g->marketingLvlElement = &marketingText;
    }
    void TearDown() override {
        // The ArtifactManager singleton outlives the test, so a changed multiplier would carry
        // over into later tests' marketing costs.
        ArtifactManager::Instance().marketingCostMult = 1.0f;
        GameFixture::TearDown();
    }
    platform::ui::Object clipsText{"clips"}, unsoldText{"unsold"}, wireText{"wire"}, marginText{"margin"},
        demandText{"demand"}, adCostText{"adCost"}, marketingText{"marketingLvl"};
};

TEST_F(Clips, OneTapMakesOneClipFromOneInch) {
    g->ClickMakePaperclip();
    EXPECT_EQ(g->clips, 1);
    EXPECT_EQ(g->unsoldClips, 1);
    EXPECT_EQ(g->unusedClips, 1);
    EXPECT_EQ(g->wire, 999);
    EXPECT_EQ(clipsText.text.str(), "Clips:\u00A01");
    EXPECT_EQ(unsoldText.text.str(), "1");
    EXPECT_EQ(wireText.text.str(), "999 inches");
}

// A tap asks for one clip but makes no more than the wire allows, so 0.4 inch gives 0.4 clip and
// the stock stops at zero instead of going negative. The unit is singular for exactly 1 only; 0
// takes the plural.
TEST_F(Clips, LastFractionOfWire) {
    g->wire = 0.4;
    g->ClickMakePaperclip();
    EXPECT_DOUBLE_EQ(g->clips, 0.4);
    EXPECT_EQ(g->wire, 0);
    g->ClickMakePaperclip();  // nothing left: nothing made, displays still written
    EXPECT_DOUBLE_EQ(g->clips, 0.4);
    EXPECT_EQ(wireText.text.str(), "0 inches");
    g->wire = 1;
    g->UpdateWire();
    EXPECT_EQ(wireText.text.str(), "1 inch");
}

// The count itself still rises; only its text is left alone, so the fresh object keeps its empty
// string.
TEST_F(Clips, ClipCountStopsBeingWrittenAtTheEnd) {
    g->milestoneFlag = 15;
    g->clipClick(5);
    EXPECT_EQ(g->clips, 5);
    EXPECT_EQ(clipsText.text.str(), "");
}

// The counter goes up by one per call whatever the amount, so 1000 clips and 0 clips together give
// 2.
TEST_F(Clips, FinalClipsCountCallsDuringDismantling) {
    g->dismantle = 4;
    g->clipClick(1000);
    g->clipClick(0);
    EXPECT_EQ(g->finalClips, 2);
}

struct SaleCase {
    double unsold, funds, demanded;
    double expectFunds, expectUnsold, expectTransaction;
};

TEST_F(Clips, Sales) {
    // At a margin of 0.25, four clips bring 1.00. In the first row 1.005 is cut to 1.00; in the
    // second only three are sold and 0.755 stays whole. The transaction of 1 in the third row is
    // the value set before the call, left untouched.
    const SaleCase cases[] = {
        {10, 0.005, 4, 1.00, 6, 1.0},   // enough stock: funds cut to whole cents
        {3, 0.005, 4, 0.755, 0, 0.75},  // stock runs out: funds keep fractions
        {0, 7, 4, 7, 0, 1},             // empty inventory: nothing happens
        {4, 0, 4, 1, 0, 1},             // exactly enough
    };
    for (const auto& c : cases) {
        g->unsoldClips = c.unsold;
        g->funds = c.funds;
        g->transaction = 1;
        g->margin = 0.25;
        g->sellClips(c.demanded);
        EXPECT_DOUBLE_EQ(g->funds, c.expectFunds) << c.unsold;
        EXPECT_EQ(g->unsoldClips, c.expectUnsold) << c.unsold;
        EXPECT_DOUBLE_EQ(g->transaction, c.expectTransaction) << c.unsold;
    }
    // The loop does not reset these two, so they are running totals over the rows; the empty
    // inventory adds nothing to either.
    EXPECT_DOUBLE_EQ(g->income, 1.0 + 0.75 + 1.0);
    EXPECT_EQ(g->clipsSold, 4 + 3 + 4);
}

TEST_F(Clips, PriceButtons) {
    // The lower button of the price row on the game screen.
    platform::ui::Object* lower = buttonObjectOf(g->btnLowerPriceElement);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(lower, g->btnLowerPriceElement);
    g->raisePrice();
    EXPECT_DOUBLE_EQ(g->margin, 0.26);
    EXPECT_EQ(marginText.text.str(), "$0.26");
    g->margin = 0.02;
    g->lowerPrice();
    EXPECT_DOUBLE_EQ(g->margin, 0.01);
    // A frame of zero length brings the button up to date with the new margin without letting game
    // time pass.
    engine->frame(0.0f);
    EXPECT_FALSE(lower->button.usable);
    // One cent is the lowest price, even when the operation is called directly.
    g->lowerPrice();
    EXPECT_DOUBLE_EQ(g->margin, 0.01);
    g->raisePrice();
    engine->frame(0.0f);
    EXPECT_TRUE(lower->button.usable);
    g->margin = 1000.0;  // no upper limit
    g->raisePrice();
    EXPECT_DOUBLE_EQ(g->margin, 1000.01);
    EXPECT_EQ(marginText.text.str(), "$1,000.01");
}

// 0.01 has no exact binary form, so errors would pile up if each step merely added it. From 0.25,
// 500 steps up give 5.25, and 524 down land on the lowest price with no step to spare.
TEST_F(Clips, RepeatedPriceStepsStayOnWholeCents) {
    for (int i = 0; i < 500; ++i) g->raisePrice();
    EXPECT_DOUBLE_EQ(g->margin, 5.25);
    for (int i = 0; i < 524; ++i) g->lowerPrice();
    EXPECT_DOUBLE_EQ(g->margin, 0.01);
}

TEST_F(Clips, MarketingPriceAndPurchase) {
    EXPECT_EQ(g->GetMarketingCost(), 100);
    g->buyAds();  // no money: nothing happens
    EXPECT_EQ(g->marketingLvl, 1);
    g->funds = 150;
    g->buyAds();
    EXPECT_EQ(g->marketingLvl, 2);
    EXPECT_EQ(g->funds, 50);
    EXPECT_EQ(g->GetMarketingCost(), 200);
    EXPECT_EQ(adCostText.text.str(), "200.00");
    EXPECT_EQ(marketingText.text.str(), "2");
    g->marketingLvl = 1;
    ArtifactManager::Instance().marketingCostMult = 2.0f;
    // The multiplier divides the cost, despite its name: 100 / 2 = 50.
    EXPECT_EQ(g->GetMarketingCost(), 50);
}

// The expected values follow 0.8 / margin: 3.2 at 0.25 and 8 at 0.10, shown times ten as a
// percentage. Universe level 2 makes it 8 * 1.2 = 9.6. Marketing level 3 counts as two factors of
// 1.1, which with a boost of 2 gives 19.36; prestigeU goes back to 0 first to stay out of that
// product.
TEST_F(Clips, Demand) {
    g->calculateDemand();
    EXPECT_DOUBLE_EQ(g->demand, 3.2);
    g->margin = 0.10;
    g->calculateDemand();
    EXPECT_DOUBLE_EQ(g->demand, 8);
    g->UpdateDemand();
    EXPECT_EQ(demandText.text.str(), "80%");
    g->prestigeU = 2;  // each universe level adds a tenth
    g->calculateDemand();
    EXPECT_DOUBLE_EQ(g->demand, 9.6);
    g->prestigeU = 0;
    g->marketingLvl = 3;
    g->demandBoost = 2;
    g->calculateDemand();
    EXPECT_DOUBLE_EQ(g->demand, 2 * 1.1 * 1.1 * 8);
}

// UpdateDemand only writes the stored value, which starts at 5. The fast step recalculates it to
// 3.2 from the default margin.
TEST_F(Clips, DemandShownBeforeAndAfterFirstStep) {
    g->UpdateDemand();
    EXPECT_EQ(demandText.text.str(), "50%");
    fast(1);
    g->UpdateDemand();
    EXPECT_EQ(demandText.text.str(), "32%");
}

// Each of the three counters is multiplied by ten, not two, and the flag makes a second call do
// nothing.
TEST_F(Clips, TenfoldBonusOnce) {
    g->clipClick(10);
    g->doubleDaradevodu();
    EXPECT_EQ(g->clips, 100);
    EXPECT_EQ(g->unsoldClips, 100);
    EXPECT_EQ(g->unusedClips, 100);
    EXPECT_TRUE(g->doublePaperclipHappened);
    g->doubleDaradevodu();
    EXPECT_EQ(g->clips, 100);
}

}  // namespace
