#include <gtest/gtest.h>

#include <cmath>

#include "invest/InvestFixture.h"

namespace {

using StockMarket = InvestFixture;

TEST_F(StockMarket, EmptyBankrollNeverBuysAtAnyRisk) {
    for (double risk : {1.0, 5.0, 7.0}) {
        g->riskiness = risk;
        for (int i = 0; i < 200; ++i) {
            const platform::Random before = engine->random();
            g->stockShop();
            ASSERT_TRUE(noDrawSince(before)) << "risk " << risk;
        }
    }
    EXPECT_TRUE(g->stocks.empty());
    EXPECT_EQ(g->stockID, 0);
}

TEST_F(StockMarket, HighRiskWithSmallBankrollBuysNothing) {
    // Holdings worth 1,000 and 100 in cash: the cash is not above a tenth of the portfolio.
    g->stocks = {holding("AB", 100, 10)};
    g->portfolioSize = 1;
    g->bankroll = 100;
    g->ReDrawStocks();
    ASSERT_EQ(g->portTotal, 1100);
    g->riskiness = 1;
    for (int i = 0; i < 200; ++i) {
        const platform::Random before = engine->random();
        g->stockShop();
        ASSERT_TRUE(noDrawSince(before));
    }
    EXPECT_EQ(g->stocks.size(), 1u);
    // Just above a tenth, the whole bankroll is spent.
    g->bankroll = 123;
    g->ReDrawStocks();
    for (int i = 0; i < 200 && g->stocks.size() == 1; ++i) g->stockShop();
    ASSERT_EQ(g->stocks.size(), 2u);
    EXPECT_LE(g->stocks[1].total, 123);
    EXPECT_EQ(g->bankroll, 123 - g->stocks[1].total);
}

TEST_F(StockMarket, NeverASixthHolding) {
    g->bankroll = 1e9;
    g->riskiness = 7;
    for (int i = 0; i < 2000; ++i) {
        g->stockShop();
        g->ReDrawStocks();
    }
    EXPECT_EQ(g->stocks.size(), 5u);
    EXPECT_EQ(g->portfolioSize, 5);
    EXPECT_EQ(g->stockID, 5);
    // At five the chance is not even drawn.
    const platform::Random before = engine->random();
    g->stockShop();
    EXPECT_TRUE(noDrawSince(before));
}

TEST_F(StockMarket, PurchaseKeepsTheReserveAndBooksTheHolding) {
    g->bankroll = 10000;
    g->ReDrawStocks();
    // Med risk: a fifth of the portfolio per purchase, a sixth kept back.
    for (int i = 0; i < 100 && g->stocks.empty(); ++i) g->stockShop();
    ASSERT_EQ(g->stocks.size(), 1u);
    const Stock& s = g->stocks[0];
    EXPECT_EQ(s.id, "1");
    EXPECT_GE(s.symbol.size(), 2u);
    EXPECT_LE(s.symbol.size(), 3u);
    for (char c : s.symbol) EXPECT_TRUE(c >= 'A' && c <= 'Z');
    EXPECT_EQ(s.price, std::floor(s.price));
    EXPECT_GT(s.amount, 0);
    EXPECT_LE(s.total, 2000);
    EXPECT_EQ(s.total, s.price * s.amount);
    EXPECT_EQ(s.profit, 0);
    EXPECT_EQ(s.age, 0);
    EXPECT_EQ(g->bankroll, 10000 - s.total);
    EXPECT_EQ(g->investmentBankrollElement->text.str(), "$" + format::formatWithCommas(g->bankroll, 0));
}

TEST_F(StockMarket, SymbolsAreTwoOrThreeCapitals) {
    int lengths[4] = {};
    for (int i = 0; i < 500; ++i) {
        const std::string sym = g->generateSymbol();
        ASSERT_TRUE(sym.size() == 2 || sym.size() == 3) << sym;
        for (char c : sym) ASSERT_TRUE(c >= 'A' && c <= 'Z') << sym;
        ++lengths[sym.size()];
    }
    EXPECT_GT(lengths[2], 150);
    EXPECT_GT(lengths[3], 150);
}

TEST_F(StockMarket, SmallBudgetsStillBuyWholeShares) {
    // Whatever the drawn price, it is cut to the budget and the shares are whole.
    for (double dollars : {1.0, 2.0, 7.0, 40.0, 999.0, 1e7}) {
        g->stocks.clear();
        g->bankroll = dollars;
        g->createStock(dollars);
        const Stock& s = g->stocks.back();
        EXPECT_LE(s.price, std::max(dollars, 0.0)) << dollars;
        EXPECT_EQ(s.amount, std::floor(s.amount));
        EXPECT_LE(s.amount, 1000000);
        if (s.price > 0) {
            EXPECT_EQ(s.amount, std::min(std::floor(dollars / s.price), 1e6));
        }
        EXPECT_GE(g->bankroll, 0);
    }
}

TEST_F(StockMarket, OldestHoldingIsSold) {
    g->stocks = {holding("OLD", 1, 10), holding("BIG", 500, 100), holding("MID", 50, 10)};
    g->portfolioSize = 3;
    g->bankroll = 7;
    g->sellStock();
    ASSERT_EQ(g->stocks.size(), 2u);
    EXPECT_EQ(g->stocks[0].symbol, "BIG");
    EXPECT_EQ(g->bankroll, 17);
    EXPECT_EQ(g->portfolioSize, 2);
    EXPECT_EQ(g->investmentBankrollElement->text.str(), "$17");
}

TEST_F(StockMarket, RowsBelowTheHoldingsAreBlankAfterASale) {
    g->stocks = {holding("AAA", 1234, 1000), holding("BB", 5, 20), holding("CCC", 7, 3)};
    g->stocks[1].profit = -1500;
    g->portfolioSize = 3;
    g->bankroll = 1000;
    g->ReDrawStocks();
    EXPECT_EQ(row(0), (std::array<std::string, 5>{"AAA", "1,000", "1,234", "1,234,000", "0"}));
    EXPECT_EQ(row(2)[0], "CCC");
    EXPECT_EQ(g->secValueElement->text.str(), "$1,234,121");
    EXPECT_EQ(g->portValueElement->text.str(), "$1,235,121");
    g->sellStock();
    g->ReDrawStocks();
    EXPECT_EQ(row(0), (std::array<std::string, 5>{"BB", "20", "5", "100", "-1,500"}));
    EXPECT_EQ(row(1)[0], "CCC");
    for (size_t i = 2; i < 5; ++i) EXPECT_EQ(row(i), (std::array<std::string, 5>{}));
    EXPECT_EQ(g->secTotal, 121);
    EXPECT_EQ(g->portTotal, g->bankroll + 121);
}

TEST_F(StockMarket, SaleWaitsFivePassesThenComesWithChance) {
    g->stocks = {holding("A", 100, 1), holding("B", 100, 1)};
    g->portfolioSize = 2;
    for (int pass = 1; pass <= 4; ++pass) {
        g->UpdateStockCode();
        ASSERT_EQ(g->stocks.size(), 2u) << pass;
        ASSERT_EQ(g->stocks[0].age, pass);
    }
    int passes = 4;
    while (g->stocks.size() == 2 && passes < 200) {
        g->UpdateStockCode();
        ++passes;
    }
    ASSERT_EQ(g->stocks.size(), 1u);
    EXPECT_EQ(g->stocks[0].symbol, "B");
    EXPECT_EQ(g->sellDelay, 0);
    // The next sale is again at least five passes away.
    for (int pass = 1; pass <= 4; ++pass) g->UpdateStockCode();
    EXPECT_EQ(g->stocks.size(), 1u);
}

TEST_F(StockMarket, SellingTheLastHoldingEndsThePass) {
    // Once the portfolio is empty no price pass follows: the sale's draw is the only one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        g->stocks = {holding("A", 100, 1)};
        g->portfolioSize = 1;
        g->sellDelay = 4;
        platform::Random expected = engine->random();
        g->UpdateStockCode();
        if (!g->stocks.empty()) continue;
        expected.value();
        EXPECT_TRUE(noDrawSince(expected));
        EXPECT_EQ(g->bankroll, 100);
        EXPECT_EQ(g->portfolioSize, 0);
        return;
    }
    FAIL() << "no sale in 100 passes";
}

TEST_F(StockMarket, PriceMovesAreBoundedAndProfitFollowsThem) {
    // High risk moves a price by at most a quarter; profit is the price change times the shares.
    g->riskiness = 1;
    g->stocks = {holding("A", 1000, 3), holding("B", 400, 7)};
    g->portfolioSize = 2;
    for (int pass = 0; pass < 40; ++pass) {
        std::vector<double> before;
        for (auto& s : g->stocks) before.push_back(s.price);
        g->updateStocks();
        for (size_t i = 0; i < g->stocks.size(); ++i) {
            const Stock& s = g->stocks[i];
            EXPECT_LE(std::fabs(s.price - before[i]), std::ceil(before[i] / 4) + (before[i] == 0 ? 1 : 0));
            EXPECT_GE(s.price, 0);
            EXPECT_EQ(s.total, s.price * s.amount);
        }
    }
    for (const Stock& s : g->stocks) {
        EXPECT_EQ(s.age, 40);
        if (s.price > 1) {
            EXPECT_EQ(s.profit, (s.price - (s.symbol == "A" ? 1000 : 400)) * s.amount) << s.symbol;
        }
    }
}

TEST_F(StockMarket, GainChanceDecidesTheDirection) {
    g->stocks = {holding("UP", 1000, 1)};
    g->portfolioSize = 1;
    g->stockGainThreshold = 1;  // every move a gain
    for (int i = 0; i < 30; ++i) g->updateStocks();
    EXPECT_GT(g->stocks[0].price, 1000);
    EXPECT_GT(g->stocks[0].profit, 0);
    g->stockGainThreshold = -1;  // every move a loss
    const double high = g->stocks[0].price;
    for (int i = 0; i < 30; ++i) g->updateStocks();
    EXPECT_LT(g->stocks[0].price, high);
}

TEST_F(StockMarket, ArtifactsDoubleGainsAndPayForEveryMove) {
    giveArtifacts({44, 45});
    g->stockGainThreshold = 1;
    g->stocks = {holding("DBL", 100, 2)};
    g->portfolioSize = 1;
    int moved = 0;
    for (int i = 0; i < 60; ++i) {
        const double funds = g->funds;
        g->updateStocks();
        moved += g->funds > funds;
        ASSERT_TRUE(g->funds == funds || g->funds == funds + 1000);
    }
    EXPECT_GT(moved, 20);
    EXPECT_GE(countLog("DBL value doubled by Bull's Horn"), 1);
    // The doublings are not counted as profit.
    const Stock& s = g->stocks[0];
    EXPECT_LT(s.profit, (s.price - 100) * s.amount);
}

TEST_F(StockMarket, GainsAreMultiplied) {
    ArtifactManager::Instance().stockMarketMult = 2.0f;
    g->stockGainThreshold = 1;
    g->riskiness = 1;
    g->stocks = {holding("MUL", 1000, 1)};
    for (int i = 0; i < 20 && g->stocks[0].price == 1000; ++i) g->updateStocks();
    const Stock& s = g->stocks[0];
    ASSERT_GT(s.price, 1000);
    EXPECT_EQ(std::fmod(s.price - 1000, 2), 0);
    EXPECT_EQ(s.profit, s.price - 1000);
}

TEST_F(StockMarket, WorthlessHoldingUsuallyComesBackToOne) {
    // A price of 0 moves by a step of 0; after a loss it is set to 1 with chance 0.76.
    int revived = 0;
    g->stockGainThreshold = -1;
    for (int i = 0; i < 2000; ++i) {
        g->stocks = {holding("Z", 0, 1000000)};
        g->updateStocks();
        ASSERT_LE(g->stocks[0].price, 1);
        ASSERT_EQ(g->stocks[0].profit, 0);
        if (g->stocks[0].price == 1) ++revived;
    }
    // About 0.6 x 0.76 of the passes move and revive it.
    EXPECT_GT(revived, 800);
    EXPECT_LT(revived, 1020);
}

TEST_F(StockMarket, AfterTheReleaseTradingStopsAndTheTableStays) {
    g->stocks = {holding("KEEP", 100, 10)};
    g->portfolioSize = 1;
    g->bankroll = 1e6;
    g->humanFlag = 0;
    for (int i = 0; i < 40; ++i) g->update(0.5f);
    ASSERT_EQ(g->stocks.size(), 1u);
    EXPECT_EQ(g->stocks[0].price, 100);
    EXPECT_EQ(g->stocks[0].age, 0);
    EXPECT_GT(g->sellDelay, 0);  // the pass still counts
    EXPECT_EQ(row(0)[0], "KEEP");
    EXPECT_EQ(g->secTotal, 1000);
}

TEST_F(StockMarket, FrameTimersRunThePassesAtTheirPeriods) {
    g->bankroll = 0;
    // 2.5 s: not yet (the test is strictly greater); the next frame runs the pass once.
    for (int i = 0; i < 5; ++i) g->update(0.5f);
    EXPECT_EQ(g->sellDelay, 0);
    g->update(0.5f);
    EXPECT_EQ(g->sellDelay, 1);
    EXPECT_NEAR(g->stockTimer1, 0.5f, 1e-6f);
    // Each timer fires at most once per frame; the rest waits.
    g->update(10.0f);
    EXPECT_EQ(g->sellDelay, 2);
    EXPECT_GT(g->stockTimer1, 2.5f);
    EXPECT_GT(g->stockTimer2, 1.0f);
    // The redraw keeps the totals current every 0.1 s.
    g->bankroll = 42;
    g->update(0.2f);
    EXPECT_EQ(g->portTotal, 42);
    EXPECT_EQ(g->portValueElement->text.str(), "$42");
}

TEST_F(StockMarket, TradingThroughFramesBuysAndSells) {
    g->investmentEngineFlag = 1;
    g->bankroll = 100000;
    for (int i = 0; i < 600; ++i) g->update(0.1f);  // a minute
    // Bought more than it holds: some were sold again.
    EXPECT_GT(g->stockID, int(g->stocks.size()));
    EXPECT_GE(g->stocks.size(), 1u);
    EXPECT_LE(g->stocks.size(), 5u);
    g->ReDrawStocks();
    double sum = 0;
    for (auto& s : g->stocks) sum += s.total;
    EXPECT_EQ(g->secTotal, sum);
    EXPECT_EQ(g->portTotal, sum + g->bankroll);
}

// A loaded count that disagrees with the list must not read past it.
TEST_F(StockMarket, CountLargerThanTheListIsHarmless) {
    g->stocks = {holding("ONE", 10, 1)};
    g->portfolioSize = 4;
    g->ReDrawStocks();
    EXPECT_EQ(g->secTotal, 10);
    EXPECT_EQ(g->portfolioSize, 1);
    g->stocks.clear();
    g->portfolioSize = 3;
    g->sellDelay = 10;
    g->UpdateStockCode();
    g->sellStock();
    EXPECT_EQ(g->portfolioSize, 0);
}

}  // namespace
