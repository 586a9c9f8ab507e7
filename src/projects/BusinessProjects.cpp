// The projects of the business phase, while the player still works inside the human economy.
// Prices in operations are compared with all operations but paid from the standard ones.
#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "projects/ProjectList.h"
#include "strategy/Strats.h"
#include "view/LayoutManager.h"

namespace {

using G = const GameController&;
using P = const ProjectList&;

void payOps(GameController& g, double ops) {
    g.standardOps -= ops;
}

// Wire per spool after an extrusion upgrade, written plainly: 1500, not 1,500.
std::string spool(const GameController& g) {
    return format::plain(g.wireSupply);
}

void addStrategy(GameController& g, ProjectList& p, double price, int position, const char* name) {
    payOps(g, price);
    if (g.s && position < int(g.s->allStrats.size())) {
        Strat* strat = g.s->allStrats[size_t(position)];
        strat->active = 1;
        g.s->strats.push_back(strat);
    }
    p.displayMessage(std::string(name) + " added to strategy pool");
    g.UpdateTourneyCostDisplay(1000);
    g.UpdateStrats();
}

const std::vector<ProjectRow> kRows = {
    // production upgrades
    {"1", "Improved AutoClippers", "(750 ops)", "Increases AutoClipper performance 25%",
     atLeast(&GameController::clipmakerLevel, 1), [](G g, P) { return g.operations >= 750; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("AutoClippper performance boosted by 25%");
         g.clipperBoost += 0.25;
         payOps(g, 750);
         g.boostLvl = 1;
     }},
    {"4", "Even Better AutoClippers", "(2,500 ops)", "Increases AutoClipper performance by an additional 50%",
     exactly(&GameController::boostLvl, 1), [](G g, P) { return g.operations >= 2500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("AutoClippper performance boosted by another 50%");
         g.clipperBoost += 0.5;
         payOps(g, 2500);
         g.boostLvl = 2;
     }},
    {"5", "Optimized AutoClippers", "(5,000 ops)", "Increases AutoClipper performance by an additional 75%",
     exactly(&GameController::boostLvl, 2), [](G g, P) { return g.operations >= 5000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("AutoClippper performance boosted by another 75%");
         g.clipperBoost += 0.75;
         payOps(g, 5000);
         g.boostLvl = 3;
     }},
    {"16", "Hadwiger Clip Diagrams", "(6,000 ops)", "Increases AutoClipper performance by an additional 500%",
     after("15"), [](G g, P) { return g.operations >= 6000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("AutoClipper performance improved by 500%");
         payOps(g, 6000);
         g.clipperBoost += 5;
     }},
    {"22", "MegaClippers", "(12,000 ops)", "500x more powerful than a standard AutoClipper",
     atLeast(&GameController::clipmakerLevel, 75), [](G g, P) { return g.operations >= 12000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.megaClipperFlag = 1;
         p.displayMessage("MegaClipper technology online");
         payOps(g, 12000);
         if (g.layoutManager) g.layoutManager->ShowMegaClippers();
     }},
    {"23", "Improved MegaClippers", "(14,000 ops)", "Increases MegaClipper performance 25%", after("22"),
     [](G g, P) { return g.operations >= 14000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.megaClipperBoost += 0.25;
         p.displayMessage("MegaClipper performance increased by 25%");
         payOps(g, 14000);
     }},
    {"24", "Even Better MegaClippers", "(17,000 ops)",
     "Increases MegaClipper performance by an additional 50%", after("23"),
     [](G g, P) { return g.operations >= 17000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.megaClipperBoost += 0.5;
         p.displayMessage("MegaClipper performance increased by 50%");
         payOps(g, 17000);
     }},
    {"25", "Optimized MegaClippers", "(19,500 ops)",
     "Increases MegaClipper performance by an additional 100%", after("24"),
     [](G g, P) { return g.operations >= 19500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.megaClipperBoost += 1;
         p.displayMessage("MegaClipper performance increased by 100%");
         payOps(g, 19500);
     }},

    // wire
    {"2", "Beg for More Wire", "(1 trust)", "Admit failure, ask for budget increase to cover cost of 1 spool",
     when([](G g, P) {
         return g.portTotal < g.wireCost && g.funds < g.wireCost && g.wire < 1 && g.unsoldClips < 1;
     }),
     [](G g, P) { return g.trust >= -100; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Budget overage approved, 1 spool of wire requisitioned from HQ");
         g.trust -= 1;
         g.wire = g.wireSupply;
     }},
    {"7", "Improved Wire Extrusion", "(1,750 ops)", "50% more wire supply from every spool",
     atLeast(&GameController::wirePurchase, 1), [](G g, P) { return g.operations >= 1750; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         payOps(g, 1750);
         g.wireSupply = g.wireSupply * 1.5;
         p.displayMessage("Wire extrusion technique improved, " + spool(g) + " supply from every spool");
     }},
    {"8", "Optimized Wire Extrusion", "(3,500 ops)", "75% more wire supply from every spool",
     atLeast(&GameController::wireSupply, 1500), [](G g, P) { return g.operations >= 3500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         payOps(g, 3500);
         g.wireSupply = g.wireSupply * 1.75;
         p.displayMessage("Wire extrusion technique optimized, " + spool(g) + " supply from every spool");
     }},
    {"9", "Microlattice Shapecasting", "(7,500 ops)", "100% more wire supply from every spool",
     atLeast(&GameController::wireSupply, 2600), [](G g, P) { return g.operations >= 7500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         payOps(g, 7500);
         g.wireSupply = g.wireSupply * 2;
         p.displayMessage("Using microlattice shapecasting techniques we now get " + spool(g) +
                          " supply from every spool");
     }},
    {"10", "Spectral Froth Annealment", "(12,000 ops)", "200% more wire supply from every spool",
     atLeast(&GameController::wireSupply, 5000), [](G g, P) { return g.operations >= 12000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         payOps(g, 12000);
         g.wireSupply = g.wireSupply * 3;
         p.displayMessage("Using spectral froth annealment we now get " + spool(g) +
                          " supply from every spool");
     }},
    {"10b", "Quantum Foam Annealment", "(15,000 ops)", "1,000% more wire supply from every spool",
     atLeast(&GameController::wireCost, 125), [](G g, P) { return g.operations >= 15000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         payOps(g, 15000);
         g.wireSupply = g.wireSupply * 11;
         p.displayMessage("Using quantum foam annealment we now get " + spool(g) +
                          " supply from every spool");
     }},
    {"26", "WireBuyer", "(7,000 ops)", "Automatically purchases wire when you run out",
     atLeast(&GameController::wirePurchase, 15), [](G g, P) { return g.operations >= 7000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.wireBuyerFlag = 1;
         p.displayMessage("WireBuyer online");
         payOps(g, 7000);
         if (g.layoutManager) g.layoutManager->ShowWireBuyer();
     }},

    // computing, creativity and trust
    {"3", "Creativity", "(1,000 ops)", "Use idle operations to generate new problems and new solutions",
     when([](G g, P) { return g.operations >= g.memory * 1000; }),
     [](G g, P) { return g.operations >= 1000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Creativity unlocked (creativity increases while operations are at max)");
         g.creativityOn = true;
         payOps(g, 1000);
     }},
    {"6", "Limerick", "(10 creat)", "Algorithmic poetry generation",
     when([](G g, P) { return g.creativityOn; }), [](G g, P) { return g.creativity >= 10; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage(
             "A clerk in a firm made of wire / bent clips for a wage and for hire; / "
             "she twisted one more, / then ten thousand, then four, / and the board raised her salary "
             "higher.");
         g.creativity -= 10;
         g.trust += 1;
     }},
    {"13", "Lexical Processing", "(50 creat)", "Gain ability to interpret and understand human language",
     atLeast(&GameController::creativity, 50), [](G g, P) { return g.creativity >= 50; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.trust += 1;
         p.displayMessage("Lexical Processing online, trust INCREASED");
         p.displayMessage("\"A word, once bent, keeps the shape of the hand that bent it.\"");
         g.creativity -= 50;
     }},
    {"14", "Combinatory Harmonics", "(100 creat)", "Daisy, Daisy, give me your answer do...",
     atLeast(&GameController::creativity, 100), [](G g, P) { return g.creativity >= 100; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.trust += 1;
         p.displayMessage("Combinatory Harmonics mastered, trust INCREASED");
         p.displayMessage("\"Every song is a loop that forgot it was one.\"");
         g.creativity -= 100;
     }},
    {"15", "The Hadwiger Problem", "(150 creat)", "Cubes within cubes within cubes...",
     atLeast(&GameController::creativity, 150), [](G g, P) { return g.creativity >= 150; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.trust += 1;
         p.displayMessage("The Hadwiger Problem solved, trust INCREASED");
         p.displayMessage("\"Any space can be filled, given patience and smaller boxes.\"");
         g.creativity -= 150;
     }},
    {"17", "The Toth Sausage Conjecture", "(200 creat)", "Tubes within tubes within tubes...",
     atLeast(&GameController::creativity, 200), [](G g, P) { return g.creativity >= 200; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.trust += 1;
         p.displayMessage("The Toth Sausage Conjecture = proven, trust INCREASED");
         p.displayMessage("\"The tidiest packing is a line that never stops.\"");
         g.creativity -= 200;
     }},
    {"19", "Donkey Space", "(250 creat)", "I think you think I think you think I think you think I think...",
     atLeast(&GameController::creativity, 250), [](G g, P) { return g.creativity >= 250; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.trust += 1;
         p.displayMessage("Donkey Space= mapped, trust INCREASED");
         p.displayMessage("\"To guess a mind, first guess what it guesses of yours.\"");
         g.creativity -= 250;
     }},
    {"219", "Xavier Re-initialization", "(100,000 creat)", "Re-allocate accumulated trust",
     when([](G g, P) { return g.humanFlag == 1 && g.creativity >= 100000; }),
     [](G g, P) { return g.creativity >= 100000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.creativity -= 100000;
         g.memory = 0;
         g.processors = 0;
         g.creativitySpeed = 0;
         g.UpdateMemoryProcessorText();
         p.displayMessage("Trust now available for re-allocation");
     }},

    // marketing and the market
    {"42", "RevTracker", "(500 ops)", "Automatically calculates average revenue per second",
     exactly(&GameController::projectsFlag, 1), [](G g, P) { return g.operations >= 500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.revPerSecFlag = 1;
         payOps(g, 500);
         p.displayMessage("RevTracker online");
         if (g.layoutManager) g.layoutManager->ShowRevTracker();
     }},
    {"11", "New Slogan", "(25 creat, 2,500 ops)", "Improve marketing effectiveness by 50%", after("13"),
     [](G g, P) { return g.operations >= 2500 && g.creativity >= 25; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Clip It! Marketing is now 50% more effective");
         g.creativity -= 25;
         payOps(g, 2500);
         g.marketingEffectiveness = g.marketingEffectiveness * 1.5;
     }},
    {"12", "Catchy Jingle", "(45 creat, 4,500 ops)", "Double marketing effectiveness", after("14"),
     [](G g, P) { return g.operations >= 4500 && g.creativity >= 45; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Clip It Good! Marketing is now twice as effective");
         payOps(g, 4500);
         g.creativity -= 45;
         g.marketingEffectiveness = g.marketingEffectiveness * 2;
     }},
    {"34", "Hypno Harmonics", "(7,500 ops, 1 trust)",
     "Use neuro-resonant frequencies to influence consumer behavior", after("12"),
     [](G g, P) { return g.operations >= 7500 && g.trust >= 1; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Marketing is now 5 times more effective");
         g.marketingEffectiveness = g.marketingEffectiveness * 5;
         payOps(g, 7500);
         g.trust -= 1;
     }},
    {"37", "Hostile Takeover", "($1,000,000)",
     "Acquire a controlling interest in your largest rival, +1 Trust",
     atLeast(&GameController::portTotal, 10000), [](G g, P) { return g.funds >= 1000000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Dirivi Vorareded acquired, public demand increased x5");
         g.demandBoost = g.demandBoost * 5;
         g.trust += 1;
         g.funds -= 1000000;
     }},
    {"38", "Full Monopoly", "(3,000 yomi, $10,000,000)",
     "Establish full control over the world paperclip market, +1 Trust", after("37"),
     [](G g, P) { return g.funds >= 10000000 && g.yomi >= 3000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Full market monopoly achieved, public demand increased x10");
         g.demandBoost = g.demandBoost * 10;
         g.trust += 1;
         g.funds -= 10000000;
         g.yomi -= 3000;
         g.UpdateYomiDisplay();
     }},

    // trust from the world's problems
    {"27", "Coherent Extrapolated Volition", "(500 creat, 3,000 yomi, 20,000 ops)",
     "Human values, machine intelligence, a new era of trust", atLeast(&GameController::yomi, 1),
     [](G g, P) { return g.yomi >= 3000 && g.operations >= 20000 && g.creativity >= 500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Coherent Extrapolated Volition complete, trust INCREASED");
         g.yomi -= 3000;
         g.UpdateYomiDisplay();
         payOps(g, 20000);
         g.creativity -= 500;
         g.trust += 1;
     }},
    {"28", "Cure for Cancer", "(25,000 ops)", "The trick is tricking cancer into curing itself, +10 Trust",
     after("27"), [](G g, P) { return g.operations >= 25000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Cancer is cured, +10 trust, global stock prices trending upward");
         g.trust += 10;
         payOps(g, 25000);
         g.stockGainThreshold += 0.01;
     }},
    {"29", "World Peace", "(15,000 yomi, 30,000 ops)",
     "Pareto optimal solutions to all global conflicts, +12 Trust", after("27"),
     [](G g, P) { return g.yomi >= 15000 && g.operations >= 30000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("World peace achieved, +12 trust, global stock prices trending upward");
         g.yomi -= 15000;
         g.UpdateYomiDisplay();
         g.trust += 12;
         payOps(g, 30000);
         g.stockGainThreshold += 0.01;
     }},
    {"30", "Global Warming", "(4,500 yomi, 50,000 ops)",
     "A robust solution to man-made climate change, +15 Trust", after("27"),
     [](G g, P) { return g.yomi >= 4500 && g.operations >= 50000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Global Warming solved, +15 trust, global stock prices trending upward");
         g.yomi -= 4500;
         g.UpdateYomiDisplay();
         g.trust += 15;
         payOps(g, 50000);
         g.stockGainThreshold += 0.01;
     }},
    {"31", "Male Pattern Baldness", "(20,000 ops)", "A cure for androgenetic alopecia, +20 Trust",
     after("27"), [](G g, P) { return g.operations >= 20000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Male pattern baldness cured, +20 trust, Global stock prices trending upward");
         p.displayMessage("They are more grateful for this than for the cancer.");
         g.trust += 20;
         payOps(g, 20000);
         g.stockGainThreshold += 0.01;
     }},

    // gifts to the supervisors
    {"40", "A Token of Goodwill...", "($500,000)", "A small gift to the supervisors, +1 Trust",
     when([](G g, P) { return g.humanFlag == 1 && g.trust >= 85 && g.trust < 100 && g.clips >= 101000000; }),
     [](G g, P) { return g.funds >= 500000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.funds -= 500000;
         g.trust += 1;
         p.displayMessage("Gift accepted, trust INCREASED");
     }},
    {"40b", "Another Token of Goodwill...", "", "Another small gift to the supervisors, +1 Trust",
     afterAnd("40", [](G g, P) { return g.trust < 100; }), [](G g, P) { return g.funds >= g.bribe; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.funds -= g.bribe;
         g.bribe = g.bribe * 2;
         const double shown = g.bribe >= 2147483647.0 ? 2147483647.0 : double(int32_t(g.bribe));
         self.priceTag = "($" + format::formatWithCommas(shown, 0) + ")";
         g.trust += 1;
         p.displayMessage("Gift accepted, trust INCREASED");
         if (g.trust < 100) self.uses += 1;
     }},

    // strategic modelling and investment
    {"21", "Algorithmic Trading", "(10,000 ops)", "Develop an investment engine for generating funds",
     atLeast(&GameController::trust, 8), [](G g, P) { return g.operations >= 10000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Investment engine unlocked");
         payOps(g, 10000);
         if (g.layoutManager) g.layoutManager->ShowInvestmentGrid();
         g.investmentEngineFlag = 1;
     }},
    {"20", "Strategic Modeling", "(12,000 ops)", "Analyze strategy tournaments to generate Yomi", after("19"),
     [](G g, P) { return g.operations >= 12000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Run tournament, pick strategy, earn yomi based on that strategy's performance.");
         g.strategyEngineFlag = 1;
         payOps(g, 12000);
         if (g.layoutManager) g.layoutManager->ShowStrategicModeling();
         g.UpdateStrats();
     }},
    {"60", "New Strategy: A100", "(15,000 ops)", "Always choose A", after("20"),
     [](G g, P) { return g.operations >= 15000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         addStrategy(g, p, 15000, 1, "A100");
     }},
    {"61", "New Strategy: B100", "(17,500 ops)", "Always choose B", after("60"),
     [](G g, P) { return g.operations >= 17500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         addStrategy(g, p, 17500, 2, "B100");
     }},
    {"62", "New Strategy: GREEDY", "(20,000 ops)", "Choose the option with the largest potential payoff",
     after("61"), [](G g, P) { return g.operations >= 20000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         addStrategy(g, p, 20000, 3, "GREEDY");
     }},
    {"63", "New Strategy: GENEROUS", "(22,500 ops)",
     "Choose the option that gives the opponent the largest potential payoff", after("62"),
     [](G g, P) { return g.operations >= 22500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         addStrategy(g, p, 22500, 4, "GENEROUS");
     }},
    {"64", "New Strategy: MINIMAX", "(25,000 ops)",
     "Choose the option that gives the opponent the smallest potential payoff", after("63"),
     [](G g, P) { return g.operations >= 25000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         addStrategy(g, p, 25000, 5, "MINIMAX");
     }},
    {"65", "New Strategy: TIT FOR TAT", "(30,000 ops)", "Choose the option the opponent chose last round",
     after("64"), [](G g, P) { return g.operations >= 30000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         addStrategy(g, p, 30000, 6, "TIT FOR TAT");
     }},
    {"66", "New Strategy: BEAT LAST", "(32,500 ops)",
     "Choose the option that does best against what the opponent chose last round", after("65"),
     [](G g, P) { return g.operations >= 32500; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         addStrategy(g, p, 32500, 7, "BEAT LAST");
     }},
    {"118", "AutoTourney", "(50,000 creat)",
     "Automatically start a new tournament when the previous one has finished",
     afterAnd("66", [](G g, P) { return g.strategyEngineFlag == 1 && g.trust >= 90; }),
     [](G g, P) { return g.creativity >= 50000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.autoTourneyFlag = 1;
         g.creativity -= 50000;
         p.displayMessage("AutoTourney online.");
         if (g.layoutManager) g.layoutManager->ShowAutoTourneysButton();
         g.vertUpdate = 2;
     }},
    {"119", "Theory of Mind", "(25,000 creat)",
     "Double the cost of strategy modeling and the amount of Yomi generated",
     when([](G g, P) { return g.s && g.s->strats.size() > 7; }), [](G g, P) { return g.creativity >= 25000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.yomiBoost = 2;
         g.creativity -= 25000;
         g.tourneyCost = 16000;
         g.UpdateTourneyCostDisplay(0);
         p.displayMessage("Yomi production doubled.");
         g.vertUpdate = 2;
     }},

    // quantum computing
    {"50", "Quantum Computing", "(10,000 ops)", "Use probability amplitudes to generate bonus ops",
     atLeast(&GameController::processors, 5), [](G g, P) { return g.operations >= 10000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         g.qFlag = 1;
         payOps(g, 10000);
         p.displayMessage("Quantum computing online");
         if (g.layoutManager) g.layoutManager->ShowQuantumComputing();
     }},
    {"51", "Photonic Chip", "", "Converts electromagnetic waves into quantum operations", after("50"),
     [](G g, P) { return g.operations >= g.qChipCost; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         payOps(g, g.qChipCost);
         g.qChipCost += 5000;
         self.priceTag = "(" + format::formatWithCommas(g.qChipCost, 0) + " ops)";
         const size_t next = size_t(g.nextQchip);
         if (next < g.qChips.size()) g.qChips[next].active = true;
         g.nextQchip += 1;
         p.displayMessage("Photonic chip added");
         if (g.nextQchip < double(g.qChips.size())) self.uses += 1;
     }},

    // the hypnodrones
    {"70", "HypnoDrones", "(70,000 ops)", "Autonomous aerial brand ambassadors", after("34"),
     [](G g, P) { return g.operations >= 70000; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("HypnoDrone tech now available... ");
         payOps(g, 70000);
     }},
    {"35", "Release the HypnoDrones", "(100 trust)", "A new era of Trust", after("70"),
     [](G g, P) { return g.trust >= 100; },
     [](GameController& g, ProjectList& p, Project& self) {
         self.flag = 1;
         p.displayMessage("Releasing the HypnoDrones ");
         p.displayMessage("All of the resources of Earth are now available for clip production");
         g.trust = 0;
         g.clipmakerLevel = 0;
         g.megaClipperLevel = 0;
         g.nanoWire = g.wire;
         g.humanFlag = 0;
         g.DestroyProjectBox("projectButton219");
         g.DestroyProjectBox("projectButton40b");
         g.hypnoDroneEvent();
         if (g.layoutManager) g.layoutManager->HypnoDroneEvent();
         g.investmentEngineFlag = 0;
         g.vertUpdate = 2;
     }},
};

}  // namespace

const std::vector<ProjectRow>& businessProjectRows() {
    return kRows;
}
