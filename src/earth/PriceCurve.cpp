/*
 * Works on any machine kind through the member pointers in its PriceCurve, so the same functions
 * serve all four curves. Buying keeps level, cost and bill in step; batch pricing only reads them,
 * and a reboot refunds the bill and resets all three.
 */
#include "earth/PriceCurve.h"

#include <cmath>

double PriceCurve::priceOfUnit(double k) const {
    return std::pow(k, exponent) * base;
}

void buyUnits(GameController& g, const PriceCurve& curve, int amount) {
    for (int i = 0; i < amount; ++i) {
        const double price = g.*curve.cost;
        // The price only rises with a purchase: once one unit cannot be paid, neither can the rest.
        if (!(g.unusedClips >= price)) break;
        g.unusedClips -= price;
        g.*curve.bill += price;
        g.*curve.level += 1;
        // Level already counts the unit just bought, so + 1 names the next one: after the first
        // harvester this is 2^2.25 × 1,000,000, about 4.76 million.
        g.*curve.cost = curve.priceOfUnit(g.*curve.level + 1);
    }
}

double batchPrice(const GameController& g, const PriceCurve& curve, int amount) {
    if (amount <= 0) return 0;
    const double count = g.*curve.level;
    // The first unit takes the stored cost, which need not match the curve, as the farms show
    // after a reboot.
    double price = g.*curve.cost;
    for (int i = 1; i <= amount - 1; ++i) price += curve.priceOfUnit(count + i + 1);
    return price;
}

BatchPrices batchPrices(const GameController& g, const PriceCurve& curve, int most) {
    const double count = g.*curve.level;
    BatchPrices out{0, 0, 0};
    double price = g.*curve.cost;
    for (int amount = 1; amount <= most; ++amount) {
        // Adds in the same order as batchPrice, so rounding agrees too. Sizes above `most` stay 0.
        if (amount > 1) price += curve.priceOfUnit(count + (amount - 1) + 1);
        if (amount == 10) out.p10 = price;
        if (amount == 100) out.p100 = price;
        if (amount == 1000) out.p1000 = price;
    }
    return out;
}

void rebootUnits(GameController& g, const PriceCurve& curve) {
    // The refund must come before the bill is cleared.
    g.unusedClips += g.*curve.bill;
    g.*curve.level = 0;
    g.*curve.bill = 0;
    g.*curve.cost = curve.restart;
}

namespace curves {
const PriceCurve harvesters{&GameController::harvesterLevel,
                            &GameController::harvesterCost,
                            &GameController::harvesterBill,
                            2.25,
                            1000000,
                            1000000};
const PriceCurve wireDrones{&GameController::wireDroneLevel,
                            &GameController::wireDroneCost,
                            &GameController::wireDroneBill,
                            2.25,
                            1000000,
                            1000000};
// Restart is a tenth of base: the first farm after a reboot costs 10 million, but the second
// 2^2.78 × 100 million, about 687 million.
const PriceCurve farms{&GameController::farmLevel,
                       &GameController::farmCost,
                       &GameController::farmBill,
                       2.78,
                       100000000,
                       10000000};
const PriceCurve batteries{&GameController::batteryLevel,
                           &GameController::batteryCost,
                           &GameController::batteryBill,
                           2.54,
                           10000000,
                           1000000};
}  // namespace curves
