// Operations and creativity. Processors fill memory with operations (1000 per unit of memory);
// operations above that limit, from quantum bursts, are temporary and fade after a delay. With
// memory full and creativity switched on, the processors produce creativity instead.
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {
// Added to the fade in every step once the delay has passed, so the fade accelerates.
const double kFadeStep = std::pow(3.0, 3.5) / 1000;
}  // namespace

void GameController::calculateOperations() {
    if (tempOps > 0) {
        opFadeTimer += 1;
        if (opFadeTimer > opFadeDelay) opFade += kFadeStep;
    }
    double t = 0;
    if (tempOps > 0) t = std::nearbyint(tempOps - opFade);
    tempOps = t;

    const double limit = memory * 1000;
    if (t + standardOps < limit) {
        // Temporary operations that fit under the limit become standard ones.
        standardOps = t + standardOps;
        tempOps = 0;
        t = 0;
    }
    // Taken before this step's production, so it shows the value of the step before.
    operations = std::floor(standardOps + std::floor(t));

    if (limit > operations) {
        const ArtifactManager& a = artifacts();
        const double p = processorsInEffect();
        const double e = std::min(p / 10, limit - operations) * double(a.processorMult);
        standardOps += a.geometricProcessorArtifactEnabled ? e + p * (e * 0.02) : e;
    }
    if (standardOps > limit) standardOps = limit;
}

void GameController::calculateCreativity() {
    creativityCounter += 1;
    const ArtifactManager& a = artifacts();
    const double level = prestigeS / 10;
    double b = level * creativitySpeed2 + (creativitySpeed2 + (creativitySpeed + creativitySpeed * level));
    if (a.geometricProcessorArtifactEnabled) b += creativitySpeed * 0.02 * processorsInEffect();
    const double c = 400 / b / double(a.processorMult);
    if (creativityCounter < c) return;
    // Faster than one point per step: the fraction of a point per step is added instead.
    if (c >= 1)
        creativity += 1;
    else
        creativity += b / 400;
    creativityCounter = 0;
}

void GameController::recalcCreativity2() {
    const ArtifactManager& a = artifacts();
    const double added = processorsArtifactAdd2 + double(a.processorsAdd);
    creativitySpeed2 = added + std::log10(added) * std::pow(added, 1.1);
    if (a.geometricProcessorArtifactEnabled)
        creativitySpeed2 += creativitySpeed2 * 0.02 * processorsInEffect();
    // No artifact processors: log10(0) times 0 is not a number.
    if (std::isnan(creativitySpeed2)) creativitySpeed2 = 0;
}

void GameController::doubleCreativity() {
    if (doubleCreativityHappened) return;
    doubleCreativityHappened = true;
    creativity *= 2;
    if (creativityElement) creativityElement->text.setNumber(format::appendWithCommas, creativity, 0);
    displayMessage("Superluminous Supernova activated, creativity doubled");
}
