#include "view/ButtonUpdate.h"

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "projects/ProjectList.h"
#include "view/WorldObject.h"

using platform::ui::Object;

namespace {

void setUsable(Object* button, bool usable) {
    if (button) button->button.usable = usable;
}

bool bought(const Project* p) {
    return p && p->flag == 1;
}

}  // namespace

ButtonUpdate::ButtonUpdate(platform::Engine& engine, GameController& game)
    : platform::Behaviour(engine), g(game) {}

Object* ButtonUpdate::buttonOf(Found& found, Object* element) {
    if (found.element != element) {
        found.element = element;
        found.object = buttonObjectOf(element);
    }
    return found.object;
}

Object* ButtonUpdate::partOf(Found& found, Object* element, std::string_view name) {
    if (found.element != element) {
        found.element = element;
        found.object = element ? element->find(name) : nullptr;
    }
    return found.object;
}

Object* ButtonUpdate::labelOf(Found& found, Object* element) {
    if (found.element != element) {
        found.element = element;
        WorldObject* w = worldObjectOf(masterOf(element));
        found.object = w ? w->myLabel : nullptr;
    }
    return found.object;
}

void ButtonUpdate::buttonUpdate() {
    // 1. Making clips, wire, AutoClippers and marketing.
    setUsable(g.btnMakePaperclipElement, g.wire > 0);
    setUsable(g.btnBuyWireElement, g.wireCost <= g.funds);
    setUsable(g.btnMakeClipperElement, g.clipperCost <= g.funds);
    setUsable(g.btnExpandMarketingelement, g.funds >= g.GetMarketingCost());

    // 2.
    if (g.trustElement) g.trustElement->text.setNumber(format::appendWithCommas, g.trust, 0);

    // 3. Swarm gifts are shown only with swarm computing.
    const ProjectList* projects = g.projectList;
    if (!(projects && bought(projects->project126))) {
        if (g.swarmGiftsElement) g.swarmGiftsElement->text.set("");
        if (Object* label = labelOf(swarmGiftsLabel_, g.swarmGiftsElement)) label->text.set("");
    }

    // 4. Processors and memory: while trust exceeds what is owned, or gifts are there to spend.
    const bool canAdd = !(g.trust <= g.processors + g.memory && g.swarmGifts <= 0);
    setUsable(buttonOf(processors_, g.processorsElement), canAdd);
    setUsable(buttonOf(memory_, g.memoryElement), canAdd);

    // 5. The AutoClipper count.
    if (g.autoClipperFlag != 0 && g.autoClipperDivElement)
        g.autoClipperDivElement->text.setNumber(format::appendWithCommas, g.clipmakerLevel, 0);

    // 7. The automatic tournaments' switch.
    if (g.autoTourneyFlag == 1 && g.autoTourneyStatusElement)
        g.autoTourneyStatusElement->text.set(g.autoTourneyStatus == 1 ? "ON" : "OFF");

    // 9. Clip factories.
    if (projects && bought(projects->project45)) {
        setUsable(g.btnFactoryRebootElement, g.factoryLevel > 0);
        setUsable(g.btnMakeFactoryElement, g.factoryCost <= g.unusedClips);
    }

    // 10-11. Raising the probes' maximum trust comes with named battles.
    if (projects && bought(projects->project121)) {
        if (g.increaseMaxTrustDivElement) g.increaseMaxTrustDivElement->visible = true;
    } else {
        if (g.increaseMaxTrustDivElement) g.increaseMaxTrustDivElement->visible = false;
        if (g.honorDisplayElement) g.honorDisplayElement->text.set("");
    }
    setUsable(g.btnIncreaseMaxTrustElement, g.maxTrustCost <= g.honor);

    // 12-15. Probes, tournaments, investments and MegaClippers.
    // The launch's own test: the price itself is not enough.
    setUsable(buttonOf(makeProbe_, g.btnMakeProbe), g.unusedClips > g.probeCost);
    setUsable(g.btnNewTournamentElement, g.operations >= g.tourneyCost && g.tourneyInProg == 0);
    // The picker is made usable here, never unusable: the tournament takes it away itself.
    if (g.tourneyInProg == 0 && g.stratPickerElement) g.stratPickerElement->dropdown.usable = true;
    setUsable(g.btnImproveInvestmentsElement, g.investUpgradeCost <= g.yomi);
    if (g.megaClipperFlag == 1) setUsable(g.btnMakeMegaClipperElement, g.funds >= g.megaClipperCost);

    // 16. Power: the prices of 10 and 100 farms and batteries, worked out again when they change.
    g.updatePowPrices();
    setUsable(buttonOf(batteryReboot_, g.btnBatteryRebootElement), g.batteryLevel != 0);
    setUsable(buttonOf(farmReboot_, g.btnFarmRebootElement), g.farmLevel != 0);
    setUsable(buttonOf(makeFarm_, g.btnMakeFarmElement), g.farmCost <= g.unusedClips);
    setUsable(partOf(farmPlus10_, g.farmUpDown, "plus10"), g.unusedClips >= g.p10f);
    setUsable(partOf(farmPlus100_, g.farmUpDown, "plus100"), g.unusedClips >= g.p100f);
    setUsable(buttonOf(makeBattery_, g.btnMakeBatteryElement), g.batteryCost <= g.unusedClips);
    setUsable(partOf(batteryPlus10_, g.batteryUpDown, "plus10"), g.unusedClips >= g.p10b);
    setUsable(partOf(batteryPlus100_, g.batteryUpDown, "plus100"), g.unusedClips >= g.p100b);

    // 17. Drones: the prices of 10, 100 and 1000 likewise. In space the probes build drones in
    // every step and the drone panels are off the screen: a thousand powers a step for buttons
    // no one can see.
    if (g.spaceFlag == 0) g.updateDronePrices();
    setUsable(partOf(wireProduce_, g.wireDroneDivElement, "produce"), g.wireDroneCost <= g.unusedClips);
    setUsable(partOf(wirePlus10_, g.wireDroneDivElement, "plus10"), g.unusedClips >= g.p10w);
    setUsable(partOf(wirePlus100_, g.wireDroneDivElement, "plus100"), g.unusedClips >= g.p100w);
    setUsable(partOf(wirePlus1k_, g.wireDroneDivElement, "plus1k"), g.unusedClips >= g.p1000w);
    setUsable(partOf(wireDisassemble_, g.wireDroneDivElement, "disassemble"), g.wireDroneLevel > 0);
    setUsable(partOf(harvesterProduce_, g.harvesterDivElement, "produce"), g.harvesterCost <= g.unusedClips);
    setUsable(partOf(harvesterPlus10_, g.harvesterDivElement, "plus10"), g.unusedClips >= g.p10h);
    setUsable(partOf(harvesterPlus100_, g.harvesterDivElement, "plus100"), g.unusedClips >= g.p100h);
    setUsable(partOf(harvesterPlus1k_, g.harvesterDivElement, "plus1k"), g.unusedClips >= g.p1000h);
    setUsable(partOf(harvesterDisassemble_, g.harvesterDivElement, "disassemble"), g.harvesterLevel > 0);

    // 18. Probe design points.
    setUsable(g.btnIncreaseProbeTrustElement, !(g.yomi < g.probeTrustCost || g.probeTrust >= g.maxTrust));
    setUsable(g.btnIncreaseMaxTrustElement, g.maxTrustCost <= g.honor);
    g.UpdateTrustDisplay();

    // 19. Raising needs a free point; lowering needs a point to take back.
    const bool canRaise = g.probeTrust - g.probeUsedTrust >= 1;
    for (Object* raise : {g.btnRaiseProbeSpeedElement, g.btnRaiseProbeNavElement, g.btnRaiseProbeRepElement,
                          g.btnRaiseProbeHazElement, g.btnRaiseProbeFacElement, g.btnRaiseProbeHarvElement,
                          g.btnRaiseProbeWireElement, g.btnRaiseProbeCombatElement})
        setUsable(raise, canRaise);
    setUsable(g.btnLowerProbeSpeedElement, g.probeSpeed > 0);
    setUsable(g.btnLowerProbeNavElement, g.probeNav > 0);
    setUsable(g.btnLowerProbeRepElement, g.probeRep > 0);
    setUsable(g.btnLowerProbeHazElement, g.probeHaz > 0);
    setUsable(g.btnLowerProbeFacElement, g.probeFac > 0);
    setUsable(g.btnLowerProbeHarvElement, g.probeHarv > 0);
    setUsable(g.btnLowerProbeWireElement, g.probeWire > 0);
    setUsable(g.btnLowerProbeCombatElement, g.probeCombat > 0);
}
