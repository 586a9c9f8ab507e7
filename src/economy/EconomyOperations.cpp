/*
 * Fills the caller's map with handlers keyed by operation name. Most entries wrap a GameController
 * method through `action`; the chip opacity entry is a lambda, because it must convert its
 * arguments first. Assigning by key replaces an entry already stored under the same name.
 */
#include "economy/EconomyOperations.h"

#include "core/GameController.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

using operations::action;

}  // namespace

void registerEconomyOperations(std::map<std::string, Operation>& ops) {
    // wire market
    ops["adjustWirePrice"] = action(&GameController::adjustWirePrice);
    ops["buyWire"] = action(&GameController::buyWire);
    ops["toggleWireBuyer"] = action(&GameController::toggleWireBuyer);
    // AutoClippers and MegaClippers
    ops["makeClipper"] = action(&GameController::makeClipper);
    ops["makeMegaClipper"] = action(&GameController::makeMegaClipper);
    ops["makeClipperForFree"] = action(&GameController::makeClipperForFree);
    ops["makeMegaClipperForFree"] = action(&GameController::makeMegaClipperForFree);
    ops["oneHundredClipperCheck"] = action(&GameController::oneHundredClipperCheck);
    // trust, processors and memory
    ops["calculateTrust"] = action(&GameController::calculateTrust);
    ops["addProc"] = action(&GameController::addProc);
    ops["addMem"] = action(&GameController::addMem);
    ops["UpdateMemoryProcessorText"] = action(&GameController::UpdateMemoryProcessorText);
    // operations and creativity
    ops["calculateOperations"] = action(&GameController::calculateOperations);
    ops["calculateCreativity"] = action(&GameController::calculateCreativity);
    ops["recalcCreativity2"] = action(&GameController::recalcCreativity2);
    // The method remembers that it has run, so repeated calls double creativity just once.
    ops["doubleCreativity"] = action(&GameController::doubleCreativity);
    // quantum computing
    ops["InitQChipList"] = action(&GameController::InitQChipList);
    // Each call moves the quantum clock on by 0.01, even when the waves are not redrawn.
    ops["quantumCompute"] = action(&GameController::quantumCompute);
    ops["SetOpacityAtValue"] = {2, 2, "i value", [](GameController& g, const Args& a) -> Result {
                                    // An index that is no whole number names no chip.
                                    const double i = a[0].number;
                                    // The range is tested before the cast, since converting NaN or
                                    // a huge double to int is undefined. NaN fails the comparison
                                    // and becomes -1, which SetOpacityAtValue ignores, as it does
                                    // an index past the last chip element.
                                    g.SetOpacityAtValue(i >= 0 && i < 1e6 ? int(i) : -1, float(a[1].number));
                                    return std::nullopt;
                                }};
    // Sums the wave values quantumCompute last stored, so the burst depends on that having run
    // before.
    ops["qComp"] = action(&GameController::qComp);
}
