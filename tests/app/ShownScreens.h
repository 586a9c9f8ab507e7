/*
 * Puts a GameController into the state of a late screen without playing up to it: layoutManager
 * methods reveal the panels, then flags and amounts are written straight into the fields. Nothing
 * is reset first, so whatever an earlier call set stays unless it is overwritten. The controller's
 * layoutManager must already exist, as must combat for space and projectList for everyProject,
 * because they are dereferenced directly.
 */
#pragma once
// Games set up to show every panel of a phase, with numbers as long as play makes them, for the
// tests that look at the whole screen at many sizes.
#include "core/GameController.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "view/LayoutManager.h"

namespace app::screens {

inline void business(GameController& g) {
    LayoutManager& l = *g.layoutManager;
    // The braced list deduces one pointer-to-member type, so a method with another signature
    // cannot join it and needs its own call.
    for (auto reveal :
         {&LayoutManager::ShowClippers, &LayoutManager::ShowMegaClippers, &LayoutManager::ShowWireBuyer,
          &LayoutManager::ShowRevTracker, &LayoutManager::ShowToth, &LayoutManager::ShowComputations,
          &LayoutManager::ShowQuantumComputing, &LayoutManager::ShowInvestmentGrid,
          &LayoutManager::ShowStrategicModeling, &LayoutManager::ShowAutoTourneysButton})
        (l.*reveal)();
    g.compFlag = g.autoClipperFlag = g.megaClipperFlag = g.wireBuyerFlag = g.revPerSecFlag = 1;
    g.qFlag = g.investmentEngineFlag = g.strategyEngineFlag = g.autoTourneyFlag = 1;
    g.clips = 48210;
    g.unsoldClips = 1320;
    g.wire = 80000;
    g.clipmakerLevel = 38;
    g.megaClipperLevel = 4;
    g.funds = 2841.37;
    g.trust = 19;
    g.processors = 7;
    g.memory = 12;
    g.creativityOn = true;
    g.creativity = 145;
    g.yomi = 2300;
    // The reference matters: a copy of each chip would leave the controller's own chips unchanged.
    for (auto& chip : g.qChips) chip.active = 1;
}

inline void earth(GameController& g) {
    LayoutManager& l = *g.layoutManager;
    l.ShowComputations();
    l.ShowQuantumComputing();
    l.ShowStrategicModeling();
    // Runs before humanFlag is cleared and before this phase's own panels are revealed; space
    // keeps the same order.
    l.HypnoDroneEvent();
    g.humanFlag = 0;
    for (auto reveal : {&LayoutManager::ShowPowerStuff, &LayoutManager::ShowNanoWireJazz,
                        &LayoutManager::ShowHarvesterDrones, &LayoutManager::ShowWireDrones,
                        &LayoutManager::ShowFactoryStuff, &LayoutManager::ShowSwarm})
        (l.*reveal)();
    g.vertUpdate = 2;
    g.compFlag = g.qFlag = g.strategyEngineFlag = 1;
    g.clips = 3.1e18;
    g.unusedClips = 2.2e17;
    g.availableMatter = 6e27;
    g.factoryLevel = 125;
    g.harvesterLevel = 31000;
    g.wireDroneLevel = 29000;
    g.farmLevel = 4200;
    g.batteryLevel = 900;
    g.processors = 120;
    g.memory = 140;
    g.creativityOn = true;
}

inline void space(GameController& g) {
    LayoutManager& l = *g.layoutManager;
    l.ShowComputations();
    l.ShowQuantumComputing();
    l.ShowStrategicModeling();
    l.HypnoDroneEvent();
    l.ShowSwarm();
    g.humanFlag = 0;
    g.spaceFlag = 1;
    g.qFlag = 1;
    l.ShowExploration();
    l.ShowCombat();
    l.ShowCombatProbeDesign();
    g.compFlag = g.strategyEngineFlag = 1;
    // Written out in full this has 42 digits, against 19 for the 3.1e18 in earth.
    g.clips = 4.585277750968e41;
    g.unusedClips = 4.58e32;
    g.probeCount = 3.3e9;
    g.drifterCount = 1.2e9;
    g.probeTrust = 20;
    g.processors = 355;
    g.memory = 240;
    g.creativityOn = true;
    // The combat panel is shown, but with no battle under way.
    g.combat->currentBattle.battleTakingPlace = false;
}

// The business with every project of the catalogue in its list, for the titles' sake.
inline void everyProject(GameController& g) {
    business(g);
    for (Project& p : g.projectList->projects) {
        // The list holds addresses of the catalogue's own entries, so those must stay in place
        // while it is used. A second call would add every project again.
        g.activeProjects.push_back(&p);
        g.displayProjects(p);
    }
}

}  // namespace app::screens
