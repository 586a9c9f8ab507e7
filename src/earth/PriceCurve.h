#pragma once
// The Earth's machines that are bought one at a time at rising prices: harvester and wire drones,
// solar farms and batteries. The k-th unit of a kind costs k^exponent × base clips; a batch costs
// the next prices in turn; a reboot takes every unit apart and gives back every clip spent on them.
#include "core/GameController.h"

struct PriceCurve {
    double GameController::*level;
    double GameController::*cost;  // the price of the next unit
    double GameController::*bill;  // the clips spent on the units owned
    double exponent;
    double base;
    double restart;  // the price after a reboot

    double priceOfUnit(double k) const;
};

// Buys `amount` units in turn while unused clips pay for them.
void buyUnits(GameController& g, const PriceCurve& curve, int amount);
// The price of the next `amount` units; 0 for none.
double batchPrice(const GameController& g, const PriceCurve& curve, int amount);
// The prices of the next 10, 100 and 1000 units, in one pass: each is the sum the batch price makes.
struct BatchPrices {
    double p10, p100, p1000;
};
BatchPrices batchPrices(const GameController& g, const PriceCurve& curve, int most);
// Whether the count or the price has changed since the batch prices were last worked out; if so,
// `key` takes the new ones. Asked in every step, so inline.
inline bool batchPricesStale(const GameController& g, const PriceCurve& curve,
                             GameController::BatchPricesFor& key) {
    const double level = g.*curve.level, cost = g.*curve.cost;
    if (key.level == level && key.cost == cost) return false;
    key = {level, cost};
    return true;
}
// Every unit apart, its clips back in unusedClips, the price at its start again.
void rebootUnits(GameController& g, const PriceCurve& curve);

namespace curves {
extern const PriceCurve harvesters, wireDrones, farms, batteries;
}
