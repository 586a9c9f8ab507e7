// The investment panel on the real screen objects: its buttons, its risk list and its reveal.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/GameFixture.h"
#include "view/LayoutManager.h"

namespace {

using InvestScreen = GameFixture;

// Looks a named part up in a panel. A null panel and a missing part both end in an exception with
// the part's name, which GoogleTest reports as a failure of that test instead of a crash on a null
// pointer.
platform::ui::Object& part(platform::ui::Object* panel, const char* name) {
    platform::ui::Object* o = panel ? panel->find(name) : nullptr;
    if (!o) throw std::runtime_error(std::string("no ") + name);
    return *o;
}

TEST_F(InvestScreen, ButtonsMoveMoneyAndUpgrade) {
    ASSERT_NE(g->investmentEngineElement, nullptr);
    // The half dollar is lost on the way in, so the withdrawal brings back 250 and not 250.5.
    g->funds = 250.5;
    EXPECT_TRUE(part(g->investmentEngineElement, "btnInvestDeposit").button.tap());
    EXPECT_EQ(g->bankroll, 250);
    EXPECT_EQ(g->investmentBankrollElement->text.str(), "$250");
    EXPECT_TRUE(part(g->investmentEngineElement, "btnInvestWithdraw").button.tap());
    EXPECT_EQ(g->funds, 250);
    // Exactly the price of the first upgrade. After the tap the text must already name the next
    // price, 658.
    g->yomi = 100;
    ASSERT_NE(g->btnImproveInvestmentsElement, nullptr);
    g->btnImproveInvestmentsElement->button.tap();
    EXPECT_EQ(g->investLevel, 1);
    EXPECT_EQ(g->investUpgradeCostElement->text.str().find("658 Yomi") != std::string::npos, true);
}

TEST_F(InvestScreen, RiskListSetsTheRiskAndTheRevealShowsIt) {
    ASSERT_NE(g->investRiskElement, nullptr);
    auto& risk = g->investRiskElement->dropdown;
    risk.setValue(2);  // a player's choice
    EXPECT_EQ(g->riskiness, 1);
    EXPECT_EQ(g->currentRisk->text.str(), "High Risk");
    // Changes the risk without touching the list, which still stands at entry 2. Entry 0 after the
    // reveal therefore comes from the reveal itself.
    g->SetRiskLow();
    int heard = 0;
    // Added after the player's choice above, so the count covers the reveal alone.
    risk.addListener([&](int) { ++heard; });
    g->layoutManager->ShowInvestmentGrid();
    EXPECT_EQ(risk.value(), 0);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(g->investmentEngineElement->shown());
}

TEST_F(InvestScreen, HoldingsTableHasFiveRowsOfFive) {
    // These assertions stop the test before rows 0 and 1 are indexed in columns that may be too
    // short.
    ASSERT_EQ(g->stockSymbolElements.size(), 5u);
    ASSERT_EQ(g->stockProfitElements.size(), 5u);
    // One holding of 3,000 at 12, worth 36,000, with a loss of 600. A single stock makes the row
    // total and the securities total the same figure, and leaves row 1 to show that unused rows
    // are blank.
    g->stocks = {Stock{"1", "XYZ", 12, 3000, 36000, -600, 4}};
    g->portfolioSize = 1;
    g->ReDrawStocks();
    EXPECT_EQ(g->stockSymbolElements[0]->text.str(), "XYZ");
    EXPECT_EQ(g->stockAmountElements[0]->text.str(), "3,000");
    EXPECT_EQ(g->stockTotalElements[0]->text.str(), "36,000");
    EXPECT_EQ(g->stockProfitElements[0]->text.str(), "-600");
    EXPECT_EQ(g->stockSymbolElements[1]->text.str(), "");
    EXPECT_EQ(g->secValueElement->text.str(), "$36,000");
}

}  // namespace
