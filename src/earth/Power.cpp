// The power grid: solar farms make power, batteries keep the surplus, factories and drones draw
// it. The power factor powMod scales what factories and drones make: the share of the demand met
// while power is short, 1 with enough, and growing past 1 with momentum.
#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "earth/PriceCurve.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {

using platform::ui::Object;

// The step's figures, per fast step.
struct Balance {
    // The first four are amounts per step, whereas capacity is a total that storedPower is
    // measured against.
    double supply, droneDraw, factoryDraw, demand, capacity;
};

// Works everything out afresh from the current levels and changes nothing. A farmRate of 50 with
// 10 farms and a multiplier of 1 gives a supply of 5 per step, which the texts show as 500 per
// second.
Balance balanceOf(const GameController& g) {
    Balance b;
    b.supply = g.farmRate * g.farmLevel / 100 * double(g.artifacts().solarFarmMult);
    b.droneDraw = (g.harvesterLevel * g.dronePowerRate) / 100 + (g.dronePowerRate * g.wireDroneLevel) / 100;
    b.factoryDraw = g.factoryLevel * g.factoryPowerRate / 100;
    b.demand = b.droneDraw + b.factoryDraw;
    b.capacity = g.batteryLevel * g.batterySize;
    return b;
}

// A whole number with separators, rounded halves to even first.
void writeRounded(Object* e, double v, std::string_view suffix) {
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    if (e) e->text.setNumber(format::appendWithCommas, std::nearbyint(v), 0, {}, suffix);
}

void writeFarms(GameController& g) {
    if (g.farmLevelElement) g.farmLevelElement->text.setNumber(format::appendWithCommas, g.farmLevel, 0);
    if (g.farmCostElement) g.farmCostElement->text.setNumber(format::appendCruncher, g.farmCost, 2);
}

void writeBatteries(GameController& g) {
    if (g.batteryLevelElement)
        g.batteryLevelElement->text.setNumber(format::appendWithCommas, g.batteryLevel, 0);
    if (g.batteryCostElement)
        g.batteryCostElement->text.setNumber(format::appendCruncher, g.batteryCost, 2, {}, " clips");
}

void writeBalance(GameController& g, const Balance& b) {
    if (g.performanceElement) {
        // With no machines there is nothing to perform, so the text is 0% even when powMod stands
        // at 1 or more.
        if (g.harvesterLevel == 0 && g.wireDroneLevel == 0 && g.factoryLevel == 0)
            g.performanceElement->text.set("0%");
        else
            writeRounded(g.performanceElement, g.powMod * 100, "%");
    }
    // The factor of 100 here turns a step's amount into a rate per second, unlike the one above,
    // which makes a percentage.
    writeRounded(g.powerConsumptionRateElement, b.demand * 100, " MW/sec");
    writeRounded(g.facPowConRateElement, b.factoryDraw * 100, " MW/sec");
    writeRounded(g.dronePowConRateElement, b.droneDraw * 100, " MW/sec");
    writeRounded(g.powerProductionRateElement, b.supply * 100, " MW/sec");
    // Charge and capacity are amounts, not rates, so they aren't multiplied by 100.
    if (g.maxStorageElement)
        g.maxStorageElement->text.setNumberPair(format::appendWithCommas, std::nearbyint(g.storedPower),
                                                std::nearbyint(b.capacity), 0, {}, " / ", " MWs");
}

}  // namespace

void GameController::make1Farm() {
    makeFarm(1);
}
void GameController::make10Farm() {
    makeFarm(10);
}
void GameController::make100Farm() {
    makeFarm(100);
}
void GameController::make1Battery() {
    makeBattery(1);
}
void GameController::make10Battery() {
    makeBattery(10);
}
void GameController::make100Battery() {
    makeBattery(100);
}

// The grid needs no notice of a purchase, since updatePower reads the levels anew at each step.
void GameController::makeFarm(int amount) {
    buyUnits(*this, curves::farms, amount);
    writeFarms(*this);
}

void GameController::makeBattery(int amount) {
    buyUnits(*this, curves::batteries, amount);
    writeBatteries(*this);
}

double GameController::GetCostForFarms(int amount) const {
    return batchPrice(*this, curves::farms, amount);
}

double GameController::GetCostForBatteries(int amount) const {
    return batchPrice(*this, curves::batteries, amount);
}

void GameController::farmReboot() {
    rebootUnits(*this, curves::farms);
    writeFarms(*this);
}

void GameController::batteryReboot() {
    rebootUnits(*this, curves::batteries);
    // The charge has to go with the batteries: updatePower draws on storedPower without looking at
    // capacity, so a leftover would still cover shortfalls.
    storedPower = 0;
    writeBatteries(*this);
}

void GameController::updatePower() {
    // The grid stands still unless both flags are 0; neither the charge, the factor nor the texts
    // change then.
    if (humanFlag != 0 || spaceFlag != 0) return;
    const Balance b = balanceOf(*this);
    // With a multiplier of 1 the factor gains 0.0001 a step, or 0.01 over a hundred steps.
    const double momentumStep = double(artifacts().momentumMult) * 0.0001;
    // Equality belongs here, so a grid with no supply and no demand never reaches the divisions by
    // demand below.
    if (b.supply >= b.demand) {
        // Stores the surplus or the room left, whichever is smaller: with a surplus of 5 and 98 of
        // 100 stored, 2 go in. Without the outer test, a charge above capacity would make the room
        // negative and be drained.
        if (storedPower < b.capacity) storedPower += std::min(b.supply - b.demand, b.capacity - storedPower);
        // Lifts the factor only from below 1, so growth already gained through momentum is kept.
        if (powMod < 1) powMod = 1;
        if (momentum == 1) powMod += momentumStep;
    } else {
        const double shortfall = b.demand - b.supply;
        // The batteries cover the whole shortfall, so the factor isn't cut and momentum goes on
        // building.
        if (storedPower > 0 && storedPower >= shortfall) {
            if (momentum == 1) powMod += momentumStep;
            storedPower -= shortfall;
        } else if (storedPower > 0) {
            // What the batteries held is spent; the factor never falls below nothing at all.
            powMod = std::max(0.0, (b.supply - (shortfall - storedPower)) / b.demand);
            // Cleared only after the factor is worked out, because that still reads the charge.
            storedPower = 0;
        } else {
            // With nothing stored, a supply of 6 against a demand of 10 gives 0.6, and any growth
            // past 1 is lost.
            powMod = b.supply / b.demand;
        }
    }
    // The balance dates from the start of the step, while writeBalance reads the factor and charge
    // as the step left them.
    if (writesScreen()) writeBalance(*this, b);
}

// Refreshes the texts without advancing the grid, and asks neither writesScreen nor the stage
// flags.
void GameController::writePowerTexts() {
    writeBalance(*this, balanceOf(*this));
}

// Works like updateDronePrices, but the largest batch for farms and batteries is 100, so there is
// no price for a thousand.
void GameController::updatePowPrices() {
    if (batchPricesStale(*this, curves::farms, farmPricesFor_)) {
        const BatchPrices p = batchPrices(*this, curves::farms, 100);
        p10f = p.p10;
        p100f = p.p100;
    }
    if (batchPricesStale(*this, curves::batteries, batteryPricesFor_)) {
        const BatchPrices p = batchPrices(*this, curves::batteries, 100);
        p10b = p.p10;
        p100b = p.p100;
    }
}
