/*
 * Puts the ready-made rows and panels into the four columns as the game opens up, and rebuilds the
 * same layout after a load. A reveal records its number in the object controller's list and then
 * places its objects, either at the end of a column or at a numbered position. Live reveals and
 * the replay of a saved list both pass through LOADING_ExecuteDisplayCall. The order of calls
 * matters: positions count on the rows placed before them, and the reveals that open a new stage
 * clear whole columns first.
 */
#include "view/LayoutManager.h"

#include <algorithm>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "projects/ProjectList.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

LayoutManager::LayoutManager(platform::Engine& engine, GameController& game, ObjectController& objects)
    : platform::Behaviour(engine), g(game), objectController(objects) {}

// The list holds the enum's numeric values, and saved lists are read back by those values, so
// renumbering displayCalls would change what an existing save reveals. Recording also happens
// during a replay, which is how the list is filled again after a load.
void LayoutManager::record(displayCalls d) {
    objectController.listOfAllDisplayCalls.push_back(int32_t(d));
}

// The opening layout, which is not recorded and so is not part of a replay. It has to stand before
// reveals that count on it. It adds fourteen entries to column 0, from the heading at 0 to the
// wire cost at 13.
void LayoutManager::StartingItems() {
    auto& o = objectController;
    o.AddHeadingToColumn(0, "Business");
    o.AddObjectToColumn(g.fundsElement, 0);
    o.AddObjectToColumn(g.unsoldClipsElement, 0);
    o.AddObjectToColumn(g.btnLowerPriceElement, 0);
    o.AddObjectToColumn(g.demandElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddObjectToColumn(g.marketingLvlElement, 0);
    o.AddObjectToColumn(g.adCostElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddHeadingToColumn(0, "Manufacturing");
    o.AddObjectToColumn(g.clipsPerSecDivElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddObjectToColumn(g.wireElement, 0);
    o.AddObjectToColumn(g.wireCostElement, 0);
    // The texts are brought up to date before the columns are displayed, so the first view already
    // shows current values.
    g.UpdateMargin();
    g.refresh();
    o.DisplayAllColumns();
}

void LayoutManager::ShowWireBuyer() {
    record(displayCalls::ShowWireBuyer);
    // Position 14 comes directly after the wire cost, which StartingItems leaves at 13.
    objectController.PlaceObjectAtPosition(g.wireBuyerDivElement, 0, 14);
}

void LayoutManager::ShowRevTracker() {
    record(displayCalls::ShowRevTracker);
    // The heading is at 0 and the funds at 1, so the two averages go directly below the funds. The
    // lower position is filled first.
    objectController.PlaceObjectAtPosition(g.avgRevElement, 0, 2);
    objectController.PlaceObjectAtPosition(g.avgSalesElement, 0, 3);
    objectController.DisplayAllColumns();
}

void LayoutManager::ShowQuantumComputing() {
    record(displayCalls::ShowQuantumComputing);
    objectController.PlaceObjectAtPosition(objectController.qChipsObject, 1, 11);
    objectController.CreateSpacer(1, 12);
    g.refresh();
    objectController.DisplayAllColumns();
}

void LayoutManager::ShowToth() {
    record(displayCalls::ShowToth);
    objectController.PlaceObjectAtPosition(g.unusedClipsDisplayElement, 0, 2);
    objectController.DisplayAllColumns();
}

void LayoutManager::ShowInvestmentGrid() {
    record(displayCalls::ShowInvestmentGrid);
    auto& o = objectController;
    o.PlaceObjectAtPosition(g.investmentEngineElement, 2, 2);
    o.PlaceObjectAtPosition(g.investmentEngineUpgradeElement, 2, 3);
    o.PlaceObjectAtPosition(g.investUpgradeCostElement, 2, 4);
    o.CreateSpacer(2, 5);
    g.ShowRiskSetting();  // the risk list shows riskiness without the choice being made again
    o.DisplayAllColumns();
}

// Fills column 1 from 0 to 9 and then continues at 20. The numbers between are left for later
// reveals: quantum computing uses 11 and 12, and the swarm may use 10 to 12. The projects stay
// below them.
void LayoutManager::ShowComputations() {
    record(displayCalls::ShowComputations);
    auto& o = objectController;
    o.CreateAndPlaceHeading(1, 0, "Computational Resources");
    o.PlaceObjectAtPosition(g.trustElement, 1, 1);
    o.PlaceObjectAtPosition(g.nextTrustElement, 1, 2);
    o.CreateSpacer(1, 3);
    o.PlaceObjectAtPosition(g.swarmGiftsElement, 1, 4);
    o.PlaceObjectAtPosition(g.processorsElement, 1, 5);
    o.PlaceObjectAtPosition(g.memoryElement, 1, 6);
    o.CreateSpacer(1, 7);
    o.PlaceObjectAtPosition(g.operationsElement, 1, 8);
    o.PlaceObjectAtPosition(g.creativityElement, 1, 9);
    o.CreateSpacer(1, 20);
    o.CreateAndPlaceHeading(1, 21, "Projects");
    o.PlaceObjectAtPosition(g.projectsDivElement, 1, 22);
    o.CreateSpacer(1, 23);
    g.refresh();
    o.DisplayAllColumns();
}

void LayoutManager::ShowStrategicModeling() {
    auto& calls = objectController.listOfAllDisplayCalls;
    // HypnoDroneEvent calls this method again after clearing column 2, so the number may already
    // be in the list. It is then not added twice, but the panel is still placed.
    if (std::find(calls.begin(), calls.end(), int32_t(displayCalls::ShowStrategicModeling)) == calls.end())
        record(displayCalls::ShowStrategicModeling);
    objectController.PlaceObjectAtPosition(g.strategyEngineElement, 2, 4);
    objectController.CreateSpacer(2, 5);
    objectController.DisplayAllColumns();
    // Every call hides the tournament button, so ShowAutoTourneysButton has to come after this
    // method and has to be repeated whenever this method is.
    if (g.btnAutoTourneyControl) g.btnAutoTourneyControl->visible = false;
    g.reapplyPick();
}

void LayoutManager::ShowAutoTourneysButton() {
    record(displayCalls::ShowAutoTourneysButton);
    if (!g.btnAutoTourneyControl) return;
    g.btnAutoTourneyControl->visible = true;
    // The button can be revealed more than once, for example by HypnoDroneEvent. Without removing
    // the old handler, one tap would call toggleAutoTourney twice and the second call would undo
    // the first.
    g.btnAutoTourneyControl->button.removeAllTaps();
    GameController* gp = &g;
    g.btnAutoTourneyControl->button.addTap([gp] { gp->toggleAutoTourney(); });
}

// Appends to column 0 instead of using numbered positions, so the clippers follow whatever stands
// there at the time. Replaying the reveals in their saved order therefore matters for where they
// end up.
void LayoutManager::ShowClippers() {
    record(displayCalls::ShowClippers);
    objectController.AddSpacerToColumn(0, false);
    objectController.AddObjectToColumn(masterOf(g.autoClipperDivElement), 0);
    objectController.AddObjectToColumn(g.clipperCostElement, 0);
    objectController.DisplayAllColumns();
}

void LayoutManager::ShowMegaClippers() {
    record(displayCalls::ShowMegaclippers);
    objectController.AddSpacerToColumn(0, false);
    objectController.AddObjectToColumn(masterOf(g.megaClipperLevelElement), 0);
    objectController.AddObjectToColumn(g.megaClipperCostElement, 0);
    objectController.DisplayAllColumns();
}

// Ends the business stage: column 0 is rebuilt with manufacturing alone and column 2 is emptied.
// Column 1 stays, so its two trust rows are hidden one by one.
void LayoutManager::HypnoDroneEvent() {
    record(displayCalls::HypnoDroneEvent);
    auto& o = objectController;
    o.ClearColumn(0);
    o.CreateAndPlaceHeading(0, 0, "Manufacturing");
    o.AddObjectToColumn(g.clipsPerSecDivElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddObjectToColumn(g.wireProductionDivElement, 0);
    o.HideScreenObject(g.trustElement);
    o.HideScreenObject(g.nextTrustElement);
    o.ClearColumn(2);
    // Clearing column 2 also took out the strategy panel, so it is placed again. That hides the
    // tournament button, which is why it is shown once more if its project is done. A replay takes
    // the same path, so the project's flag must be restored before it.
    ShowStrategicModeling();
    if (g.projectList && g.projectList->project118 && g.projectList->project118->flag == 1)
        ShowAutoTourneysButton();
    o.DisplayAllColumns();
}

void LayoutManager::ShowPowerStuff() {
    // In the space stage the power section no longer has a place. Returning before record also
    // means that a replay with spaceFlag at 1 leaves this reveal out of the new list.
    if (g.spaceFlag == 1) return;
    record(displayCalls::ShowPowerStuff);
    auto& o = objectController;
    o.AddHeadingToColumn(1, "Power");
    o.AddObjectToColumn(g.performanceElement, 1);
    o.AddSpacerToColumn(1, false);
    for (auto* e : {g.consumptionPanel, g.powerProductionRateElement, g.btnMakeFarmElement, g.farmUpDown,
                    g.btnFarmRebootElement, g.farmCostElement})
        o.AddObjectToColumn(e, 1);
    o.AddSpacerToColumn(1, false);
    for (auto* e : {g.maxStorageElement, g.btnMakeBatteryElement, g.batteryUpDown, g.btnBatteryRebootElement,
                    g.batteryCostElement})
        o.AddObjectToColumn(e, 1);
    o.AddSpacerToColumn(1, false);
    o.DisplayAllColumns();
}

void LayoutManager::ShowNanoWireJazz() {
    record(displayCalls::ShowNanoWireJazz);
    auto& o = objectController;
    o.ClearColumn(0);
    o.CreateAndPlaceHeading(0, 0, "Manufacturing");
    o.AddObjectToColumn(g.clipsPerSecDivElement, 0);
    o.AddObjectToColumn(g.unusedClipsDisplayElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddHeadingToColumn(0, "Wire Production");
    for (auto* e : {g.nextDroneUpgradeElement, g.availableMatterDisplayElement,
                    g.acquiredMatterDisplayElement, g.mapsElement, g.nanoWireElement})
        o.AddObjectToColumn(e, 0);
    // The entries above fill 0 to 9: heading, clip rate, unused clips, spacer, second heading and
    // five rows. Position 10 is thus the next one, directly under the wire amount.
    o.PlaceObjectAtPosition(g.wppsElement, 0, 10);
    o.DisplayAllColumns();
}

// Continues from the wire rate that ShowNanoWireJazz puts at 10, with a spacer at 11 and the
// harvesters at 12. ShowWireDrones goes on with 13 and 14. Adding a row to the section above means
// shifting these numbers too.
void LayoutManager::ShowHarvesterDrones() {
    record(displayCalls::ShowHarvesterDrones);
    objectController.CreateSpacer(0, 11);
    objectController.PlaceObjectAtPosition(g.harvesterDivElement, 0, 12);
}

void LayoutManager::ShowWireDrones() {
    record(displayCalls::ShowWireDrones);
    objectController.CreateSpacer(0, 13);
    objectController.PlaceObjectAtPosition(g.wireDroneDivElement, 0, 14);
}

void LayoutManager::ShowFactoryStuff() {
    record(displayCalls::ShowFactoryStuff);
    // Position 1 is directly under the Manufacturing heading at 0.
    objectController.PlaceObjectAtPosition(g.nextFactoryUpgradeElement, 0, 1);
    objectController.PlaceObjectAtPosition(g.factoriesPanel, 0, 4);
    objectController.DisplayAllColumns();
}

// The panel and its spacer go to 9 and 10, or to 11 and 12 once qFlag is 1. The gifts label loses
// its trailing space because the row's own spacing now makes the gap. The slider runs from 0 to 1
// while sliderPos counts in two-hundredths, so 50 becomes 0.25.
void LayoutManager::ShowSwarm() {
    record(displayCalls::ShowSwarm);
    const int row = g.qFlag != 1 ? 9 : 11;
    objectController.PlaceObjectAtPosition(g.swarmPanel, 1, row);
    objectController.CreateSpacer(1, row + 1);
    if (WorldObject* w = worldObjectOf(masterOf(g.swarmGiftsElement)); w && w->myLabel)
        w->myLabel->text.set("Swarm Gifts:");
    // Always, so that a swarm saved at full work (0) comes back at full work too.
    if (g.swarmSliderDivElement) g.swarmSliderDivElement->slider.setValue(float(g.sliderPos) / 200.0f, false);
}

// Rebuilds columns 0 and 1 for the space stage. Both are cleared first, because the calls below
// place the computing, swarm and quantum sections again and would otherwise add to the old ones.
// The power section goes with the clearing and is not brought back.
void LayoutManager::ShowExploration() {
    record(displayCalls::ShowExploration);
    auto& o = objectController;
    o.ClearColumn(0);
    o.ClearColumn(1);
    ShowComputations();
    ShowSwarm();
    if (g.qFlag == 1) ShowQuantumComputing();
    // This must follow ShowComputations, which has just put both trust rows back.
    o.HideScreenObject(g.trustElement);
    o.HideScreenObject(g.nextTrustElement);
    o.CreateAndPlaceHeading(0, 0, "Manufacturing");
    o.AddObjectToColumn(g.clipsPerSecDivElement, 0);
    o.AddObjectToColumn(g.unusedClipsDisplayElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddObjectToColumn(g.factoryLevelDisplaySpaceElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddHeadingToColumn(0, "Wire Production");
    o.AddObjectToColumn(g.availableMatterDisplayElement, 0);
    // Gives the rate a first text in the form it is read in, so the row is not blank before a
    // value is written.
    if (g.mdpsElement) g.mdpsElement->text.set("(0 g per sec)");
    o.AddObjectToColumn(g.mdpsElement, 0);
    for (auto* e : {g.acquiredMatterDisplayElement, g.mapsElement, g.nanoWireElement, g.wppsElement})
        o.AddObjectToColumn(e, 0);
    o.AddSpacerToColumn(0, false);
    o.AddObjectToColumn(g.harvesterLevelSpaceElement, 0);
    o.AddObjectToColumn(g.wireDroneLevelSpaceElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddHeadingToColumn(0, "Space Exploration");
    o.AddObjectToColumn(g.colonizedDisplayElement, 0);
    g.UpdateExploreText();
    o.AddSpacerToColumn(0, false);
    o.AddObjectToColumn(g.btnMakeProbe, 0);
    o.AddObjectToColumn(g.probeCostDisplayElement, 0);
    o.AddSpacerToColumn(0, false);
    o.AddObjectToColumn(g.probesLaunchedDisplayElement, 0);
    o.AddObjectToColumn(g.probesBornDisplayElement, 0);
    o.AddSpacerToColumn(0, false);
    // The label already ends in an open bracket, so the starting value supplies the closing one.
    if (g.probesLostHazardsDisplayElement) g.probesLostHazardsDisplayElement->text.set("0)");
    o.AddObjectToColumn(g.probesLostHazardsDisplayElement, 0);
    o.AddObjectToColumn(g.probesLostDriftDisplayElement, 0);
    o.AddSpacerToColumn(0, true);
    o.AddObjectToColumn(g.probesTotalDisplayElement, 0);
    o.AddSpacerToColumn(0, false);
    // Positions 11 and 12 leave the lower numbers of column 2 to the strategy panel and to the
    // combat panel that ShowCombat puts at 2.
    o.PlaceObjectAtPosition(g.probeDesignDivElement, 2, 11);
    o.CreateSpacer(2, 12);
    o.DisplayAllColumns();
}

void LayoutManager::ShowCombat() {
    record(displayCalls::ShowCombat);
    auto& o = objectController;
    // In the column ShowExploration builds, the hazards are entry 26 and the value drift entry 27,
    // so 28 lines the combat losses up directly after them. Adding or removing a row there means
    // changing this number.
    o.PlaceObjectAtPosition(g.combatBodyCountElement, 0, 28);
    // "0)" when the first battle comes; after a load, the count the save holds.
    if (g.combatBodyCountElement)
        g.combatBodyCountElement->text.setNumber(format::appendCruncher, g.probesLostCombat, 2, {}, ")");
    o.PlaceObjectAtPosition(g.combatPanel, 2, 2);
    o.PlaceObjectAtPosition(g.honorDisplayElement, 2, 3);
    o.CreateSpacer(2, 4);
    // These two are appended, so they come below the probe total and the spacer that closes the
    // exploration section.
    o.AddObjectToColumn(g.driftersKilledElement, 0);
    o.AddObjectToColumn(g.drifterCountElement, 0);
    o.DisplayAllColumns();
}

void LayoutManager::ShowArtifacts() {
    // The panel stands in its column once: a loaded game replays its reveal, and the start of the
    // game on a square beyond the first reveals it again.
    const auto& column = objectController.GetColumn(3);
    // The search uses the master because that is what the column holds. Leaving before record also
    // keeps the number from entering the list a second time.
    if (std::find(column.begin(), column.end(), masterOf(objectController.artifactsObject)) != column.end())
        return;
    record(displayCalls::ShowArtifacts);
    // Positions 999 and 1000 lie far beyond the others used in this class, which keeps the panel
    // and its spacer at the end of the column.
    objectController.PlaceObjectAtPosition(objectController.artifactsObject, 3, 999);
    objectController.CreateSpacer(3, 1000);
}

// Nothing is placed in a column here. The element is only made visible where it already stands.
void LayoutManager::ShowCombatProbeDesign() {
    record(displayCalls::ShowCombatProbeDesign);
    if (g.combatProbeDesignDivElement) g.combatProbeDesignDivElement->visible = true;
}

// Turns a number into its reveal. A number without a case does nothing and is not recorded, so an
// unfamiliar entry in a save is skipped. A new reveal needs a case here, or neither reveal nor a
// replay will reach it.
void LayoutManager::LOADING_ExecuteDisplayCall(int32_t d) {
    switch (displayCalls(d)) {
        case displayCalls::ShowWireBuyer:
            ShowWireBuyer();
            break;
        case displayCalls::ShowRevTracker:
            ShowRevTracker();
            break;
        case displayCalls::ShowQuantumComputing:
            ShowQuantumComputing();
            break;
        case displayCalls::ShowToth:
            ShowToth();
            break;
        case displayCalls::ShowInvestmentGrid:
            ShowInvestmentGrid();
            break;
        case displayCalls::ShowComputations:
            ShowComputations();
            break;
        case displayCalls::ShowStrategicModeling:
            ShowStrategicModeling();
            break;
        case displayCalls::ShowAutoTourneysButton:
            ShowAutoTourneysButton();
            break;
        case displayCalls::ShowClippers:
            ShowClippers();
            break;
        case displayCalls::ShowMegaclippers:
            ShowMegaClippers();
            break;
        case displayCalls::HypnoDroneEvent:
            HypnoDroneEvent();
            break;
        case displayCalls::ShowPowerStuff:
            ShowPowerStuff();
            break;
        case displayCalls::ShowNanoWireJazz:
            ShowNanoWireJazz();
            break;
        case displayCalls::ShowWireDrones:
            ShowWireDrones();
            break;
        case displayCalls::ShowHarvesterDrones:
            ShowHarvesterDrones();
            break;
        case displayCalls::ShowFactoryStuff:
            ShowFactoryStuff();
            break;
        case displayCalls::ShowSwarm:
            ShowSwarm();
            break;
        case displayCalls::ShowExploration:
            ShowExploration();
            break;
        case displayCalls::ShowCombat:
            ShowCombat();
            break;
        case displayCalls::ShowArtifacts:
            ShowArtifacts();
            break;
        case displayCalls::ShowCombatProbeDesign:
            ShowCombatProbeDesign();
            break;
        default:
            break;  // NewManufacturing and unknown values
    }
}

// Live reveals take the same path as loading, so both give the same layout. Without a layout
// manager the call has no effect.
void GameController::reveal(displayCalls d) {
    if (layoutManager) layoutManager->LOADING_ExecuteDisplayCall(int32_t(d));
}

void GameController::DisplayAllColumns() {
    if (objectController) objectController->DisplayAllColumns();
}

// Keeps the first occurrence of each number and runs them in that order, so 5, 8, 5 is replayed as
// 5, 8. Repeats arise because some reveals call others that record themselves, and running an
// appending reveal twice would add its rows twice.
void LayoutManager::ReplayDisplayCalls(const std::vector<int32_t>& saved) {
    // The numbers are copied out before anything runs. The reveals append to the object
    // controller's list as they go, so looping over that list directly would not be possible.
    std::vector<int32_t> once;
    for (int32_t d : saved)
        if (std::find(once.begin(), once.end(), d) == once.end()) once.push_back(d);
    for (int32_t d : once) LOADING_ExecuteDisplayCall(d);
}
