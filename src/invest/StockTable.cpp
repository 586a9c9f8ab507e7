// The holdings table of five rows and the engine's three money texts, redrawn every 0.1 s.
#include <algorithm>

#include "core/GameController.h"
#include "format/NumberFormat.h"

namespace {

constexpr size_t kRows = 5;

// A row past the end of its column yields null, which setCommas0, blank and the symbol line below
// take as nothing to draw, so a column may have fewer cells than kRows.
platform::ui::Object* cellOf(const std::vector<platform::ui::Object*>& column, size_t row) {
    return row < column.size() ? column[row] : nullptr;
}

void setCommas0(platform::ui::Object* e, double value, std::string_view prefix = {}) {
    if (e) e->text.setNumber(format::appendWithCommas, value, 0, prefix);
}

void blank(platform::ui::Object* e) {
    if (e) e->text.set("");
}

}  // namespace

void GameController::ReDrawStocks() {
    // Only the holdings the count says are there; a loaded count may disagree with the list.
    const size_t counted = std::min(size_t(std::max(portfolioSize, 0)), stocks.size());
    m = 0;
    for (size_t i = 0; i < counted; ++i) m += stocks[i].total;
    secTotal = m;
    // Holdings worth 120 and 80 beside a bankroll of 50 give a secTotal of 200 and a portTotal of
    // 250. Both must be set before UpdateStockMoneys, which prints the fields as they stand.
    portTotal = secTotal + bankroll;
    UpdateStockMoneys();
    // The count follows the list from here on, so a loaded count of 2 beside three holdings sums
    // two of them in this pass and three in the next.
    portfolioSize = int32_t(stocks.size());
    const size_t held = std::min(stocks.size(), kRows);
    for (size_t i = 0; i < held; ++i) {
        const Stock& stock = stocks[i];
        if (auto* e = cellOf(stockSymbolElements, i)) e->text.set(stock.symbol);
        setCommas0(cellOf(stockAmountElements, i), stock.amount);
        setCommas0(cellOf(stockPriceElements, i), stock.price);
        setCommas0(cellOf(stockTotalElements, i), stock.total);
        setCommas0(cellOf(stockProfitElements, i), stock.profit);
    }
    // With three holdings, rows 3 and 4 are emptied; otherwise a sold holding's texts would stay
    // on the screen.
    for (size_t i = held; i < kRows; ++i) {
        for (const auto* column : {&stockSymbolElements, &stockAmountElements, &stockPriceElements,
                                   &stockTotalElements, &stockProfitElements})
            blank(cellOf(*column, i));
    }
}

void GameController::UpdateStockMoneys() {
    setCommas0(investmentBankrollElement, bankroll, "$");
    setCommas0(secValueElement, secTotal, "$");
    setCommas0(portValueElement, portTotal, "$");
}
