// The automatic trader: it buys up to five holdings, moves their prices at random and sells the
// oldest from time to time. Every draw is made in the order given here; changing it changes play.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/GameController.h"
#include "prestige/ArtifactManager.h"

namespace {

constexpr double kMaxShares = 1000000;
constexpr int kDoublingArtifact = 44;  // a gaining holding may double its price
constexpr int kDividendArtifact = 45;  // every move of every holding pays 1000 into funds

}  // namespace

// Every 2.5 s: a sale comes at the earliest five passes after the last one, then with chance 0.3.
void GameController::UpdateStockCode() {
    sellDelay += 1;
    if (humanFlag != 1 || portfolioSize < 1) return;
    if (sellDelay >= 5) {
        if (engine().random().value() <= 0.3) {
            sellStock();
            sellDelay = 0;
        }
        if (stocks.empty()) return;
    }
    updateStocks();
}

// Low risk (7) spends a seventh of the portfolio per purchase and keeps a quarter in cash; Med (5)
// a fifth and a sixth; High (1) all of it and nothing.
void GameController::stockShop() {
    double budget = std::ceil(portTotal / riskiness);
    const double reserve = riskiness == 1 ? 0 : std::ceil(portTotal / (11 - riskiness));
    if (bankroll - budget < reserve) {
        if (riskiness != 1)
            budget = bankroll - reserve;
        else
            budget = bankroll > portTotal / 10 ? bankroll : 0;
    }
    // The chance is drawn only when everything else allows a purchase.
    if (bankroll - budget >= reserve && budget >= 1 && bankroll >= 5 && maxPort > portfolioSize &&
        engine().random().value() < 0.25)
        createStock(budget);
}

void GameController::createStock(double dollars) {
    // The counter never gets near its end in play; set there from outside, it starts again.
    stockID = stockID < std::numeric_limits<int32_t>::max() ? stockID + 1 : 1;
    Stock stock;
    stock.symbol = generateSymbol();
    auto& rng = engine().random();
    const float r1 = rng.value();
    const float ceiling = r1 > 0.99   ? 3000.0f
                          : r1 > 0.85 ? 500.0f
                          : r1 > 0.6  ? 150.0f
                          : r1 > 0.2  ? 50.0f
                                      : 15.0f;
    const float r2 = rng.value();
    double price = double(std::ceil(r2 * ceiling));
    if (price > dollars) price = std::ceil(double(r1) * dollars);
    // A price of 0 (a draw of exactly 0) buys the most shares there can be, worth nothing.
    const double amount = std::min(std::floor(dollars / price), kMaxShares);
    stock.price = price;
    stock.amount = amount;
    stock.total = price * amount;
    stock.id = std::to_string(stockID);
    stocks.push_back(std::move(stock));
    portfolioSize = int32_t(stocks.size());
    bankroll -= price * amount;
    UpdateStockMoneys();
}

std::string GameController::generateSymbol() {
    auto& rng = engine().random();
    const int length = rng.range(2, 4);
    std::string symbol;
    for (int i = 0; i < length; ++i) {
        const int letter = rng.range(0, 26);
        if (size_t(letter) < alphabet.size())
            symbol += alphabet[size_t(letter)];
        else
            symbol += char('A' + letter);
    }
    return symbol;
}

// The oldest holding goes, whatever it is worth.
void GameController::sellStock() {
    if (stocks.empty()) {
        portfolioSize = 0;
        return;
    }
    bankroll += stocks.front().total;
    UpdateStockMoneys();
    stocks.erase(stocks.begin());
    portfolioSize = int32_t(stocks.size());
}

void GameController::updateStocks() {
    auto& rng = engine().random();
    const ArtifactManager& artifactSet = artifacts();
    const double gainMult = double(artifactSet.stockMarketMult);
    for (Stock& stock : stocks) {
        stock.age += 1;
        if (!(rng.value() < 0.6)) continue;
        const bool gain = rng.value() <= stockGainThreshold;
        double p = stock.price;
        if (gain && artifactSet.IsArtifactActive(kDoublingArtifact) && rng.value() <= 0.1f) {
            p = 2 * p;
            stock.price = p;
            displayMessage(stock.symbol + " value doubled by " +
                           artifactSet.GetArtifactName(kDoublingArtifact));
        }
        if (artifactSet.IsArtifactActive(kDividendArtifact)) funds += 1000;
        const double step = std::ceil(p * double(rng.value()) / (riskiness * 4));
        if (gain)
            stock.price += step * gainMult;
        else
            stock.price -= step;
        if (stock.price == 0 && rng.value() > 0.24f) stock.price = 1;
        stock.total = stock.price * stock.amount;
        // The doubling is not counted as profit.
        if (gain)
            stock.profit += step * gainMult * stock.amount;
        else
            stock.profit -= step * stock.amount;
    }
}
