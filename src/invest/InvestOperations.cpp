/*
 * Enters the investment engine's methods into the operation map under their own names. Those
 * without arguments or a result go through action, while the lambdas handle the rest: createStock
 * checks its budget, SetRisk turns a number into a list index, and generateSymbol hands back its
 * result as JSON.
 */
#include "invest/InvestOperations.h"

#include <cmath>

#include "core/GameController.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

using operations::action;

// A drop-down index from the console: out-of-range numbers become -1, which no entry has.
int entryIndex(double v) {
    // Converting a double that int cannot hold is undefined behaviour, so the range is tested
    // before the cast. The cast drops the fraction, so 1.9 selects entry 1.
    return std::isfinite(v) && v >= -1e6 && v <= 1e6 ? int(v) : -1;
}

}  // namespace

void registerInvestOperations(std::map<std::string, Operation>& ops) {
    ops["UpdateStockCode"] = action(&GameController::UpdateStockCode);
    ops["stockShop"] = action(&GameController::stockShop);
    ops["ReDrawStocks"] = action(&GameController::ReDrawStocks);
    // The amount test is written as a negated comparison so that NaN, which fails every
    // comparison, is refused along with values below 1.
    ops["createStock"] = {1, 1, "dollars", [](GameController& g, const Args& a) -> Result {
                              // The engine buys only with a budget of a dollar or more; less buys nothing
                              // a holding could be (its amount would be 0 / 0).
                              if (a[0].isString || !(a[0].number >= 1) || std::isinf(a[0].number))
                                  return nlohmann::json{{"error", "dollars: 1 or more"}};
                              g.createStock(a[0].number);
                              return std::nullopt;
                          }};
    ops["generateSymbol"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                 return nlohmann::json(g.generateSymbol());
                             }};
    ops["sellStock"] = action(&GameController::sellStock);
    ops["updateStocks"] = action(&GameController::updateStocks);
    ops["UpdateStockMoneys"] = action(&GameController::UpdateStockMoneys);
    ops["investDeposit"] = action(&GameController::investDeposit);
    ops["investWithdraw"] = action(&GameController::investWithdraw);
    // Indexes 0, 1 and 2 select low, medium and high risk. Any other index, including the -1 from
    // entryIndex, matches no branch in SetRisk and leaves the level unchanged without an error.
    ops["SetRisk"] = {1, 1, "index", [](GameController& g, const Args& a) -> Result {
                          g.SetRisk(entryIndex(a[0].number));
                          return std::nullopt;
                      }};
    ops["SetRiskLow"] = action(&GameController::SetRiskLow);
    ops["SetRiskMed"] = action(&GameController::SetRiskMed);
    ops["SetRiskHigh"] = action(&GameController::SetRiskHigh);
    ops["ShowRiskSetting"] = action(&GameController::ShowRiskSetting);
    ops["investUpgrade"] = action(&GameController::investUpgrade);
    ops["UpdateFunds"] = action(&GameController::UpdateFunds);
}
