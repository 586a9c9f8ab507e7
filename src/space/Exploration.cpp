// What launched probes do by themselves in every fast step: explore the universe, lose some of
// their number to hazards, build factories and drones, replicate, and drift into drifters. Every
// count is continuous: probes, factories and drones grow by fractions.
//
// What is spent is capped by the clips there are; a balance that rounding has left a little below
// zero counts as none, so no count can run away below zero.
#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"

namespace {

using platform::ui::Object;

void crunched(Object* e, double v, std::string_view suffix = {}) {
    if (e) e->text.setNumber(format::appendCruncher, v, 2, {}, suffix);
}

bool bought(const Project* p) {
    return p && p->flag == 1;
}

// Replication stops at about 10^48 probes.
constexpr double kMostProbesThatReplicate = 999999999999999999999999999999999999999999999999.0;

}  // namespace

void GameController::exploreUniverse() {
    const ArtifactManager& a = artifacts();
    const double speed = double(probeSpeed + a.probeSpeedMult);
    const double found =
        std::min(probeXBaseRate * probeCount * speed * (probeNav + double(a.probeExplorationMult)),
                 totalMatter - foundMatter);
    foundMatter += found;
    availableMatter += found;
    if (!writesScreen()) return;
    if (mdpsElement) mdpsElement->text.setNumber(format::appendCruncher, found * 100, 2, "(", " g per sec)");
    crunched(availableMatterDisplayElement, availableMatter, " g");
    UpdateExploreText();
}

void GameController::UpdateExploreText() {
    if (colonizedDisplayElement)
        colonizedDisplayElement->text.setNumber(format::appendFixed, 100 / (totalMatter / foundMatter), 12,
                                                {}, "% of universe explored");
}

void GameController::spaceStep() {
    if (probeCount < 0) probeCount = 0;
    encounterHazards();
    spawnFactories();
    spawnHarvesters();
    spawnWireDrones();
    spawnProbes();
    drift();
    if (combat) combat->checkForBattles();
}

namespace {

double powerOf(GameController::PowerOf& memo, double base, double exponent) {
    if (base != memo.base) memo = {base, std::pow(base, exponent)};
    return memo.value;
}

}  // namespace

void GameController::encounterHazards() {
    const double remediation = powerOf(hazardPower_, probeHaz + double(artifacts().probeHazardMult), 1.6);
    double loss = probeCount * (probeHazBaseRate / (3 * remediation + 1));
    if (projectList && bought(projectList->project129)) loss /= 2;  // the hull project
    if (loss < 1) {
        // Fractions of a probe add up until a whole one is lost.
        partialProbeHaz += loss;
        if (partialProbeHaz >= 1) {
            probeCount = std::max(probeCount - 1, 0.0);
            partialProbeHaz = 0;
            probesLostHaz += 1;
        }
    } else {
        const double lost = std::min(probeCount, loss);
        probeCount = std::max(probeCount - lost, 0.0);
        probesLostHaz += lost;
    }
    if (!writesScreen()) return;
    crunched(probesLostHazardsDisplayElement, probesLostHaz, ")");
    crunched(probesTotalDisplayElement, probeCount);
}

void GameController::spawnFactories() {
    constexpr double kPrice = 100000000;
    const double clipsThere = std::max(unusedClips, 0.0);
    double n = std::max(probeFac * probeFacBaseRate * probeCount * double(artifacts().probeFactoryMult), 0.0);
    if (clipsThere < n * kPrice) n = clipsThere / kPrice;
    unusedClips -= n * kPrice;
    factoryLevel += n;
    if (writesScreen()) crunched(factoryLevelDisplaySpaceElement, factoryLevel);
}

namespace {

// Drones: a fraction of one while the clips suffice, else only the whole ones they pay for.
void spawnDrones(GameController& g, double points, double rate, float mult, double& level, Object* text) {
    constexpr double kPrice = 2000000;
    const double clipsThere = std::max(g.unusedClips, 0.0);
    double n = std::max(points * rate * g.probeCount * double(mult), 0.0);
    if (clipsThere < n * kPrice) n = std::floor(clipsThere / kPrice);
    g.unusedClips -= n * kPrice;
    level += n;
    if (g.writesScreen() && text) text->text.setNumber(format::appendWithCommas, level, 0);
}

}  // namespace

void GameController::spawnHarvesters() {
    spawnDrones(*this, probeHarv, probeHarvBaseRate, artifacts().probeHarvesterMult, harvesterLevel,
                harvesterLevelDisplayElement);
}

void GameController::spawnWireDrones() {
    spawnDrones(*this, probeWire, probeWireBaseRate, artifacts().probeWireMult, wireDroneLevel,
                wireDroneLevelDisplayElement);
}

void GameController::spawnProbes() {
    double n = probeCount >= kMostProbesThatReplicate
                   ? 0
                   : probeCount * (probeRepBaseRate * (probeRep + double(artifacts().probeReplicationMult)));
    if (n > 0 && n < 1) {
        // A whole probe once the fractions reach one; until then the fraction itself is born.
        partialProbeSpawn += n;
        if (partialProbeSpawn >= 1) {
            n = 1;
            partialProbeSpawn = 0;
        }
    }
    const double clipsThere = std::max(unusedClips, 0.0);
    n = std::max(n, 0.0);
    if (clipsThere < n * probeCost) n = clipsThere / probeCost;
    unusedClips -= probeCost * n;
    probeDescendents += n;
    probeCount += n;
    if (!writesScreen()) return;
    crunched(probesBornDisplayElement, probeDescendents);
    crunched(probesTotalDisplayElement, probeCount);
}

void GameController::drift() {
    // Drift grows with the trust points owned, not with the design; rejecting it stops it.
    const double lost =
        projectList && bought(projectList->project148)
            ? 0
            : std::min(probeCount, probeCount * probeDriftBaseRate * powerOf(driftPower_, probeTrust, 1.2));
    probeCount -= lost;
    drifterCount += lost;
    probesLostDrift += lost;
    if (!writesScreen()) return;
    crunched(probesLostDriftDisplayElement, probesLostDrift, ")");
    crunched(probesTotalDisplayElement, probeCount);
    crunched(drifterCountElement, drifterCount);
}
