// Rewrites the displayed values from the game state: after a load, and by two reveals.
#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"

namespace {

using platform::ui::Object;

// A null element is skipped here and in the three helpers below, so refresh() can name every
// display without testing first whether the screen has made it.
void cruncher(Object* e, double v, std::string_view suffix = {}) {
    if (e) e->text.setNumber(format::appendCruncher, v, 2, {}, suffix);
}
void commas2(Object* e, double v, std::string_view prefix = {}, std::string_view suffix = {}) {
    if (e) e->text.setNumber(format::appendWithCommas, v, 2, prefix, suffix);
}
void commas0(Object* e, double v, std::string_view prefix = {}, std::string_view suffix = {}) {
    if (e) e->text.setNumber(format::appendWithCommas, v, 0, prefix, suffix);
}
void plain(Object* e, double v) {
    if (e) e->text.setNumber(format::appendPlain, v, 0);
}

}  // namespace

// Copies the controller's stored figures into their text elements, so a value set without its own
// display code, as by a load, becomes visible. It is more than a redraw: it also clears the
// tournament mark, hides the victory element and calls the price and upgrade updates, whose order
// against the plain writes matters.
void GameController::refresh() {
    const ArtifactManager& a = artifacts();
    // Without a combat manager the count reads as 0.
    cruncher(driftersKilledElement, combat ? combat->driftersKilled : 0);
    cruncher(availableMatterDisplayElement, availableMatter, " g");
    UpdateHonorDisplay();
    plain(clipmakerLevel2Element, clipmakerLevel);
    commas2(clipperCostElement, clipperCost);
    cruncher(acquiredMatterDisplayElement, acquiredMatter, " g");
    cruncher(nanoWireElement, wire, " inches");
    cruncher(probesBornDisplayElement, probeDescendents);
    cruncher(probesTotalDisplayElement, probeCount);
    commas0(probesLaunchedDisplayElement, probeLaunchLevel);
    cruncher(probeCostDisplayElement, probeCost, " clips");
    // The sum exists only in the text: with probeCombat 3 and an artifact bonus of 2 it shows 5,
    // while probeCombat stays 3. Replication, hazard, exploration and speed below work the same
    // way.
    plain(probeCombatDisplayElement, probeCombat + double(a.probeCombatMult));
    plain(probeWireDisplayElement, probeWire);
    plain(probeHarvDisplayElement, probeHarv);
    plain(probeFacDisplayElement, probeFac);
    plain(probeRepDisplayElement, probeRep + double(a.probeReplicationMult));
    plain(probeHazDisplayElement, probeHaz + double(a.probeHazardMult));
    plain(probeExplorationElement, probeNav + double(a.probeExplorationMult));
    if (probeSpeedDisplayElement)
        probeSpeedDisplayElement->text.set(format::plainFloat(probeSpeed + a.probeSpeedMult));
    plain(probeTrustDisplayElement, probeTrust);
    plain(memoryElement, memory);
    plain(processorsElement, processors + double(a.processorsAdd) + processorsArtifactAdd2);
    commas2(marginElement, margin, "$");
    plain(marketingLvlElement, marketingLvl);
    commas2(adCostElement, GetMarketingCost());
    cruncher(factoryCostDisplayElement, factoryCost, " clips");
    cruncher(unusedClipsDisplayElement, unusedClips, " clips");
    cruncher(wireDroneCostDisplayElement, wireDroneCost, " clips");
    cruncher(harvesterCostDisplayElement, harvesterCost, " clips");
    cruncher(factoryLevelDisplayElement, factoryLevel);
    commas0(wireDroneLevelDisplayElement, wireDroneLevel);
    commas0(harvesterLevelDisplayElement, harvesterLevel);
    commas0(megaClipperCostElement, megaClipperCost);
    plain(megaClipperLevelElement, megaClipperLevel);
    // With its dollar sign, as the trades write it: the label says only "Cash: ".
    commas0(investmentBankrollElement, bankroll, "$");
    commas0(secValueElement, secTotal, "$");
    commas0(portValueElement, portTotal, "$");
    commas0(investUpgradeCostElement, investUpgradeCost, {}, " Yomi");
    commas0(yomiDisplayElement, yomi);  // the row's label says "Yomi: "
    plain(investmentLevelElement, investLevel);
    // The stored level counts from 0 and the shown one from 1, as in OpeningMessage(): a stored 2
    // reads as 3.
    plain(prestigeUcounterElement, prestigeU + 1);
    plain(prestigeScounterElement, prestigeS + 1);
    UpdateTourneyCostDisplay(0);
    commas0(maxTrustDisplayElement, maxTrust);
    // This changes game state, not text: a refresh during a running tournament drops its mark.
    tourneyInProg = 0;
    if (victoryDivElement) victoryDivElement->visible = false;
    // Shows the stored price without deriving it again. A fresh game sets it to floor(500 *
    // (probeTrust + 1)^1.47), which gives 500 at trust 0 and 1385 at trust 1.
    commas0(probeTrustCostDisplayElement, probeTrustCost);
    cruncher(farmCostElement, farmCost, " clips");
    cruncher(batteryCostElement, batteryCost, " clips");
    commas0(farmLevelElement, farmLevel);
    commas0(batteryLevelElement, batteryLevel);
    if (combat) combat->refreshBattleTexts();
    updateDronePrices();
    // Both drone costs were already written above; they are written again so that the texts match
    // the costs as they stand after updateDronePrices().
    cruncher(harvesterCostDisplayElement, harvesterCost, " clips");
    cruncher(wireDroneCostDisplayElement, wireDroneCost, " clips");
    updateUpgrades();
    // The power figures as they stand: a refresh is no step of the balance, so a load neither
    // charges the batteries nor adds momentum.
    if (projectList && projectList->project127 && projectList->project127->flag == 1) {
        // Reached only once project127 exists and its flag is 1; until then the power texts and
        // prices are left untouched.
        writePowerTexts();
        updatePowPrices();
    }
}
