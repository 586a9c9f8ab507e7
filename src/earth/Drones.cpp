// Harvester drones gather matter and wire drones turn it into wire. Each kind is bought one drone
// at a time, alone or by ten, a hundred or a thousand, at a price that rises with the count.
#include <algorithm>

#include "core/GameController.h"
#include "earth/PriceCurve.h"
#include "format/NumberFormat.h"

namespace {

using platform::ui::Object;

// The count with separators, the next price with its scale word.
void writeDrones(Object* count, Object* price, double level, double cost) {
    // Either element may be null, and then its text is skipped while the purchase or reset that
    // led here still stands.
    if (count) count->text.setNumber(format::appendWithCommas, level, 0);
    if (price) price->text.setNumber(format::appendCruncher, cost, 2, {}, " clips");
}

}  // namespace

void GameController::Make1Harvester() {
    makeHarvester(1);
}
void GameController::Make10Harvester() {
    makeHarvester(10);
}
void GameController::Make100Harvester() {
    makeHarvester(100);
}
void GameController::Make1000Harvester() {
    makeHarvester(1000);
}
void GameController::Make1WireDrone() {
    makeWireDrone(1);
}
void GameController::Make10WireDrone() {
    makeWireDrone(10);
}
void GameController::Make100WireDrone() {
    makeWireDrone(100);
}
void GameController::Make1000WireDrone() {
    makeWireDrone(1000);
}

// The purchase comes first, because the texts and the peak below read harvesterLevel and
// harvesterCost as it leaves them.
void GameController::makeHarvester(int amount) {
    buyUnits(*this, curves::harvesters, amount);
    writeDrones(harvesterLevelDisplayElement, harvesterCostDisplayElement, harvesterLevel, harvesterCost);
    // The peak counts both kinds together, and std::max keeps it from falling when the levels do.
    // With 300 harvesters and 250 wire drones it is 550, past the threshold of 500, so
    // updateUpgrades offers 5000 next.
    maxDroneLevel = std::max(maxDroneLevel, harvesterLevel + wireDroneLevel);
    updateUpgrades();
}

void GameController::makeWireDrone(int amount) {
    buyUnits(*this, curves::wireDrones, amount);
    writeDrones(wireDroneLevelDisplayElement, wireDroneCostDisplayElement, wireDroneLevel, wireDroneCost);
    maxDroneLevel = std::max(maxDroneLevel, harvesterLevel + wireDroneLevel);
    updateUpgrades();
}

double GameController::GetCostForHarvesterDrones(int amount) const {
    return batchPrice(*this, curves::harvesters, amount);
}

double GameController::GetCostForWireDrones(int amount) const {
    return batchPrice(*this, curves::wireDrones, amount);
}

// The texts are rewritten after the reset, or they would go on showing the old count and price.
// The upgrade thresholds hang on the peak in maxDroneLevel, which a smaller count can't lower, so
// updateUpgrades isn't called.
void GameController::harvesterReboot() {
    rebootUnits(*this, curves::harvesters);
    writeDrones(harvesterLevelDisplayElement, harvesterCostDisplayElement, harvesterLevel, harvesterCost);
}

void GameController::wireDroneReboot() {
    rebootUnits(*this, curves::wireDrones);
    writeDrones(wireDroneLevelDisplayElement, wireDroneCostDisplayElement, wireDroneLevel, wireDroneCost);
}

void GameController::updateDronePrices() {
    if (batchPricesStale(*this, curves::harvesters, harvesterPricesFor_)) {
        // One call up to the largest batch yields the prices for 10, 100 and 1000 together. While
        // they aren't stale, the fields keep their earlier values.
        const BatchPrices p = batchPrices(*this, curves::harvesters, 1000);
        p10h = p.p10;
        p100h = p.p100;
        p1000h = p.p1000;
    }
    // Each kind is checked against its own marker, so one can be refreshed while the other keeps
    // its prices.
    if (batchPricesStale(*this, curves::wireDrones, wireDronePricesFor_)) {
        const BatchPrices p = batchPrices(*this, curves::wireDrones, 1000);
        p10w = p.p10;
        p100w = p.p100;
        p1000w = p.p1000;
    }
}
