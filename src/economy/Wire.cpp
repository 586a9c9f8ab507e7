// The wire market: spools bought at a price that wanders around a drifting base price, and the
// automatic buyer that buys a spool whenever the wire runs out.
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {
constexpr int kReimbursementArtifact = 48;
}

void GameController::adjustWirePrice() {
    wirePriceTimer += 1;
    // Without purchases the base price sinks by a thousandth every 25 seconds, down to 15.
    if (wirePriceTimer > 250 && wireBasePrice > 15) {
        wirePriceTimer = 0;
        wireBasePrice = wireBasePrice + wireBasePrice / -1000;
    }
    const float r = engine().random().value();
    if (double(r) < 0.015) {
        wirePriceCounter += 1;
        wireCost = std::ceil(wireBasePrice + 6 * std::sin(wirePriceCounter));
    }
    if (wireCostElement) wireCostElement->text.setNumber(format::appendWithCommas, wireCost, 2);
}

void GameController::buyWire() {
    if (funds < wireCost) return;
    wirePriceTimer = 0;
    wire += std::floor(wireSupply * double(artifacts().wireMult));
    funds -= wireCost;
    if (artifacts().IsArtifactActive(kReimbursementArtifact)) {
        const float r = engine().random().value();
        if (double(r) <= 0.5) {
            funds += wireCost;
            if (wireMessageCounter <= 9) {
                displayMessage("Reimbursed by the Unstable Wire Reimbursment Portal");
                wireMessageCounter += 1;
            }
        }
    }
    wirePurchase += 1;
    // The higher base price shows at the next redraw of the price, not now.
    wireBasePrice += 0.05;
    UpdateWire();
}

void GameController::UpdateWire() {
    if (!writesScreen()) return;
    const std::string_view unit = wire == 1 ? " inch" : " inches";
    if (wireElement) wireElement->text.setNumber(format::appendWithCommas, wire, 0, {}, unit);
    if (wireProductionDivElement)
        wireProductionDivElement->text.setNumber(format::appendWithCommas, wire, 0, {}, unit);
}

void GameController::toggleWireBuyer() {
    wireBuyerStatus = wireBuyerStatus == 1 ? 0 : 1;
    if (wireBuyerStatusElement) wireBuyerStatusElement->text.set(wireBuyerStatus == 1 ? "ON" : "OFF");
}
