// AutoClippers and MegaClippers: machines bought with money, each purchase raising the next price
// geometrically. Their production runs in the fast step through clipClick.
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {

constexpr int kHundredClipperArtifact = 7;
constexpr int kLoyaltyChipArtifact = 18;
constexpr int kPyramidArtifact = 43;

void writePlain(platform::ui::Object* e, double value) {
    if (e) e->text.setNumber(format::appendPlain, value, 0);
}

void writeCommas2(platform::ui::Object* e, double value) {
    if (e) e->text.setNumber(format::appendWithCommas, value, 2);
}

}  // namespace

// The price is 1.1^level + 5, so ten machines make the next cost about $7.59. The same formula
// stands in makeClipperForFree and must change with it.
void GameController::makeClipper() {
    if (funds >= clipperCost) {
        clipmakerLevel += 1;
        // Takes the price that was just compared with funds, before the recomputation below
        // replaces it.
        funds -= clipperCost;
        writePlain(clipmakerLevel2Element, clipmakerLevel);
    }
    // Recomputed also after a failed purchase.
    clipperCost = std::pow(1.1, clipmakerLevel) + 5;
    writeCommas2(clipperCostElement, clipperCost);
    if (artifacts().IsArtifactActive(kPyramidArtifact)) {
        const float r = engine().random().value();
        if (double(r) <= 0.05) {
            // The payout grows with the machines owned, counting one bought in this call: 40 of
            // them give $40,000.
            const double amount = clipmakerLevel * 1000;
            funds += amount;
            displayMessage(artifacts().GetArtifactName(kPyramidArtifact) + " generated $" +
                           format::formatWithCommas(amount, 0));
        }
    }
}

void GameController::makeMegaClipper() {
    if (funds >= megaClipperCost) {
        megaClipperLevel += 1;
        funds -= megaClipperCost;
        writePlain(megaClipperLevelElement, megaClipperLevel);
        UpdateFunds();
    }
    // Each machine adds 7 percent: at level 10 the next costs about $1,967.15.
    megaClipperCost = std::pow(1.07, megaClipperLevel) * 1000;
    writeCommas2(megaClipperCostElement, megaClipperCost);
    if (artifacts().IsArtifactActive(kLoyaltyChipArtifact)) {
        const float r = engine().random().value();
        if (double(r) <= 0.06) {
            // The free variant makes no roll of its own, so a reward cannot set off another. Six
            // more levels still raise the next price by 1.07^6, about half as much again.
            for (int i = 0; i < 6; ++i) makeMegaClipperForFree();
            displayMessage("Hex-Dimensional MegaClipper Loyalty Chip rewarded 6 MegaClippers");
        }
    }
}

// Leaves funds alone, but the level still rises, so a gift makes the next bought machine dearer.
void GameController::makeClipperForFree() {
    clipmakerLevel += 1;
    writePlain(clipmakerLevel2Element, clipmakerLevel);
    clipperCost = std::pow(1.1, clipmakerLevel) + 5;
    writeCommas2(clipperCostElement, clipperCost);
}

void GameController::makeMegaClipperForFree() {
    megaClipperLevel += 1;
    writePlain(megaClipperLevelElement, megaClipperLevel);
    megaClipperCost = std::pow(1.07, megaClipperLevel) * 1000;
    writeCommas2(megaClipperCostElement, megaClipperCost);
}

void GameController::oneHundredClipperCheck() {
    // Asks how many are held, not whether one is active. The sum is flat: three pay the same as
    // one.
    if (artifacts().GetNumberOfArtifactsOfID(kHundredClipperArtifact) < 1) return;
    displayMessage(std::string(ArtifactManager::HUNDRED_CLIPPER_MESSAGE));
    funds += 500000;
}
