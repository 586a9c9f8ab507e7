/*
 * Exercises the money side of the investment engine: deposits and withdrawals between the player's
 * funds and the bankroll, the risk setting, the upgrades, and what a saved record brings back. The
 * tests call the game's methods directly and then read its fields, the texts attached by the
 * fixture, and the log. A deposit lowers the ledger and a withdrawal raises it, so the ledger
 * together with the portfolio total gives the net gain, and several tests rest on that.
 */
#include <gtest/gtest.h>

#include "core/Operations.h"
#include "invest/InvestFixture.h"

namespace {

using Bankroll = InvestFixture;

TEST_F(Bankroll, DepositLosesTheCents) {
    // All of the funds leave, but the ledger counts only the whole 1234, and the bankroll is
    // rounded down after the sum: 1245.06 becomes 1245.
    g->funds = 1234.56;
    g->bankroll = 10.5;
    g->investDeposit();
    EXPECT_EQ(g->ledger, -1234);
    EXPECT_EQ(g->bankroll, 1245);  // floor(10.5 + 1234.56)
    EXPECT_EQ(g->funds, 0);
    EXPECT_EQ(g->investmentBankrollElement->text.str(), "$1,245");
    // Nothing to deposit moves nothing.
    g->investDeposit();
    EXPECT_EQ(g->ledger, -1234);
    EXPECT_EQ(g->bankroll, 1245);
}

TEST_F(Bankroll, ArtifactsDoubleTheFirstDepositAndWithdrawalOnce) {
    // These two artifacts supply the bonuses, one for the first deposit and one for the first
    // withdrawal. The fixture resets the artifact manager afterwards, so they do not reach the
    // next test.
    giveArtifacts({23, 24});
    g->funds = 100.75;
    g->investDeposit();
    EXPECT_EQ(g->bankroll, 201);  // floor(100.75 + 100.75)
    EXPECT_EQ(g->ledger, -100);   // the bonus shows as revenue
    EXPECT_TRUE(g->doubleDepositHappened);
    g->funds = 50;
    g->investDeposit();
    EXPECT_EQ(g->bankroll, 251);
    g->investWithdraw();
    // The bankroll of 251 is paid out twice over, 502 in all, onto funds that the deposit had
    // emptied. The next withdrawal of 10 adds just 10.
    EXPECT_EQ(g->funds, 502);
    g->bankroll = 10;
    g->investWithdraw();
    EXPECT_EQ(g->funds, 512);
    // The ledger leaves both bonuses out: 100 and 50 went in, 251 and 10 came out, which makes
    // 111.
    EXPECT_EQ(g->ledger, -150 + 251 + 10);
    int deposits = 0, withdrawals = 0;
    for (auto& line : logLines) {
        // `rfind` with position 0 tests whether the line starts with the text, and the comparison
        // adds 1 or 0 to the count.
        deposits += line.second.rfind("Deposit doubled by ", 0) == 0;
        withdrawals += line.second.rfind("Withdrawal doubled by ", 0) == 0;
    }
    EXPECT_EQ(deposits, 1);
    EXPECT_EQ(withdrawals, 1);
}

TEST_F(Bankroll, WithdrawalTakesOnlyTheCash) {
    // A holding worth 100 with no cash beside it: the first withdrawal must neither sell it nor
    // change the funds.
    g->stocks = {holding("HELD", 10, 10)};
    g->portfolioSize = 1;
    g->bankroll = 0;
    g->funds = 3.25;
    g->investWithdraw();
    EXPECT_EQ(g->funds, 3.25);
    EXPECT_EQ(g->stocks.size(), 1u);
    g->bankroll = 500;
    g->investWithdraw();
    EXPECT_EQ(g->funds, 503.25);
    EXPECT_EQ(g->bankroll, 0);
    EXPECT_EQ(g->ledger, 500);
    EXPECT_EQ(g->investmentBankrollElement->text.str(), "$0");
}

TEST_F(Bankroll, LedgerPlusPortfolioIsLifetimeRevenue) {
    g->investmentEngineFlag = 1;
    g->funds = 1000;
    g->investDeposit();
    // The ledger stands at -1000 after the deposit and the bankroll is now 1250. With no stocks
    // held, the sum of ledger and portfolio is the 250 gained.
    g->bankroll += 250;  // the engine made money
    g->ReDrawStocks();
    EXPECT_EQ(g->ledger + g->portTotal, 250);
    // One short of the report, so that a single fast loop is enough to log it.
    g->stockReportCounter = 9999;
    g->FastLoop();
    EXPECT_EQ(countLog("Lifetime investment revenue report: $250"), 1);
}

TEST_F(Bankroll, RiskEntries) {
    struct Case {
        int entry;
        double riskiness;
        const char* text;
    };
    // A smaller number means a higher risk, and the list runs the other way, from low to high. The
    // medium entry comes last on purpose of the checks below: the entries 3 and -1 lie outside the
    // list and must leave its 5 in place.
    const Case cases[] = {{2, 1, "High Risk"}, {0, 7, "Low Risk"}, {1, 5, "Med Risk"}};
    for (const Case& c : cases) {
        g->SetRisk(c.entry);
        EXPECT_EQ(g->riskiness, c.riskiness);
        EXPECT_EQ(g->currentRisk->text.str(), c.text);
    }
    g->SetRisk(3);
    g->SetRisk(-1);
    EXPECT_EQ(g->riskiness, 5);
}

TEST_F(Bankroll, RevealSetsTheDropDownWithoutNotifying) {
    auto& dropdown = g->investRiskElement->dropdown;
    dropdown.options = {"Low", "Med", "High"};
    g->BindInvestmentControls();
    int heard = 0;
    // This listener only counts. It is added before the reveals, so that one notification from any
    // of them would make `heard` differ from 0.
    dropdown.addListener([&](int) { ++heard; });
    struct Case {
        double riskiness;
        int entry;
        const char* label;
    };
    const Case cases[] = {{1, 2, "High Risk"}, {7, 0, "Low Risk"}, {5, 1, "Med Risk"}};
    for (const Case& c : cases) {
        // The field is set directly instead of through `SetRisk`, so the list and the label can
        // only be brought into line by `ShowRiskSetting`.
        g->riskiness = c.riskiness;
        g->ShowRiskSetting();
        EXPECT_EQ(dropdown.value(), c.entry);
        EXPECT_EQ(g->currentRisk->text.str(), c.label);  // the label agrees with the list
    }
    g->riskiness = 3;  // no entry: unchanged
    g->ShowRiskSetting();
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(heard, 0);
    // A player's choice does notify, and the bound listener sets the risk.
    dropdown.setValue(2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(g->riskiness, 1);
    EXPECT_EQ(g->currentRisk->text.str(), "High Risk");
}

TEST_F(Bankroll, UpgradePricesAndGainChance) {
    g->yomi = 100000;
    // `prices[i]` is what the upgrade costs at level i. Four are bought for 7,069 in all, which
    // leaves 92,931 yomi; the fifth price is compared but not paid.
    const double prices[] = {100, 658, 1981, 4330, 7943};
    double spent = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g->investUpgradeCost, prices[i]) << i;
        spent += prices[i];
        g->investUpgrade();
    }
    EXPECT_EQ(g->investUpgradeCost, prices[4]);
    EXPECT_EQ(g->investLevel, 4);
    EXPECT_EQ(g->yomi, 100000 - spent);
    // Each upgrade adds 0.01, which binary fractions cannot hold exactly, so the sum is compared
    // with a tolerance. The log gives the chance after the upgrade: 0.51 for the first and 0.54
    // for the fourth.
    EXPECT_NEAR(g->stockGainThreshold, 0.54, 1e-12);
    EXPECT_EQ(g->investUpgradeCostElement->text.str(), "7,943 Yomi");
    EXPECT_EQ(g->yomiDisplayElement->text.str(),
              format::formatWithCommas(100000 - spent, 0));  // "Yomi: " is its label
    EXPECT_EQ(g->investmentLevelElement->text.str(), "4");
    EXPECT_EQ(countLog("Investment engine upgraded, expected profit/loss ratio now 0.51"), 1);
    EXPECT_EQ(countLog("Investment engine upgraded, expected profit/loss ratio now 0.54"), 1);
}

TEST_F(Bankroll, FundsText) {
    g->funds = 1234.5;
    g->UpdateFunds();
    EXPECT_EQ(g->fundsElement->text.str(), "$1,234.50");
}

TEST_F(Bankroll, MarketingPurchaseRefreshesTheMoneyTexts) {
    g->funds = 500;
    // Set without redrawing the text, so "$77" can appear only if the purchase refreshes the
    // bankroll's text too.
    g->bankroll = 77;
    g->buyAds();
    EXPECT_EQ(g->investmentBankrollElement->text.str(), "$77");
}

TEST_F(Bankroll, OperationsAreCallableByName) {
    const auto& ops = gameOperations();
    for (const char* name :
         {"UpdateStockCode", "stockShop", "ReDrawStocks", "createStock", "generateSymbol", "sellStock",
          "updateStocks", "UpdateStockMoneys", "investDeposit", "investWithdraw", "SetRisk", "SetRiskLow",
          "SetRiskMed", "SetRiskHigh", "investUpgrade", "UpdateFunds"})
        EXPECT_TRUE(ops.count(name)) << name;
    OpArg huge;
    // Far beyond the range of an int, where a plain conversion is undefined in C++. The operation
    // has to turn it away and keep the risk at 5.
    huge.number = 1e300;  // no entry: nothing happens, nothing breaks
    ops.at("SetRisk").run(*g, {huge});
    EXPECT_EQ(g->riskiness, 5);
}

// What the saved record holds of the engine comes back through the field table.
TEST_F(Bankroll, SavedEngineComesBack) {
    // The total is price times amount, 12 × 34 = 408, which is the figure expected from the
    // restored stock.
    g->stocks = {holding("SAV", 12, 34)};
    g->portfolioSize = 1;
    g->stockID = 9;
    g->bankroll = 5555;
    g->riskiness = 1;
    g->ledger = -100;
    g->investLevel = 2;
    g->investUpgradeCost = 1981;
    g->stockGainThreshold = 0.52;
    g->doubleDepositHappened = true;
    g->sellDelay = 3;
    g->stockTimer1 = 1.5f;  // not saved
    const std::string saved = platform::record::write(*g);
    // The record passes through two steps, read into a scratch game and then copied into the new
    // one. A saved field missing from either step would show the new game's own value in the
    // checks below.
    GameController scratch(*engine, true);
    ASSERT_TRUE(platform::record::read(saved, scratch));
    GameController fresh(*engine, true);  // stands in for the new game the record is laid over
    fresh.copyRestoredFrom(scratch);
    EXPECT_EQ(fresh.stocks.size(), 1u);
    EXPECT_EQ(fresh.stocks[0].symbol, "SAV");
    EXPECT_EQ(fresh.stocks[0].total, 408);
    EXPECT_EQ(fresh.stockID, 9);
    EXPECT_EQ(fresh.bankroll, 5555);
    EXPECT_EQ(fresh.riskiness, 1);
    EXPECT_EQ(fresh.ledger, -100);
    EXPECT_EQ(fresh.investUpgradeCost, 1981);
    EXPECT_EQ(fresh.stockGainThreshold, 0.52);
    EXPECT_TRUE(fresh.doubleDepositHappened);
    EXPECT_EQ(fresh.sellDelay, 3);
    // The timer was 1.5 when the record was written. Zero in the scratch game shows that the
    // record did not carry it.
    EXPECT_EQ(scratch.stockTimer1, 0.0f);
}

}  // namespace
