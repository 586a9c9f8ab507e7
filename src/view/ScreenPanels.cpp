/*
 * Builds the larger panels of the game screen as hidden trees of parts in the holding area. Each
 * builder makes a root with panel(), fills it with rows, texts and buttons, and stores pointers to
 * the parts in the game controller, which later changes texts and visibility through them. The
 * order of creation matters, because rows show their parts in that order and some lists are
 * indexed by it. Some buttons get their tap here and others are only created and stored. buildAll
 * runs the builders and returns the quantum and artifact roots, which the builders do not store in
 * g.
 */
#include "view/ScreenPanels.h"

#include "core/GameController.h"
#include "prestige/ArtifactPanel.h"
#include "space/CombatManager.h"
#include "view/PickNote.h"
#include "view/PlayTextAndFade.h"
#include "view/ScreenLook.h"
#include "view/ScreenTemplates.h"
#include "view/WorldObject.h"

using platform::ui::Object;
using platform::ui::Screen;
using templates::buttonPart;
using templates::imagePart;
using templates::numberRow;
using templates::rowPart;
using templates::stackPart;
using templates::textPart;

namespace panels {

namespace {

// A panel root: hidden in the holding area with its own record, so a reveal can place it.
// Its parts carry no record of their own: hiding a part by itself leaves the panel where it is.
Object& panel(Screen& s, std::string name) {
    Object& o = stackPart(s, s.holdingArea(), std::move(name));
    o.visible = false;
    o.hasImage = true;
    o.image.color = look::kPanelBack;
    o.padding = 4;
    templates::recordParts(o, nullptr, nullptr, nullptr);
    return o;
}

constexpr float kStockTextSize = 12;  // a little smaller, so long numbers fit side by side

// numberRow gives back the row, but the game writes to its number part, so that child is what the
// fields store.
Object* numberIn(Object& row) {
    return row.child("Number");
}

// A button that runs an operation of the controller, looked up when tapped.
Object& bound(Object& button, void (GameController::*operation)()) {
    button.button.addTap([operation] {
        if (GameController* g = GameController::game()) (g->*operation)();
    });
    return button;
}

void buildInvestment(Screen& s, GameController& g) {
    Object& p = panel(s, "investmentEngineElement");
    // Stored in the game controller as it is built, here and in the other builders, so game code
    // reaches the parts without a search by name.
    g.investmentEngineElement = &p;
    textPart(s, p, "Title", "Investments").text.font = std::string(look::kHeadingFont);
    Object& risk = rowPart(s, p, "Risk");
    Object& dropdown = s.create("investRiskElement", &risk);
    dropdown.hasDropdown = true;
    dropdown.dropdown.options = {"Low Risk", "Med Risk", "High Risk"};
    // Index 1 is "Med Risk" in the options above and must agree with the text currentRisk starts
    // with below.
    dropdown.dropdown.setValue(1, false);  // riskiness 5 in a fresh game
    dropdown.preferredHeight = look::kButtonHeight;
    g.investRiskElement = &dropdown;  // SetRisk: GameController::BindInvestmentControls
    g.currentRisk = &textPart(s, risk, "currentRisk", "Med Risk");
    Object& money = rowPart(s, p, "Money");
    buttonPart(s, money, "btnInvestDeposit", "Deposit");    // bound by BindInvestmentControls
    buttonPart(s, money, "btnInvestWithdraw", "Withdraw");  // bound by BindInvestmentControls
    g.investmentBankrollElement = numberIn(numberRow(s, p, "Cash", "Cash: "));
    g.secValueElement = numberIn(numberRow(s, p, "Stocks", "Stocks: "));
    g.portValueElement = numberIn(numberRow(s, p, "Total", "Total: "));

    // The holdings table: five texts a row, for five rows, read in child order. The front end
    // sizes its columns to what they show.
    Object& header = rowPart(s, p, kStockHeader);
    // These headings stand in the order of the cell columns below; a column moved in one list has
    // to move in the others.
    for (const char* h : {"Stock", "Amt.", "Price", "Total", "P/L"})
        textPart(s, header, h, h).text.fontSize = kStockTextSize;
    Object& grid = s.create("InvestmentsGrid", &p);
    // Free arrangement leaves the cells where they are put, so the grid's height is given by hand:
    // five rows of 20 make 100.
    grid.arrangement = platform::ui::Arrangement::Free;
    grid.preferredHeight = kStockRows * look::kLineHeight;
    for (int row = 0; row < kStockRows; ++row)
        for (const char* column : {"Symbol", "Amount", "Price", "Total", "Profit"}) {
            Object& cell = textPart(s, grid, std::string(column) + std::to_string(row));
            cell.text.fontSize = kStockTextSize;
            cell.position = {0, -row * look::kLineHeight};
        }
    // This order must match the order in which the cells of a row were created, because the split
    // below goes by position and not by name.
    std::vector<Object*>* columns[] = {&g.stockSymbolElements, &g.stockAmountElements, &g.stockPriceElements,
                                       &g.stockTotalElements, &g.stockProfitElements};
    for (auto* list : columns) list->clear();
    const auto& cells = grid.children();
    // Cells were created row by row, so the remainder gives the column: cell 7 is 7 % 5 = 2, the
    // price of row 1. An extra child in the grid would shift the ones after it into the wrong
    // lists.
    for (size_t k = 0; k < cells.size(); ++k) columns[k % kStockColumns]->push_back(cells[k]);
}

void buildStrategy(Screen& s, GameController& g) {
    Object& p = panel(s, "strategyEngineElement");
    g.strategyEngineElement = &p;
    textPart(s, p, "Title", "Strategic Modeling").text.font = std::string(look::kHeadingFont);
    Object& picker = rowPart(s, p, "Picker");
    Object& dropdown = s.create("stratPickerElement", &picker);
    dropdown.hasDropdown = true;
    dropdown.dropdown.options = {"Pick a Strat"};
    dropdown.preferredHeight = look::kButtonHeight;
    g.stratPickerElement = &dropdown;  // PickStrategyDropdown: GameController::BindStrategyControls
    g.currentStrategy = &textPart(s, picker, "currentStrategy");
    Object& run = buttonPart(s, picker, "btnRunTournamentElement", "Run");
    // Parts with a tag get their field at the end of this function by findTagged; a tag changed
    // here must change there as well.
    run.tag = "btnRunTournamentElement";  // runTourney: GameController::BindStrategyControls
    Object& note = textPart(s, p, "pickNoteElement");
    note.text.color = look::kNoteInk;
    note.visible = false;
    // PickNote holds references to the game and to the note, so both must outlive the component.
    // It sets the note's visibility at each update, which is why showing or hiding the note by
    // hand does not last.
    p.add<PickNote>(g, note);

    Object& controls = rowPart(s, p, "Controls");
    g.btnNewTournamentElement = &buttonPart(s, controls, "btnNewTournamentElement", "New Tournament");
    Object& cost = textPart(s, controls, "newTourneyCostElement");
    cost.tag = "newTourneyCostElement";
    Object& autoTourney = buttonPart(s, controls, "btnAutoTourneyControl", "Auto: ");
    autoTourney.visible = false;
    // Two fields name the one button, so hiding it through either hides it for both.
    g.btnAutoTourneyControl = &autoTourney;
    g.autoTourneyButtonElement = &autoTourney;
    g.autoTourneyStatusElement = &textPart(s, autoTourney, "autoTourneyStatusElement", "ON");
    Object& yomi = numberRow(s, p, "Yomi", "Yomi: ");
    numberIn(yomi)->tag = "yomiDisplayElement";

    // The payoff grid of the two-choice game.
    Object& stuff = stackPart(s, p, "tournamentStuffElement");
    g.tournamentStuffElement = &stuff;
    g.tourneyDisplayElement = &textPart(s, stuff, "tourneyDisplayElement");
    Object& players = rowPart(s, stuff, "Players");
    g.horizStratElement = &textPart(s, players, "horizStratElement");
    g.vertStratElement = &textPart(s, players, "vertStratElement");
    Object& labels = rowPart(s, stuff, "HorizontalChoices");
    g.hLabelaElement = &textPart(s, labels, "hLabelaElement");
    g.hLabelbElement = &textPart(s, labels, "hLabelbElement");
    // Each payoff cell fills three fields of the game controller; pointers to members let one loop
    // below do it for the four cells.
    struct Cell {
        Object* GameController::*image;
        Object* GameController::*h;
        Object* GameController::*v;
        const char* name;
    };
    // The order counts: i / 2 in the loop is 0 for the first two and 1 for the last two, so AA and
    // AB go into RowA, BA and BB into RowB.
    const Cell cells[] = {
        {&GameController::payoffCellAAElement, &GameController::aaPayoffHElement,
         &GameController::aaPayoffVElement, "AA"},
        {&GameController::payoffCellABElement, &GameController::abPayoffHElement,
         &GameController::abPayoffVElement, "AB"},
        {&GameController::payoffCellBAElement, &GameController::baPayoffHElement,
         &GameController::baPayoffVElement, "BA"},
        {&GameController::payoffCellBBElement, &GameController::bbPayoffHElement,
         &GameController::bbPayoffVElement, "BB"},
    };
    Object* rows[2] = {&rowPart(s, stuff, "RowA"), &rowPart(s, stuff, "RowB")};
    // The row labels are added before the cells so that they come first in their rows.
    g.vLabelaElement = &textPart(s, *rows[0], "vLabelaElement");
    g.vLabelbElement = &textPart(s, *rows[1], "vLabelbElement");
    for (int i = 0; i < 4; ++i) {
        Object& cell =
            imagePart(s, *rows[i / 2], std::string("payoffCell") + cells[i].name, platform::ui::kWhite);
        cell.arrangement = platform::ui::Arrangement::Row;
        g.*(cells[i].image) = &cell;
        g.*(cells[i].h) = &textPart(s, cell, std::string("payoffH") + cells[i].name);
        g.*(cells[i].v) = &textPart(s, cell, std::string("payoffV") + cells[i].name);
    }
    Object& results = stackPart(s, p, "tournamentResultsTableElement");
    g.tournamentResultsTableElement = &results;
    g.tourneyResultsElements.clear();
    for (int i = 0; i < kTournamentRows; ++i)
        g.tourneyResultsElements.push_back(&textPart(s, results, "Result" + std::to_string(i)));

    // Looked up after the whole panel is built, as the tagged parts sit in three different rows.
    g.yomiDisplayElement = p.findTagged("yomiDisplayElement");
    g.newTourneyCostElement = p.findTagged("newTourneyCostElement");
    g.btnRunTournamentElement = p.findTagged("btnRunTournamentElement");
}

void buildConsumption(Screen& s, GameController& g) {
    Object& p = panel(s, "consumptionPanel");
    g.consumptionPanel = &p;
    g.powerConsumptionRateElement = numberIn(numberRow(s, p, "Consumption", "Consumption: "));
    g.facPowConRateElement = numberIn(numberRow(s, p, "Factories", "Factories: "));
    g.dronePowConRateElement = numberIn(numberRow(s, p, "Drones", "Drones: "));
}

// One drone row: produce, +10, +100, +1k and disassemble, with the count and the price.
struct DroneFields {
    // These are pointers to fields of the game controller, so one builder can serve both kinds of
    // drone. buildAll fills them by position and they share one type, so two swapped entries still
    // compile and, for example, send the price to the level's text. Keep this order and those
    // lists in step.
    Object* GameController::*panel;
    Object* GameController::*level;
    Object* GameController::*cost;
    Object* GameController::*produce;
    Object* GameController::*x10;
    Object* GameController::*x100;
    Object* GameController::*x1000;
    Object* GameController::*reboot;
};

// Creates the buttons without giving them a tap; once stored in the fields, they can be bound from
// outside.
void buildDrones(Screen& s, GameController& g, const char* name, const char* title, const DroneFields& f) {
    Object& p = panel(s, name);
    g.*(f.panel) = &p;
    g.*(f.level) = numberIn(numberRow(s, p, "Level", title));
    g.*(f.cost) = numberIn(numberRow(s, p, "Cost", "Cost: "));
    Object& buttons = rowPart(s, p, "Buttons");
    g.*(f.produce) = &buttonPart(s, buttons, "produce", "Make");
    g.*(f.x10) = &buttonPart(s, buttons, "plus10", "+10");
    g.*(f.x100) = &buttonPart(s, buttons, "plus100", "+100");
    g.*(f.x1000) = &buttonPart(s, buttons, "plus1k", "+1k");
    g.*(f.reboot) = &buttonPart(s, p, "disassemble", "Disassemble all");
}

void buildFactories(Screen& s, GameController& g) {
    Object& p = panel(s, "factoriesPanel");
    g.factoriesPanel = &p;
    // The same panel under a second field, so a change made through one shows through the other.
    g.factoryDivSpaceElement = &p;
    g.factoryLevelDisplayElement = numberIn(numberRow(s, p, "Level", "Clip Factories: "));
    g.factoryCostDisplayElement = numberIn(numberRow(s, p, "Cost", "Cost: "));
    Object& buttons = rowPart(s, p, "Buttons");
    g.btnMakeFactoryElement = &buttonPart(s, buttons, "btnMakeFactoryElement", "Clip Factory");
    g.btnFactoryRebootElement = &buttonPart(s, buttons, "btnFactoryRebootElement", "Disassemble all");
}

void buildSwarm(Screen& s, GameController& g) {
    Object& p = panel(s, "swarmPanel");
    g.swarmPanel = &p;
    textPart(s, p, "Title", "Swarm Computing").text.font = std::string(look::kHeadingFont);
    g.swarmSizeElement = numberIn(numberRow(s, p, "Size", "Drones: "));
    Object& status = numberRow(s, p, "swarmStatusDivElement", "Status: ");
    // The row and its number are stored apart: the row to show or hide label and value together,
    // the number to change the value alone.
    g.swarmStatusDivElement = &status;
    g.swarmStatusElement = numberIn(status);
    // The countdown's text says what it is ("Next gift in: ...").
    Object& gifts = rowPart(s, p, "swarmGiftDivElement");
    g.swarmGiftDivElement = &gifts;
    g.giftCountdownElement = &textPart(s, gifts, "giftCountdownElement");
    g.giftTimerElement = &textPart(s, gifts, "giftTimerElement");
    // The slider gives the swarm's effort to work (left) or to thought (right).
    Object& effort = rowPart(s, p, "Effort");
    textPart(s, effort, "Work", "Work");
    Object& slider = s.create("swarmSliderDivElement", &effort);
    slider.hasSlider = true;
    slider.preferredHeight = look::kButtonHeight;
    g.swarmSliderDivElement = &slider;  // read by every step of the swarm
    g.sliderElement = &slider;
    textPart(s, effort, "Think", "Think");
    // The cures, shown while the swarm needs them.
    Object& synch = rowPart(s, p, "Synch");
    g.btnSynchSwarmElement = &buttonPart(s, synch, "btnSynchSwarmElement", "Synchronize Swarm");
    g.synchCostElement = &textPart(s, synch, "synchCostElement");
    Object& entertain = rowPart(s, p, "Entertain");
    g.btnEntertainSwarmElement = &buttonPart(s, entertain, "btnEntertainSwarmElement", "Entertain Swarm");
    g.swarmEntertainCostElement = &textPart(s, entertain, "swarmEntertainCostElement");
    // The parts are hidden one by one and not by their rows, so each of the four has to be turned
    // visible when its cure is needed.
    for (Object* cure : {g.btnSynchSwarmElement, g.synchCostElement, g.btnEntertainSwarmElement,
                         g.swarmEntertainCostElement})
        cure->visible = false;
}

void buildProbeDesign(Screen& s, GameController& g) {
    Object& p = panel(s, "probeDesignDivElement");
    g.probeDesignDivElement = &p;
    textPart(s, p, "Title", "Von Neumann Probe Design").text.font = std::string(look::kHeadingFont);
    // "Trust: 3 / 5 (20 Max)": the trust text holds the maximum too, so its own text is not shown.
    Object& trust = rowPart(s, p, "Trust");
    textPart(s, trust, "Label", "Trust: ");
    g.probeTrustDisplayElement = &textPart(s, trust, "probeTrustDisplayElement");
    g.maxTrustDisplayElement = &textPart(s, trust, "maxTrustDisplayElement");
    g.maxTrustDisplayElement->visible = false;
    Object& increase = rowPart(s, p, "IncreaseProbeTrust");
    g.btnIncreaseProbeTrustElement =
        &bound(buttonPart(s, increase, "btnIncreaseProbeTrustElement", "Increase Probe Trust"),
               &GameController::increaseProbeTrust);
    g.probeTrustCostDisplayElement = &textPart(s, increase, "probeTrustCostDisplayElement");
    Object& maxRow = rowPart(s, p, "increaseMaxTrustDivElement");
    maxRow.visible = false;  // shown once the battles are named
    g.increaseMaxTrustDivElement = &maxRow;
    g.btnIncreaseMaxTrustElement =
        &bound(buttonPart(s, maxRow, "btnIncreaseMaxTrustElement", "Increase Max Trust"),
               &GameController::increaseMaxTrust);
    g.maxTrustCostDisplay = &textPart(s, maxRow, "maxTrustCostDisplay");

    using G = GameController;
    // One row of the design table: name goes into the names of the row and its buttons, label is
    // what the player reads, and the rest tie the row to its fields and operations. The three
    // fields share one type, as do the two operations, so a swapped pair compiles without
    // complaint.
    struct Design {
        const char* name;
        const char* label;
        Object* G::*display;
        Object* G::*raise;
        Object* G::*lower;
        void (G::*raiseOp)();
        void (G::*lowerOp)();
    };
    // The panel holds the rows in this order. A new design needs an entry here plus its three
    // fields and two operations in the game controller.
    const Design designs[] = {
        {"Speed", "Speed: ", &G::probeSpeedDisplayElement, &G::btnRaiseProbeSpeedElement,
         &G::btnLowerProbeSpeedElement, &G::raiseProbeSpeed, &G::lowerProbeSpeed},
        {"Nav", "Exploration: ", &G::probeExplorationElement, &G::btnRaiseProbeNavElement,
         &G::btnLowerProbeNavElement, &G::raiseProbeNav, &G::lowerProbeNav},
        {"Rep", "Self-Replication: ", &G::probeRepDisplayElement, &G::btnRaiseProbeRepElement,
         &G::btnLowerProbeRepElement, &G::raiseProbeRep, &G::lowerProbeRep},
        {"Haz", "Hazard Remediation: ", &G::probeHazDisplayElement, &G::btnRaiseProbeHazElement,
         &G::btnLowerProbeHazElement, &G::raiseProbeHaz, &G::lowerProbeHaz},
        {"Fac", "Factory Production: ", &G::probeFacDisplayElement, &G::btnRaiseProbeFacElement,
         &G::btnLowerProbeFacElement, &G::raiseProbeFac, &G::lowerProbeFac},
        {"Harv", "Harvester Drone Production: ", &G::probeHarvDisplayElement, &G::btnRaiseProbeHarvElement,
         &G::btnLowerProbeHarvElement, &G::raiseProbeHarv, &G::lowerProbeHarv},
        {"Wire", "Wire Drone Production: ", &G::probeWireDisplayElement, &G::btnRaiseProbeWireElement,
         &G::btnLowerProbeWireElement, &G::raiseProbeWire, &G::lowerProbeWire},
        {"Combat", "Combat: ", &G::probeCombatDisplayElement, &G::btnRaiseProbeCombatElement,
         &G::btnLowerProbeCombatElement, &G::raiseProbeCombat, &G::lowerProbeCombat},
    };
    for (const Design& d : designs) {
        Object& row = rowPart(s, p, std::string("Probe") + d.name);
        // Parts stand in the row in the order they are made: minus, plus, label, value.
        g.*(d.lower) =
            &bound(buttonPart(s, row, std::string("btnLowerProbe") + d.name + "Element", "-"), d.lowerOp);
        g.*(d.raise) =
            &bound(buttonPart(s, row, std::string("btnRaiseProbe") + d.name + "Element", "+"), d.raiseOp);
        textPart(s, row, "Label", d.label);
        g.*(d.display) = &textPart(s, row, "Value");
        // Compared as a string_view, because == on two char pointers would compare addresses and
        // not the letters. The row made as ProbeCombat is then renamed, so look it up by the
        // second name.
        if (std::string_view(d.name) == "Combat") {
            // The combat row appears with the combat project.
            row.setName("combatProbeDesignDivElement");
            row.visible = false;
            g.combatProbeDesignDivElement = &row;
        }
    }
}

// The battle's name and scale over its field, the outcome and its honor under it. The window
// draws the ships and explosions into the field from the combat manager's battle.
void buildCombat(Screen& s, GameController& g) {
    Object& p = panel(s, "combatPanel");
    g.combatPanel = &p;
    Object& header = rowPart(s, p, "BattleHeader");
    header.preferredHeight = look::kLineHeight;
    textPart(s, header, "battleNameText").text.font = std::string(look::kHeadingFont);
    textPart(s, header, "scaleText");
    Object& field = imagePart(s, p, "battleBack", kBattleBack);
    // The field's height follows from its width by this ratio, so it keeps its shape when the
    // column width changes.
    field.heightPerWidth = kBattleFieldHeightPerWidth;
    Object& outcome = rowPart(s, p, "BattleOutcome");
    outcome.preferredHeight = look::kLineHeight;  // keeps its place while the outcome is hidden
    textPart(s, outcome, "victoryText").text.font = std::string(look::kHeadingFont);
    textPart(s, outcome, "honorReportText");
    // Called last, when the texts and the field exist under the panel. The panel is built even
    // without a combat manager; then nothing is linked.
    if (g.combat) g.combat->linkScreen(&p);
}

void buildQuantum(Screen& s, GameController& g, Built& built) {
    Object& p = panel(s, "qChipsObject");
    built.quantumPanel = &p;
    textPart(s, p, "Title", "Quantum Computing").text.font = std::string(look::kHeadingFont);
    Object& chips = rowPart(s, p, "Chips");
    for (int i = 0; i < kQuantumChips; ++i) {
        // A chip off is fully transparent; its brightness follows its wave once it is on.
        Object& chip =
            imagePart(s, chips, "qChip" + std::to_string(i), platform::ui::Color{0.2f, 0.4f, 1, 0}, "qchip");
        chip.preferredWidth = 24;
        chip.preferredHeight = 24;
        // Pushed in number order, so index i in this list is qChip i.
        built.quantumChips.push_back(&chip);
    }
    Object& compute = rowPart(s, p, "Compute");
    g.btnQcomputeElement = &buttonPart(s, compute, "btnQcomputeElement", "Compute");
    g.btnQcomputeElement->button.addTap([] {
        if (GameController* game = GameController::game()) game->qComp();
    });
    Object& display = textPart(s, compute, "qCompDisplayElement");
    // GameController::playText looks for this component: with it a message fades after three
    // seconds, without it the text would simply stay.
    display.add<PlayTextAndFade>(s.engine());
    g.qCompDisplayElement = &display;
}

// The artifact panel: the active row, a section for each type of inactive artifact, the button
// that activates or deactivates the selected one and what the selected one does.
Object& buildArtifacts(Screen& s, GameController& g) {
    Object& p = panel(s, "artifactsObject");
    // The component lives on the panel itself and keeps pointers to the parts made below, so
    // panel, parts and component have to go together.
    auto& a = p.add<ArtifactObject>();
    g.artifactPanel = &a;
    Object& head = rowPart(s, p, "Head");
    textPart(s, head, "Title", "Artifacts").text.font = std::string(look::kHeadingFont);
    buttonPart(s, head, "artifactMapButton", "Map").button.addTap([] {
        if (GameController* game = GameController::game()) game->ShowPrestigeMap();
    });
    // Makes an area whose children keep the positions they are given. It is created empty, so it
    // gets the height of one row up front.
    auto tiles = [&](Object& parent, const char* name) -> Object& {
        Object& o = s.create(name, &parent);
        o.arrangement = platform::ui::Arrangement::Free;
        o.preferredHeight = ArtifactObject::kRowHeight;
        return o;
    };
    textPart(s, p, "ActiveLabel", "Active");
    a.activeArtifactParent = &tiles(p, "activeArtifactParent");
    textPart(s, p, "CompressionLabel", "Compression");
    a.compressionPanel = &stackPart(s, p, "compressionPanel");
    a.inactiveCompressionArtifactParent = &tiles(*a.compressionPanel, "inactiveCompressionArtifactParent");
    textPart(s, p, "AlienLabel", "Alien");
    a.alienPanel = &stackPart(s, p, "alienPanel");
    a.inactiveAlienArtifactParent = &tiles(*a.alienPanel, "inactiveAlienArtifactParent");
    Object& context = buttonPart(s, p, "artifactContextButton", "Activate");
    context.visible = false;
    // The tap refers to the component directly, with no lookup as in the map button; this holds
    // because button and component belong to the same panel.
    context.button.addTap([&a] { a.ClickContextButton(); });
    a.contextButton = &context;
    a.artifactDesc = &textPart(s, p, "artifactDesc");
    // Three lines of 20 make 60, asked for even when the description is short or empty, so the
    // panel need not change height with the selection.
    a.artifactDesc->preferredHeight = 3 * look::kLineHeight;
    return p;
}

}  // namespace

// The builders share no parts, so their order here does not decide the order on screen; the
// reveals do that by placing panels in columns. The game controller must outlive the strategy
// panel, since PickNote keeps a reference to it.
Built buildAll(Screen& s, GameController& g) {
    Built built;
    buildInvestment(s, g);
    buildStrategy(s, g);
    buildConsumption(s, g);
    buildDrones(s, g, "harvesterDivElement", "Harvester Drones: ",
                {&GameController::harvesterDivElement, &GameController::harvesterLevelDisplayElement,
                 &GameController::harvesterCostDisplayElement, &GameController::btnMakeHarvesterElement,
                 &GameController::btnHarvesterx10Element, &GameController::btnHarvesterx100Element,
                 &GameController::btnHarvesterx1000Element, &GameController::btnHarvesterRebootElement});
    // The same builder as for the harvesters, with the fields in the same order: panel, level,
    // cost, produce, +10, +100, +1k, disassemble.
    buildDrones(s, g, "wireDroneDivElement", "Wire Drones: ",
                {&GameController::wireDroneDivElement, &GameController::wireDroneLevelDisplayElement,
                 &GameController::wireDroneCostDisplayElement, &GameController::btnMakeWireDroneElement,
                 &GameController::btnWireDronex10Element, &GameController::btnWireDronex100Element,
                 &GameController::btnWireDronex1000Element, &GameController::btnWireDroneRebootElement});
    buildFactories(s, g);
    buildSwarm(s, g);
    buildProbeDesign(s, g);
    buildCombat(s, g);
    buildQuantum(s, g, built);
    // buildArtifacts returns the panel's root object, while g.artifactPanel holds the component on
    // it; the two differ in type despite the like names.
    built.artifactPanel = &buildArtifacts(s, g);
    return built;
}

}  // namespace panels
