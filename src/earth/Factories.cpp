// Clip factories, bought with unused clips at a price that grows by a factor falling with the
// count, and the counts at which the next factory and drone upgrades are offered.
#include <algorithm>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {

// The artifact that counts every factory as a processor while the Earth lasts.
constexpr int kFactoryProcessorsArtifact = 40;
constexpr double kFirstFactoryCost = 100000000;

// How much dearer the next factory is after the n-th. Space production can leave a count between
// the ranges, which keeps the price.
double priceFactor(double n) {
    if (n >= 1 && n <= 7) return 11 - n;
    if (n >= 8 && n <= 12) return 2;
    if (n >= 13 && n <= 19) return 1.5;
    if (n >= 20 && n <= 38) return 1.25;
    if (n >= 39 && n <= 78) return 1.15;
    if (n >= 79) return 1.1;
    return 1;
}

void writeFactories(GameController& g) {
    if (g.factoryLevelDisplayElement)
        g.factoryLevelDisplayElement->text.setNumber(format::appendCruncher, g.factoryLevel, 2);
    if (g.factoryCostDisplayElement)
        g.factoryCostDisplayElement->text.setNumber(format::appendCruncher, g.factoryCost, 2, {}, " clips");
}

void writeProcessors(GameController& g) {
    if (g.processorsElement)
        g.processorsElement->text.setNumber(format::appendPlain, g.processorsInEffect(), 0);
}

}  // namespace

void GameController::makeFactory() {
    if (!(unusedClips >= factoryCost)) return;
    unusedClips -= factoryCost;
    factoryBill += factoryCost;
    factoryLevel += 1;
    if (artifacts().IsArtifactActive(kFactoryProcessorsArtifact) && spaceFlag == 0) {
        processorsArtifactAdd2 = factoryLevel;
        writeProcessors(*this);
    } else {
        processorsArtifactAdd2 = 0;
    }
    recalcCreativity2();
    const double n = factoryLevel;
    maxFactoryLevel = std::max(maxFactoryLevel, n);
    updateUpgrades();
    factoryCost *= priceFactor(n);
    writeFactories(*this);
}

void GameController::factoryReboot() {
    unusedClips += factoryBill;
    factoryLevel = 0;
    factoryBill = 0;
    factoryCost = kFirstFactoryCost;
    // The count is written too: a panel that still showed the factories taken apart would mislead.
    writeFactories(*this);
    processorsArtifactAdd2 = 0;
    writeProcessors(*this);
    recalcCreativity2();
}

void GameController::updateUpgrades() {
    maxFactoryLevel = std::max(maxFactoryLevel, factoryLevel);
    maxDroneLevel = std::max(maxDroneLevel, harvesterLevel + wireDroneLevel);
    const double factories = maxFactoryLevel < 10   ? 10
                             : maxFactoryLevel < 20 ? 20
                             : maxFactoryLevel < 50 ? 50
                                                    : 0;
    const double drones = maxDroneLevel < 500     ? 500
                          : maxDroneLevel < 5000  ? 5000
                          : maxDroneLevel < 50000 ? 50000
                                                  : 0;
    auto write = [](platform::ui::Object* e, double threshold, std::string_view unit) {
        if (!e) return;
        if (threshold == 0)
            e->text.set("-");
        else
            e->text.setNumber(format::appendWithCommas, threshold, 0, {}, unit);
    };
    write(nextFactoryUpgradeElement, factories, " Factories");
    write(nextDroneUpgradeElement, drones, " Drones");
}
