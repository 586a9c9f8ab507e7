// Making every screen object of the game once per screen: the rows copied from templates, the
// panels that stand on the screen from the start (bound in the same pass), and the placeholders.
// Buttons whose operations come with later mechanics are left unbound with a note.
#include "core/GameController.h"
#include "core/ScreenElements.h"
#include "platform/ui/Screen.h"
#include "view/ObjectController.h"
#include "view/ScreenLook.h"
#include "view/ScreenPanels.h"
#include "view/ScreenTemplates.h"
#include "view/WorldObject.h"

using platform::ui::Object;

namespace {

// Binds a button to an operation of the controller, looked up when tapped.
ObjectController::Action op(void (GameController::*member)()) {
    // The closure holds only the member pointer and asks for the current game on each tap. A
    // button may therefore be bound before a game is running, and a tap without one does nothing.
    return [member] {
        if (GameController* g = GameController::game()) (g->*member)();
    };
}

}  // namespace

// Empties the record of reveals and the four columns for a fresh layout. The screen objects
// themselves are made on the first call only, because initialized stays set. Later calls reuse the
// same rows, with their names and button bindings.
void ObjectController::InitialSetup() {
    listOfAllDisplayCalls = {};
    columnA = {};
    columnB = {};
    columnC = {};
    columnD = {};
    if (!initialized) InitializeAllObjects();
    ClearContainers();
}

// Fills the controller's element fields, which the layout methods later place in columns. The
// templates are looked up first because the row helpers below copy from them. Nothing is put in a
// column here.
void ObjectController::InitializeAllObjects() {
    initialized = true;
    GameController* game = GameController::game();
    if (!game) return;
    GameController& g = *game;
    noOverrideFont = std::string(look::kHeadingFont);
    SPACER = screen_.findTemplate(templates::kSpacer);
    SPACERLINE = screen_.findTemplate(templates::kSpacerLine);
    headingTemplate = screen_.findTemplate(templates::kHeading);
    numberTemplate = screen_.findTemplate(templates::kNumber);
    textTemplate = screen_.findTemplate(templates::kText);
    textOnlyTemplate = screen_.findTemplate(templates::kTextOnly);

    // A number row named after its field, with its label shown.
    auto number = [this](std::string_view field, std::string_view label) {
        // The field keeps the object CreateTextObject returns, which is the one the value is
        // written to. The name goes on its master, the row that carries label and number together.
        // Code that needs the whole row has to ask masterOf for it.
        Object* n = CreateTextObject(numberTemplate, label);
        if (Object* m = masterOf(n)) m->setName(std::string(field));
        return n;
    };
    // A copy of a stored template named after its field.
    auto copyOf = [this](std::string_view resource, std::string_view field) {
        // Unlike the number helper, this returns the root of the copy. Callers store the root
        // itself or pick its number and button out with numberOf and buttonOf. A copy that could
        // not be made is passed on as null.
        Object* o = CreateObject(screen_.findTemplate(resource), "");
        if (o) o->setName(std::string(field));
        return o;
    };
    // Takes a pointer to a WorldObject field, so one helper serves for the number, the button and
    // the label. A root without a WorldObject gives null, and the element field then stays null as
    // well.
    auto part = [](Object* root, auto member) -> Object* {
        WorldObject* w = worldObjectOf(root);
        return w ? w->*member : nullptr;
    };
    auto numberOf = [&](Object* root) { return part(root, &WorldObject::myNumber); };
    auto buttonOf = [&](Object* root) { return part(root, &WorldObject::myButton); };

    // Business.
    g.fundsElement = number("fundsElement", "Available Funds: $");
    g.unsoldClipsElement = number("unsoldClipsElement", "Unsold Inventory: ");
    // Two fields share this one object: the margin and the price buttons stand in the same row.
    // Placing, hiding or renaming through either field affects both.
    g.btnLowerPriceElement = CreateRaiseLowerPriceElement();
    g.marginElement = g.btnLowerPriceElement;
    if (Object* m = masterOf(g.btnLowerPriceElement)) m->setName("btnLowerPriceElement");
    g.demandElement = number("demandElement", "Public Demand: ");
    // The copy is named after marketingLvlElement, yet that field holds only the number inside it.
    // The root is kept in a local variable and can be reached later through masterOf.
    Object* marketing = copyOf("MarketingLevel", "marketingLvlElement");
    g.marketingLvlElement = numberOf(marketing);
    g.btnExpandMarketingelement = buttonOf(marketing);
    AssignButton(g.btnExpandMarketingelement, op(&GameController::buyAds));
    g.adCostElement = number("adCostElement", "Cost: $");
    g.clipmakerRateElement = number("clipmakerRateElement", "Clips per second: ");
    // This is the label of the clip rate row, not a row of its own. It has to be fetched through
    // the master because clipmakerRateElement holds the number. The column layouts pass this label
    // when they add the clip rate.
    g.clipsPerSecDivElement = part(masterOf(g.clipmakerRateElement), &WorldObject::myLabel);

    // Wire and machines.
    Object* wire = copyOf("WireButton", "wireElement");
    g.wireElement = numberOf(wire);
    g.btnBuyWireElement = buttonOf(wire);
    AssignButton(g.btnBuyWireElement, op(&GameController::buyWire));
    g.wireCostElement = number("wireCostElement", "Cost: $");
    Object* clippers = copyOf("AutoClippers", "autoClipperDivElement");
    // Despite its name, this field holds the level number and not the row, so ShowClippers goes
    // through masterOf to place it.
    g.autoClipperDivElement = numberOf(clippers);
    g.btnMakeClipperElement = buttonOf(clippers);
    AssignButton(g.btnMakeClipperElement, op(&GameController::makeClipper));
    g.clipperCostElement = number("clipperCostElement", "Cost: $");
    g.clipmakerRate2Element = number("clipmakerRate2Element", "Cost: $");
    Object* mega = copyOf("MegaClippers", "megaClipperLevelElement");
    // Here the field does hold the whole row, while megaClipperLevelElement below holds the number
    // inside it. The two clipper kinds thus differ in what their DivElement field points to.
    g.megaClipperDivElement = mega;
    g.megaClipperLevelElement = numberOf(mega);
    g.btnMakeMegaClipperElement = buttonOf(mega);
    AssignButton(g.btnMakeMegaClipperElement, op(&GameController::makeMegaClipper));
    g.megaClipperCostElement = number("megaClipperCostElement", "Cost: $");
    g.swarmGiftsElement = number("swarmGiftsElement", "Swarm Gifts: ");
    // Replaces the name the number helper has just given the row with one that starts with a
    // capital S. A lookup by name must use this later spelling.
    if (Object* m = masterOf(g.swarmGiftsElement)) {
        m->setName("SwarmGiftsElement");
        m->spacing = 6;  // the swarm writes its label without the space before the number
    }

    // Computing.
    g.trustElement = number("trustElement", "Trust: ");
    // trustElement is the number and trustDivElement the row around it. Creativity below is split
    // the same way, so text goes to the first field of each pair and changes to the whole row go
    // to the second.
    g.trustDivElement = masterOf(g.trustElement);
    g.nextTrustElement = number("nextTrustElement", "+1 Trust at: ");
    Object* processors = copyOf("Processors", "processorsElement");
    g.processorsElement = numberOf(processors);
    g.btnAddProcElement = buttonOf(processors);
    AssignButton(g.btnAddProcElement, op(&GameController::addProc));
    Object* memory = copyOf("Memory", "memoryElement");
    g.memoryElement = numberOf(memory);
    g.btnAddMemElement = buttonOf(memory);
    AssignButton(g.btnAddMemElement, op(&GameController::addMem));
    g.operationsElement = number("operationsElement", "Operations: ");
    g.creativityElement = number("creativityElement", "Creativity: ");
    g.creativityDivElement = masterOf(g.creativityElement);
    g.projectsDivElement = copyOf("ProjectsHolder", "projectsDivElement");
    g.avgRevElement = number("avgRevElement", "Avg. rev per sec: ");
    g.avgSalesElement = number("avgSalesElement", "Avg. Clips Sold per sec: ");

    // Investment engine upgrades and the wire buyer.
    g.investmentEngineUpgradeElement = copyOf("InvestmentEngineLevel", "investmentEngineUpgradeElement");
    g.investmentLevelElement = numberOf(g.investmentEngineUpgradeElement);
    g.btnImproveInvestmentsElement =
        buttonOf(g.investmentEngineUpgradeElement);  // investUpgrade: BindInvestmentControls
    g.investUpgradeCostElement = number("investUpgradeCostElement", "Cost: ");
    g.wireBuyerDivElement = copyOf("WireBuyer", "wireBuyerDivElement");
    g.wireBuyerStatusElement = numberOf(g.wireBuyerDivElement);
    // The copied root itself is bound here, not a button part inside it. The farm and battery
    // buttons below are bound in the same way, whereas the marketing, wire and clipper rows use
    // buttonOf.
    AssignButton(g.wireBuyerDivElement, op(&GameController::toggleWireBuyer));
    g.wireProductionDivElement = number("wireProductionDivElement", "Wire: ");
    g.unusedClipsDisplayElement = number("unusedClipsDisplayElement", "Unused Clips: ");
    g.performanceElement = number("performanceElement", "Factory/Drone Performance: ");

    // Power.
    g.powerProductionRateElement = number("powerProductionRateElement", "Production: ");
    g.btnMakeFarmElement = copyOf("Power/SolarFarm", "btnMakeFarmElement");
    g.farmLevelElement = numberOf(g.btnMakeFarmElement);
    // The same template is copied again for the batteries further down, and so is the disassemble
    // button. Only the name and the bound operations tell the copies apart, so each copy must be
    // bound through its own field.
    g.farmUpDown = copyOf("Power/Solar_UpDown", "farmUpDown");
    g.btnFarmRebootElement = copyOf("Power/Solar_Disassemble", "btnFarmRebootElement");
    g.maxStorageElement = number("maxStorageElement", "Storage: ");
    g.btnMakeBatteryElement = copyOf("Power/Battery", "btnMakeBatteryElement");
    g.batteryLevelElement = numberOf(g.btnMakeBatteryElement);
    g.batteryUpDown = copyOf("Power/Solar_UpDown", "batteryUpDown");
    g.btnBatteryRebootElement = copyOf("Power/Solar_Disassemble", "btnBatteryRebootElement");
    AssignButton(g.btnMakeFarmElement, op(&GameController::make1Farm));
    // The search starts at this copy, so the batteries' "plus10" and "plus100" children do not
    // clash with the farm's. The copy must exist by now, since find is called on it directly.
    AssignButton(g.farmUpDown->find("plus10"), op(&GameController::make10Farm));
    AssignButton(g.farmUpDown->find("plus100"), op(&GameController::make100Farm));
    AssignButton(g.btnFarmRebootElement, op(&GameController::farmReboot));
    AssignButton(g.btnMakeBatteryElement, op(&GameController::make1Battery));
    AssignButton(g.batteryUpDown->find("plus10"), op(&GameController::make10Battery));
    AssignButton(g.batteryUpDown->find("plus100"), op(&GameController::make100Battery));
    AssignButton(g.btnBatteryRebootElement, op(&GameController::batteryReboot));
    g.farmCostElement = number("farmCostElement", "Cost: ");
    g.batteryCostElement = number("batteryCostElement", "Cost: ");

    // Earth: upgrades, matter and drones.
    g.nextDroneUpgradeElement = CreateObject("ArialText", "Next Upgrade At: ");
    if (Object* m = masterOf(g.nextDroneUpgradeElement)) m->setName("nextDroneUpgradeElement");
    g.nextFactoryUpgradeElement = CreateObject("ArialText", "Next Upgrade At: ");
    if (Object* m = masterOf(g.nextFactoryUpgradeElement)) m->setName("nextFactoryUpgradeElement");
    g.availableMatterDisplayElement = number("availableMatterDisplayElement", "Available Matter: ");
    g.mapsElement = number("mapsElement", " ");
    g.acquiredMatterDisplayElement = number("acquiredMatterDisplayElement", "Acquired Matter: ");
    g.nanoWireElement = number("nanoWireElement", "Wire: ");
    g.wppsElement = number("wppsElement", " ");
    g.mdpsElement = number("mdpsElement", " ");
    g.wireDroneLevelSpaceElement = number("wireDroneLevelSpaceElement", "Wire Drones: ");
    g.harvesterLevelSpaceElement = number("harvesterLevelSpaceElement", "Harvester Drones: ");

    // Space.
    g.colonizedDisplayElement = CreateTextOnly(textOnlyTemplate, "colonizedDisplayElement");
    // btnMakeProbe is the whole launch row, which ShowExploration places. btnMakerProbeElement,
    // one letter longer, is the button inside it and the one that is bound.
    g.btnMakeProbe = copyOf("SpaceEx/Launch Probe", "btnMakeProbe");
    g.btnMakerProbeElement = buttonOf(g.btnMakeProbe);
    AssignButton(g.btnMakerProbeElement, op(&GameController::makeProbe));
    // One table entry for each number row of the space stage. The member pointer says which
    // controller field the loop below has to fill.
    struct Row {
        Object* GameController::*field;
        const char* name;
        const char* label;
    };
// The field is written once and serves both as pointer and as name, so the two cannot drift apart.
// ORVANDEL_ROW(drifterCountElement, "Drifters: ") gives the pointer to that field, the text
// "drifterCountElement" and the label.
#define ORVANDEL_ROW(field, label) \
    { &GameController::field, #field, label }
    // Three labels end in an open bracket that the value has to close. ShowExploration writes "0)"
    // for the hazards, which then reads "Lost to hazards: (0)", and ShowCombat adds ")" behind its
    // count. Any other code that writes to these rows must bring the closing bracket too.
    const Row space[] = {
        ORVANDEL_ROW(probeCostDisplayElement, "Cost: "),
        ORVANDEL_ROW(probesLaunchedDisplayElement, "Launched: "),
        ORVANDEL_ROW(probesBornDisplayElement, "Descendents: "),
        ORVANDEL_ROW(probesLostHazardsDisplayElement, "Lost to hazards: ("),
        ORVANDEL_ROW(probesLostDriftDisplayElement, "Lost to value drift: ("),
        ORVANDEL_ROW(combatBodyCountElement, "Lost in combat: ("),
        ORVANDEL_ROW(probesTotalDisplayElement, "Total: "),
        ORVANDEL_ROW(driftersKilledElement, "Drifters Killed: "),
        ORVANDEL_ROW(drifterCountElement, "Drifters: "),
        ORVANDEL_ROW(factoryLevelDisplaySpaceElement, "Factories: "),
    };
#undef ORVANDEL_ROW
    for (const Row& r : space) g.*(r.field) = number(r.name, r.label);
    g.honorDisplayElement = number("honorDisplayElement", " ");
    g.honorDivElement = masterOf(g.honorDisplayElement);
    g.transWireElement = number("transWireElement", "Wire: ");

    // The panels come before the placeholders. A field named in the placeholder table ends this
    // pass with its placeholder, whatever it held before, so a field that gets a real object must
    // not be listed there.
    bindExistingPanels(g);
    makePlaceholders(g);
}

// Builds the standing panels and keeps those that the layouts reach through the object controller:
// the quantum panel for ShowQuantumComputing and the artifact panel for ShowArtifacts. The chips
// are handed on to the game controller as well.
void ObjectController::bindExistingPanels(GameController& g) {
    panels::Built built = panels::buildAll(screen_, g);
    qChipsObject = built.quantumPanel;
    qChipObjects = built.quantumChips;
    g.qChipElements = qChipObjects;
    artifactsObject = built.artifactPanel;
    // The Earth's machines and the swarm's cures.
    const std::pair<Object*, void (GameController::*)()> earth[] = {
        {g.btnMakeHarvesterElement, &GameController::Make1Harvester},
        {g.btnHarvesterx10Element, &GameController::Make10Harvester},
        {g.btnHarvesterx100Element, &GameController::Make100Harvester},
        {g.btnHarvesterx1000Element, &GameController::Make1000Harvester},
        {g.btnHarvesterRebootElement, &GameController::harvesterReboot},
        {g.btnMakeWireDroneElement, &GameController::Make1WireDrone},
        {g.btnWireDronex10Element, &GameController::Make10WireDrone},
        {g.btnWireDronex100Element, &GameController::Make100WireDrone},
        {g.btnWireDronex1000Element, &GameController::Make1000WireDrone},
        {g.btnWireDroneRebootElement, &GameController::wireDroneReboot},
        {g.btnMakeFactoryElement, &GameController::makeFactory},
        {g.btnFactoryRebootElement, &GameController::factoryReboot},
        {g.btnSynchSwarmElement, &GameController::synchSwarm},
        {g.btnEntertainSwarmElement, &GameController::entertainSwarm},
    };
    // The table copied the button pointers when it was built, so the fields must already hold
    // their buttons at that point. Giving a field another button later would not carry the
    // operation over to it.
    for (const auto& [button, operation] : earth) AssignButton(button, op(operation));
    // (the probe design's buttons are bound with their panel)
}

// Gives each listed field a text object of its own, so that code writing to it has a real target
// although the player sees nothing of it. Placing one of these elements in a column would bring it
// into view.
void ObjectController::makePlaceholders(GameController& g) {
    // Written to but never placed: whatever they hold stays out of sight.
#define ORVANDEL_PLACEHOLDER(field) \
    { &GameController::field, #field }
    // Pairs each field with its own name through the macro, as the space table does, but without a
    // label because all of them start with the same text.
    const std::pair<Object * GameController::*, const char*> placeholders[] = {
        ORVANDEL_PLACEHOLDER(factoryRebootToolTipElement),
        ORVANDEL_PLACEHOLDER(havesterRebootToolTipElement),
        ORVANDEL_PLACEHOLDER(wireDroneRebootToolTipElement),
        ORVANDEL_PLACEHOLDER(farmRebootToolTipElement),
        ORVANDEL_PLACEHOLDER(batteryRebootToolTipElement),
        ORVANDEL_PLACEHOLDER(clipCountCrunchedElement),
        ORVANDEL_PLACEHOLDER(drifterDivElement),
        ORVANDEL_PLACEHOLDER(battleCanvasDivElement),
        ORVANDEL_PLACEHOLDER(combatButtonDivElement),
        ORVANDEL_PLACEHOLDER(droneUpgradeDisplayElement),
        ORVANDEL_PLACEHOLDER(factoryUpgradeDisplayElement),
        ORVANDEL_PLACEHOLDER(prestigeDivElement),
        ORVANDEL_PLACEHOLDER(revPerSecDivElement),
        ORVANDEL_PLACEHOLDER(compDivElement),
        ORVANDEL_PLACEHOLDER(businessDivElement),
        ORVANDEL_PLACEHOLDER(manufacturingDivElement),
        ORVANDEL_PLACEHOLDER(creationDivElement),
        ORVANDEL_PLACEHOLDER(wireTransDivElement),
        ORVANDEL_PLACEHOLDER(spaceDivElement),
        ORVANDEL_PLACEHOLDER(droneDivSpaceElement),
        ORVANDEL_PLACEHOLDER(increaseProbeTrustDivElement),
        ORVANDEL_PLACEHOLDER(coverElement),
        ORVANDEL_PLACEHOLDER(projectListTopElement),
        ORVANDEL_PLACEHOLDER(clipmakerLevel2Element),
        ORVANDEL_PLACEHOLDER(prestigeUcounterElement),
        ORVANDEL_PLACEHOLDER(prestigeScounterElement),
        ORVANDEL_PLACEHOLDER(victoryDivElement),
        ORVANDEL_PLACEHOLDER(swarmEngineElement),
        ORVANDEL_PLACEHOLDER(qComputingElement),
        ORVANDEL_PLACEHOLDER(processorDisplayElement),
        ORVANDEL_PLACEHOLDER(investStratElement),
        ORVANDEL_PLACEHOLDER(powerDivElement),
        ORVANDEL_PLACEHOLDER(inchSpanElement),
        ORVANDEL_PLACEHOLDER(maxOpsElement),
    };
#undef ORVANDEL_PLACEHOLDER
    for (auto& [field, name] : placeholders) {
        // The field again receives the object that is written to and the master receives the name.
        // Until something writes to it, the text is two dashes.
        g.*field = CreateTextObject(textTemplate, "--");
        if (Object* m = masterOf(g.*field)) m->setName(name);
    }
}
