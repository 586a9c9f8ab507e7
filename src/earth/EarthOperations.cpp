/*
 * Fills a map from operation names to callables that run methods of GameController, so the Earth
 * stage can be driven by name. Methods without parameters go through action, while those taking a
 * count go through buy or price, which turn the first argument into an int with countArg.
 * Purchases hand back no value and price queries a JSON number. Registering touches no game state;
 * that happens when an entry is run on a controller.
 */
#include "earth/EarthOperations.h"

#include <cmath>

#include "core/GameController.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

using operations::action;

// A count of machines: a whole number up to a million, anything else none at all.
int countArg(double v) {
    // The tests must come before the cast, since converting NaN or a double beyond int's range is
    // undefined behaviour. The cast drops the fraction, so 2.7 gives 2, while 2000000 gives 0.
    return std::isfinite(v) && v >= -1e6 && v <= 1e6 ? int(v) : 0;
}

// The member pointer is captured by value, so the callable stays valid after buy returns. It reads
// a[0] without a size check and so needs at least one argument.
Operation buy(void (GameController::*member)(int)) {
    return {1, 1, "amount", [member](GameController& g, const Args& a) -> Result {
                (g.*member)(countArg(a[0].number));
                // No value comes back, so a caller who wants to know what was bought has to
                // compare the controller's state before and after.
                return std::nullopt;
            }};
}

// Accepts only const members, so asking for a price can't be wired to a method that spends.
Operation price(double (GameController::*member)(int) const) {
    return {1, 1, "amount", [member](GameController& g, const Args& a) -> Result {
                return nlohmann::json((g.*member)(countArg(a[0].number)));
            }};
}

}  // namespace

// Assigning through operator[] replaces an entry already registered under the same name, so names
// must be unique across whatever else fills the map.
void registerEarthOperations(std::map<std::string, Operation>& ops) {
    // factories and their upgrade thresholds
    ops["makeFactory"] = action(&GameController::makeFactory);
    ops["factoryReboot"] = action(&GameController::factoryReboot);
    ops["updateUpgrades"] = action(&GameController::updateUpgrades);
    // drones
    ops["Make1Harvester"] = action(&GameController::Make1Harvester);
    ops["Make10Harvester"] = action(&GameController::Make10Harvester);
    ops["Make100Harvester"] = action(&GameController::Make100Harvester);
    ops["Make1000Harvester"] = action(&GameController::Make1000Harvester);
    ops["makeHarvester"] = buy(&GameController::makeHarvester);
    ops["Make1WireDrone"] = action(&GameController::Make1WireDrone);
    ops["Make10WireDrone"] = action(&GameController::Make10WireDrone);
    ops["Make100WireDrone"] = action(&GameController::Make100WireDrone);
    ops["Make1000WireDrone"] = action(&GameController::Make1000WireDrone);
    ops["makeWireDrone"] = buy(&GameController::makeWireDrone);
    ops["GetCostForHarvesterDrones"] = price(&GameController::GetCostForHarvesterDrones);
    ops["GetCostForWireDrones"] = price(&GameController::GetCostForWireDrones);
    ops["harvesterReboot"] = action(&GameController::harvesterReboot);
    ops["wireDroneReboot"] = action(&GameController::wireDroneReboot);
    ops["updateDronePrices"] = action(&GameController::updateDronePrices);
    // power
    ops["make1Farm"] = action(&GameController::make1Farm);
    ops["make10Farm"] = action(&GameController::make10Farm);
    ops["make100Farm"] = action(&GameController::make100Farm);
    ops["makeFarm"] = buy(&GameController::makeFarm);
    ops["make1Battery"] = action(&GameController::make1Battery);
    ops["make10Battery"] = action(&GameController::make10Battery);
    ops["make100Battery"] = action(&GameController::make100Battery);
    ops["makeBattery"] = buy(&GameController::makeBattery);
    ops["GetCostForFarms"] = price(&GameController::GetCostForFarms);
    ops["GetCostForBatteries"] = price(&GameController::GetCostForBatteries);
    ops["farmReboot"] = action(&GameController::farmReboot);
    ops["batteryReboot"] = action(&GameController::batteryReboot);
    // Running this by name advances the grid by a whole step: stored power and the power factor
    // can change, not just the texts.
    ops["updatePower"] = action(&GameController::updatePower);
    ops["updatePowPrices"] = action(&GameController::updatePowPrices);
    // matter and the swarm
    ops["acquireMatter"] = action(&GameController::acquireMatter);
    // Wire drones draw on the acquired matter that acquireMatter adds to, so running this second
    // lets matter gathered in a round become wire in the same round.
    ops["processMatter"] = action(&GameController::processMatter);
    ops["updateSwarm"] = action(&GameController::updateSwarm);
    ops["SwarmSliderAdjust"] = action(&GameController::SwarmSliderAdjust);
    ops["synchSwarm"] = action(&GameController::synchSwarm);
    ops["entertainSwarm"] = action(&GameController::entertainSwarm);
}
