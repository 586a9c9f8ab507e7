/*
 * Registers the strategy tournament's operations by name. Methods without arguments or result go
 * through action(); a lambda stands where a value is answered, an argument is read or the
 * strategies behind g.s are needed. The lambdas with an argument read a[0] unchecked, so the
 * caller must pass one. Arguments arrive as numbers and go through wholeArg where a whole one is
 * wanted.
 */
#include "strategy/StrategyOperations.h"

#include <cmath>

#include "core/GameController.h"
#include "strategy/Strats.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

using operations::action;

// Whole numbers within reason; anything else becomes a value the operation treats as out of range.
int wholeArg(double v, int outOfRange) {
    // The range is tested before the cast, as converting NaN or a double outside int's range is
    // undefined. Fractions are cut towards zero: 2.9 gives 2, while 1000001 gives outOfRange.
    return std::isfinite(v) && v >= -1e6 && v <= 1e6 ? int(v) : outOfRange;
}

}  // namespace

void registerStrategyOperations(std::map<std::string, Operation>& ops) {
    ops["InitializeStrats"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                   // Does nothing while g.s is null.
                                   if (g.s) g.s->InitializeStrats();
                                   return std::nullopt;
                               }};
    ops["UpdateStrats"] = action(&GameController::UpdateStrats);
    ops["findBiggestPayoff"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                    return nlohmann::json(g.findBiggestPayoff());
                                }};
    ops["whatBeatsLast"] = {1, 1, "myPos", [](GameController& g, const Args& a) -> Result {
                                // Passed on unrounded: 1 asks about vMovePrev, and every other
                                // value about hMovePrev.
                                return nlohmann::json(g.whatBeatsLast(a[0].number));
                            }};
    ops["PickStrategyDropdown"] = {1, 1, "index", [](GameController& g, const Args& a) -> Result {
                                       // NaN, an infinity or a number beyond a million either way
                                       // becomes index 0.
                                       g.PickStrategyDropdown(wholeArg(a[0].number, 0));
                                       return std::nullopt;
                                   }};
    ops["reapplyPick"] = action(&GameController::reapplyPick);
    ops["newTourney"] = action(&GameController::newTourney);
    ops["runTourney"] = action(&GameController::runTourney);
    ops["toggleAutoTourney"] = action(&GameController::toggleAutoTourney);
    ops["UpdateTourneyCostDisplay"] = {1, 1, "newAmount", [](GameController& g, const Args& a) -> Result {
                                           g.UpdateTourneyCostDisplay(wholeArg(a[0].number, 0));
                                           return std::nullopt;
                                       }};
    ops["UpdateYomiDisplay"] = action(&GameController::UpdateYomiDisplay);
    ops["doubleYomi"] = action(&GameController::doubleYomi);
    ops["revealGrid"] = action(&GameController::revealGrid);
    ops["revealResults"] = action(&GameController::revealResults);
    ops["checkAutoTourney"] = action(&GameController::checkAutoTourney);
    ops["resumeInterruptedTourney"] = action(&GameController::resumeInterruptedTourney);
}
