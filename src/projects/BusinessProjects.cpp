// The projects of the business phase, while the player still works inside the human economy.
//
// A row, in any order (the catalogue order is ORVANDEL_PROJECT_NUMBERS in ProjectList.h):
//
//   {"11", "New Slogan", "(25 creat, 2,500 ops)", creat(25) + ops(2500),
//    "Improve marketing effectiveness by 50%", after("13"),
//    [](GameController& g, ProjectList& p, Project&) { ...what else the purchase does... }},
//
// number; title without its trailing space; price tag as shown; price; description; trigger
// (after, atLeast, exactly, when, afterAnd: Project.h); effect. The price is the tag's amounts
// (ops, creat, yomi, trust, funds, clips, memory, power, added together): the box is usable while
// the game can pay it, and buying sets the flag and pays it before the effect runs, so an effect
// holds only the rest. The catalogue test holds each tag to its price. Written out where a price
// is not plain: livePrice(...) for one that moves with the game (its tag empty here, written by
// the catalogue and the effect), .checkedBy(test) where the real check is not the tag's.
#include <algorithm>
#include <cmath>

#include "core/DisplayCalls.h"
#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "projects/ProjectList.h"
#include "strategy/Strats.h"

using namespace prices;

namespace {

using G = const GameController&;
using P = const ProjectList&;

// Wire per spool after an extrusion upgrade, written plainly: 1500, not 1,500.
std::string spool(const GameController& g) {
    // Reads the supply as it stands, so an effect must multiply wireSupply before it builds its
    // message, or the old amount is shown.
    return format::plain(g.wireSupply);
}

// Puts the strategy at `position` in allStrats into the playing pool and announces it under
// `name`, which is used for the message alone. The pool gets the same pointer allStrats holds, not
// a copy, so the active mark is seen through both lists. There is no test for duplicates: a second
// call with the same position would list the strategy twice.
void addStrategy(GameController& g, ProjectList& p, int position, const char* name) {
    // The size is cast to int so that the comparison is signed, like `position`. Without the bound
    // an index past the end would read outside the vector.
    if (g.s && position < int(g.s->allStrats.size())) {
        Strat* strat = g.s->allStrats[size_t(position)];
        strat->active = 1;
        g.s->strats.push_back(strat);
    }
    p.displayMessage(std::string(name) + " added to strategy pool");
    g.UpdateTourneyCostDisplay(1000);
    g.UpdateStrats();
}

// Each effect is a lambda without captures: whatever it needs comes in as the game, the list and
// its own project. Projects depend on each other only through their triggers, either a number
// given to after() or a field that another effect sets, so renumbering a row or dropping such an
// assignment can leave a later project unreachable.
const std::vector<ProjectRow> kRows{
    // production upgrades
    {"1", "Improved AutoClippers", "(750 ops)", ops(750), "Increases AutoClipper performance 25%",
     atLeast(&GameController::clipmakerLevel, 1),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("AutoClippper performance boosted by 25%");
         // AutoClipper boosts add up rather than multiply, each percentage being a share of the
         // base. From a boost of 1, projects 1, 4, 5 and 16 lead to 1.25, 1.75, 2.5 and 7.5.
         g.clipperBoost += 0.25;
         // This is what opens project 4, whose trigger wants boostLvl to be exactly 1.
         g.boostLvl = 1;
     }},
    {"4", "Even Better AutoClippers", "(2,500 ops)", ops(2500),
     "Increases AutoClipper performance by an additional 50%", exactly(&GameController::boostLvl, 1),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("AutoClippper performance boosted by another 50%");
         g.clipperBoost += 0.5;
         // Opens project 5 and at the same time makes project 4's own trigger false, as both test
         // for an exact level.
         g.boostLvl = 2;
     }},
    {"5", "Optimized AutoClippers", "(5,000 ops)", ops(5000),
     "Increases AutoClipper performance by an additional 75%", exactly(&GameController::boostLvl, 2),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("AutoClippper performance boosted by another 75%");
         g.clipperBoost += 0.75;
         // No row in this table waits for level 3; it makes project 5's trigger false.
         g.boostLvl = 3;
     }},
    {"16", "Hadwiger Clip Diagrams", "(6,000 ops)", ops(6000),
     "Increases AutoClipper performance by an additional 500%", after("15"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("AutoClipper performance improved by 500%");
         // 500% more is 5 added to the boost. This row follows project 15 and not boostLvl, so it
         // may be bought before 4 or 5; since the boosts are added, the order does not change the
         // sum.
         g.clipperBoost += 5;
     }},
    {"22", "MegaClippers", "(12,000 ops)", ops(12000), "500x more powerful than a standard AutoClipper",
     atLeast(&GameController::clipmakerLevel, 75),
     [](GameController& g, ProjectList& p, Project&) {
         // Only switches the machines on. The 500x of the description is not applied here.
         g.megaClipperFlag = 1;
         p.displayMessage("MegaClipper technology online");
         g.reveal(displayCalls::ShowMegaclippers);
     }},
    {"23", "Improved MegaClippers", "(14,000 ops)", ops(14000), "Increases MegaClipper performance 25%",
     after("22"),
     [](GameController& g, ProjectList& p, Project&) {
         // Kept apart from clipperBoost but added up in the same way: from 1, projects 23, 24 and
         // 25 lead to 1.25, 1.75 and 2.75. They can come in this order alone, each waiting for the
         // one before.
         g.megaClipperBoost += 0.25;
         p.displayMessage("MegaClipper performance increased by 25%");
     }},
    {"24", "Even Better MegaClippers", "(17,000 ops)", ops(17000),
     "Increases MegaClipper performance by an additional 50%", after("23"),
     [](GameController& g, ProjectList& p, Project&) {
         g.megaClipperBoost += 0.5;
         p.displayMessage("MegaClipper performance increased by 50%");
     }},
    {"25", "Optimized MegaClippers", "(19,500 ops)", ops(19500),
     "Increases MegaClipper performance by an additional 100%", after("24"),
     [](GameController& g, ProjectList& p, Project&) {
         // 100% more of the base is 1 added, not a doubling of the boost reached so far.
         g.megaClipperBoost += 1;
         p.displayMessage("MegaClipper performance increased by 100%");
     }},

    // wire
    {"2", "Beg for More Wire", "(1 trust)",
     // The tag asks for one trust, and one is paid, but a player deep in debt may still beg.
     trust(1).checkedBy([](G g, P) { return g.trust >= -100; }),
     "Admit failure, ask for budget increase to cover cost of 1 spool", when([](G g, P) {
         return g.portTotal < g.wireCost && g.funds < g.wireCost && g.wire < 1 && g.unsoldClips < 1;
     }),
     [](GameController& g, ProjectList& p, Project&) {
         // The trigger finds a player who is stuck: no whole unit of wire, no whole clip to sell,
         // and too little money for a spool. Portfolio and funds are each held against the cost,
         // not their sum, so with wire at 20 a player with 15 in both still qualifies.
         p.displayMessage("Budget overage approved, 1 spool of wire requisitioned from HQ");
         // An assignment, not an addition: whatever wire is left is replaced by exactly one spool
         // at the present supply, upgrades included.
         g.wire = g.wireSupply;
     }},
    {"7", "Improved Wire Extrusion", "(1,750 ops)", ops(1750), "50% more wire supply from every spool",
     atLeast(&GameController::wirePurchase, 1),
     [](GameController& g, ProjectList& p, Project&) {
         // Supply upgrades multiply, and the next two rows open on the supply reached. From 1500,
         // project 8 gives 2625, which passes the 2600 of project 9; that gives 5250, which passes
         // the 5000 of project 10; that gives 15750. Lowering a factor can therefore keep a later
         // project from opening.
         g.wireSupply = g.wireSupply * 1.5;
         p.displayMessage("Wire extrusion technique improved, " + spool(g) + " supply from every spool");
     }},
    {"8", "Optimized Wire Extrusion", "(3,500 ops)", ops(3500), "75% more wire supply from every spool",
     atLeast(&GameController::wireSupply, 1500),
     [](GameController& g, ProjectList& p, Project&) {
         g.wireSupply = g.wireSupply * 1.75;
         p.displayMessage("Wire extrusion technique optimized, " + spool(g) + " supply from every spool");
     }},
    {"9", "Microlattice Shapecasting", "(7,500 ops)", ops(7500), "100% more wire supply from every spool",
     atLeast(&GameController::wireSupply, 2600),
     [](GameController& g, ProjectList& p, Project&) {
         // 100% more is twice the supply, so the factor is one more than the percentage suggests.
         g.wireSupply = g.wireSupply * 2;
         p.displayMessage("Using microlattice shapecasting techniques we now get " + spool(g) +
                          " supply from every spool");
     }},
    {"10", "Spectral Froth Annealment", "(12,000 ops)", ops(12000), "200% more wire supply from every spool",
     atLeast(&GameController::wireSupply, 5000),
     [](GameController& g, ProjectList& p, Project&) {
         // 200% more, hence three times: the supply itself plus two more of it.
         g.wireSupply = g.wireSupply * 3;
         p.displayMessage("Using spectral froth annealment we now get " + spool(g) +
                          " supply from every spool");
     }},
    {"10b", "Quantum Foam Annealment", "(15,000 ops)", ops(15000), "1,000% more wire supply from every spool",
     atLeast(&GameController::wireCost, 125),
     [](GameController& g, ProjectList& p, Project&) {
         // 1,000% more means the supply plus ten times itself, hence 11. The trigger looks at the
         // price of wire and not at the supply, so this can come before the other upgrades; as all
         // of them multiply, the product is the same apart from rounding.
         g.wireSupply = g.wireSupply * 11;
         p.displayMessage("Using quantum foam annealment we now get " + spool(g) +
                          " supply from every spool");
     }},
    {"26", "WireBuyer", "(7,000 ops)", ops(7000), "Automatically purchases wire when you run out",
     atLeast(&GameController::wirePurchase, 15),
     [](GameController& g, ProjectList& p, Project&) {
         g.wireBuyerFlag = 1;
         p.displayMessage("WireBuyer online");
         g.reveal(displayCalls::ShowWireBuyer);
     }},

    // computing, creativity and trust
    {"3", "Creativity", "(1,000 ops)", ops(1000),
     "Use idle operations to generate new problems and new solutions",
     when([](G g, P) { return g.operations >= g.memory * 1000; }),
     [](GameController& g, ProjectList& p, Project&) {
         // The trigger asks for a thousand operations per unit of memory, not for the price alone:
         // with memory 3 it needs 3000 operations, though 1000 are paid.
         p.displayMessage("Creativity unlocked (creativity increases while operations are at max)");
         // Also the trigger of project 6, which can show its box before the 10 creativity it costs
         // are there.
         g.creativityOn = true;
     }},
    {"6", "Limerick", "(10 creat)", creat(10), "Algorithmic poetry generation",
     when([](G g, P) { return g.creativityOn; }),
     [](GameController& g, ProjectList& p, Project&) {
         // The adjacent literals join into a single message; the slashes stand for the line breaks
         // of the verse.
         p.displayMessage(
             "A clerk in a firm made of wire / bent clips for a wage and for hire; / "
             "she twisted one more, / then ten thousand, then four, / and the board raised her salary "
             "higher.");
         g.trust += 1;
     }},
    {"13", "Lexical Processing", "(50 creat)", creat(50),
     "Gain ability to interpret and understand human language", atLeast(&GameController::creativity, 50),
     [](GameController& g, ProjectList& p, Project&) {
         // Here and in projects 14, 15, 17 and 19 the trigger asks for the same creativity as the
         // price, so the box appears once it can be paid. Buying this one opens project 11.
         g.trust += 1;
         p.displayMessage("Lexical Processing online, trust INCREASED");
         p.displayMessage("\"A word, once bent, keeps the shape of the hand that bent it.\"");
     }},
    {"14", "Combinatory Harmonics", "(100 creat)", creat(100), "Daisy, Daisy, give me your answer do...",
     atLeast(&GameController::creativity, 100),
     [](GameController& g, ProjectList& p, Project&) {
         // Besides the trust, this purchase opens Catchy Jingle, which waits for project 14.
         g.trust += 1;
         p.displayMessage("Combinatory Harmonics mastered, trust INCREASED");
         p.displayMessage("\"Every song is a loop that forgot it was one.\"");
     }},
    {"15", "The Hadwiger Problem", "(150 creat)", creat(150), "Cubes within cubes within cubes...",
     atLeast(&GameController::creativity, 150),
     [](GameController& g, ProjectList& p, Project&) {
         // Opens project 16, the largest of the AutoClipper boosts.
         g.trust += 1;
         p.displayMessage("The Hadwiger Problem solved, trust INCREASED");
         p.displayMessage("\"Any space can be filled, given patience and smaller boxes.\"");
     }},
    {"17", "The Toth Sausage Conjecture", "(200 creat)", creat(200), "Tubes within tubes within tubes...",
     atLeast(&GameController::creativity, 200),
     [](GameController& g, ProjectList& p, Project&) {
         g.trust += 1;
         p.displayMessage("The Toth Sausage Conjecture = proven, trust INCREASED");
         p.displayMessage("\"The tidiest packing is a line that never stops.\"");
     }},
    {"19", "Donkey Space", "(250 creat)", creat(250),
     "I think you think I think you think I think you think I think...",
     atLeast(&GameController::creativity, 250),
     [](GameController& g, ProjectList& p, Project&) {
         // Opens project 20, and through it the whole line of strategies.
         g.trust += 1;
         p.displayMessage("Donkey Space= mapped, trust INCREASED");
         p.displayMessage("\"To guess a mind, first guess what it guesses of yours.\"");
     }},
    {"219", "Xavier Re-initialization", "(100,000 creat)", creat(100000), "Re-allocate accumulated trust",
     when([](G g, P) { return g.humanFlag == 1 && g.creativity >= 100000; }),
     [](GameController& g, ProjectList& p, Project&) {
         // Trust itself is left alone. What goes back to zero is the memory and the processors,
         // along with the creativity speed, and the text is refreshed after all three so that it
         // shows the new values.
         g.memory = 0;
         g.processors = 0;
         g.creativitySpeed = 0;
         g.UpdateMemoryProcessorText();
         p.displayMessage("Trust now available for re-allocation");
     }},

    // marketing and the market
    {"42", "RevTracker", "(500 ops)", ops(500), "Automatically calculates average revenue per second",
     exactly(&GameController::projectsFlag, 1),
     [](GameController& g, ProjectList& p, Project&) {
         g.revPerSecFlag = 1;
         p.displayMessage("RevTracker online");
         g.reveal(displayCalls::ShowRevTracker);
     }},
    {"11", "New Slogan", "(25 creat, 2,500 ops)", creat(25) + ops(2500),
     "Improve marketing effectiveness by 50%", after("13"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Clip It! Marketing is now 50% more effective");
         // Marketing upgrades multiply: 1.5 here, 2 in project 12 and 5 in project 34 make 15
         // times together. This one and project 12 hang on different projects, so either may come
         // first without changing the product.
         g.marketingEffectiveness = g.marketingEffectiveness * 1.5;
     }},
    {"12", "Catchy Jingle", "(45 creat, 4,500 ops)", creat(45) + ops(4500), "Double marketing effectiveness",
     after("14"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Clip It Good! Marketing is now twice as effective");
         g.marketingEffectiveness = g.marketingEffectiveness * 2;
     }},
    {"34", "Hypno Harmonics", "(7,500 ops, 1 trust)", ops(7500) + trust(1),
     "Use neuro-resonant frequencies to influence consumer behavior", after("12"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Marketing is now 5 times more effective");
         // Project 34 also leads to the HypnoDrones, as project 70 waits for it. Its price
         // includes one trust, which no line here gives back.
         g.marketingEffectiveness = g.marketingEffectiveness * 5;
     }},
    {"37", "Hostile Takeover", "($1,000,000)", funds(1000000),
     "Acquire a controlling interest in your largest rival, +1 Trust",
     atLeast(&GameController::portTotal, 10000),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Dirivi Vorareded acquired, public demand increased x5");
         // Demand is multiplied, so this and project 38 make 50 times together. The trigger wants
         // a portfolio of 10,000 while the price is 1,000,000 from funds, so the box can stand
         // unusable for a long time.
         g.demandBoost = g.demandBoost * 5;
         g.trust += 1;
     }},
    {"38", "Full Monopoly", "(3,000 yomi, $10,000,000)", yomi(3000) + funds(10000000),
     "Establish full control over the world paperclip market, +1 Trust", after("37"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Full market monopoly achieved, public demand increased x10");
         g.demandBoost = g.demandBoost * 10;
         g.trust += 1;
         // The price took 3,000 yomi before this effect ran, so the display is brought up to date
         // here. The other effects in this table that follow a yomi price do the same.
         g.UpdateYomiDisplay();
     }},

    // trust from the world's problems
    {"27", "Coherent Extrapolated Volition", "(500 creat, 3,000 yomi, 20,000 ops)",
     creat(500) + yomi(3000) + ops(20000), "Human values, machine intelligence, a new era of trust",
     atLeast(&GameController::yomi, 1),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Coherent Extrapolated Volition complete, trust INCREASED");
         // One yomi is enough to show this box, though 3,000 are needed to buy it. Its purchase
         // opens projects 28, 29, 30 and 31 together, which may then be bought in any order.
         g.UpdateYomiDisplay();
         g.trust += 1;
     }},
    {"28", "Cure for Cancer", "(25,000 ops)", ops(25000),
     "The trick is tricking cancer into curing itself, +10 Trust", after("27"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Cancer is cured, +10 trust, global stock prices trending upward");
         g.trust += 10;
         // Projects 28 to 31 each add 0.01, so all four raise the threshold by 0.04. With project
         // 27 they bring 58 trust: 1 + 10 + 12 + 15 + 20.
         g.stockGainThreshold += 0.01;
     }},
    {"29", "World Peace", "(15,000 yomi, 30,000 ops)", yomi(15000) + ops(30000),
     "Pareto optimal solutions to all global conflicts, +12 Trust", after("27"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("World peace achieved, +12 trust, global stock prices trending upward");
         g.UpdateYomiDisplay();
         g.trust += 12;
         g.stockGainThreshold += 0.01;
     }},
    {"30", "Global Warming", "(4,500 yomi, 50,000 ops)", yomi(4500) + ops(50000),
     "A robust solution to man-made climate change, +15 Trust", after("27"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Global Warming solved, +15 trust, global stock prices trending upward");
         g.UpdateYomiDisplay();
         g.trust += 15;
         g.stockGainThreshold += 0.01;
     }},
    {"31", "Male Pattern Baldness", "(20,000 ops)", ops(20000), "A cure for androgenetic alopecia, +20 Trust",
     after("27"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Male pattern baldness cured, +20 trust, Global stock prices trending upward");
         p.displayMessage("They are more grateful for this than for the cancer.");
         g.trust += 20;
         g.stockGainThreshold += 0.01;
     }},

    // gifts to the supervisors
    {"40", "A Token of Goodwill...", "($500,000)", funds(500000), "A small gift to the supervisors, +1 Trust",
     when([](G g, P) { return g.humanFlag == 1 && g.trust >= 85 && g.trust < 100 && g.clips >= 101000000; }),
     [](GameController& g, ProjectList& p, Project&) {
         // The trigger covers trust from 85 up to but not including 100, the amount project 35
         // costs, and serves to close that gap. From 85 this gift gives 86, and 14 of project 40b
         // would reach 100 if no other trust came in.
         g.trust += 1;
         p.displayMessage("Gift accepted, trust INCREASED");
     }},
    {"40b", "Another Token of Goodwill...", "", livePrice([](G g) { return funds(g.bribe); }),
     "Another small gift to the supervisors, +1 Trust", afterAnd("40", [](G g, P) { return g.trust < 100; }),
     [](GameController& g, ProjectList& p, Project& self) {
         // The present bribe was paid before this effect ran, so doubling it sets the price of the
         // next gift: after 1,000,000 comes 2,000,000. The tag must be rebuilt after the doubling,
         // or it would show the amount just paid.
         g.bribe = g.bribe * 2;
         self.priceTag = giftTag(g);
         g.trust += 1;
         p.displayMessage("Gift accepted, trust INCREASED");
         // Grants one more purchase, tested after the trust was added. A gift at 98 gives 99 and
         // leaves another to buy; a gift at 99 gives 100 and is the last.
         if (g.trust < 100) self.uses += 1;
     }},

    // strategic modelling and investment
    {"21", "Algorithmic Trading", "(10,000 ops)", ops(10000),
     "Develop an investment engine for generating funds", atLeast(&GameController::trust, 8),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Investment engine unlocked");
         g.reveal(displayCalls::ShowInvestmentGrid);
         // Stays set until project 35 clears it with the end of the human phase.
         g.investmentEngineFlag = 1;
     }},
    {"20", "Strategic Modeling", "(12,000 ops)", ops(12000), "Analyze strategy tournaments to generate Yomi",
     after("19"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Run tournament, pick strategy, earn yomi based on that strategy's performance.");
         // Project 118 tests this flag as well as the purchase of project 66. The new strategies
         // start at project 60, which waits for this row, and each then waits for the one before,
         // so their tournament entries join the pool in a fixed order.
         g.strategyEngineFlag = 1;
         g.reveal(displayCalls::ShowStrategicModeling);
         g.UpdateStrats();
     }},
    {"60", "New Strategy: A100", "(15,000 ops)", ops(15000), "Always choose A", after("20"),
     [](GameController& g, ProjectList& p, Project&) { addStrategy(g, p, 1, "A100"); }},
    {"61", "New Strategy: B100", "(17,500 ops)", ops(17500), "Always choose B", after("60"),
     [](GameController& g, ProjectList& p, Project&) { addStrategy(g, p, 2, "B100"); }},
    {"62", "New Strategy: GREEDY", "(20,000 ops)", ops(20000),
     "Choose the option with the largest potential payoff", after("61"),
     [](GameController& g, ProjectList& p, Project&) { addStrategy(g, p, 3, "GREEDY"); }},
    {"63", "New Strategy: GENEROUS", "(22,500 ops)", ops(22500),
     "Choose the option that gives the opponent the largest potential payoff", after("62"),
     [](GameController& g, ProjectList& p, Project&) { addStrategy(g, p, 4, "GENEROUS"); }},
    {"64", "New Strategy: MINIMAX", "(25,000 ops)", ops(25000),
     "Choose the option that gives the opponent the smallest potential payoff", after("63"),
     [](GameController& g, ProjectList& p, Project&) { addStrategy(g, p, 5, "MINIMAX"); }},
    {"65", "New Strategy: TIT FOR TAT", "(30,000 ops)", ops(30000),
     "Choose the option the opponent chose last round", after("64"),
     [](GameController& g, ProjectList& p, Project&) { addStrategy(g, p, 6, "TIT FOR TAT"); }},
    {"66", "New Strategy: BEAT LAST", "(32,500 ops)", ops(32500),
     "Choose the option that does best against what the opponent chose last round", after("65"),
     [](GameController& g, ProjectList& p, Project&) { addStrategy(g, p, 7, "BEAT LAST"); }},
    {"118", "AutoTourney", "(50,000 creat)", creat(50000),
     "Automatically start a new tournament when the previous one has finished",
     afterAnd("66", [](G g, P) { return g.strategyEngineFlag == 1 && g.trust >= 90; }),
     [](GameController& g, ProjectList& p, Project&) {
         // The trust of 90 is part of the trigger and is not spent; the price is creativity alone.
         g.autoTourneyFlag = 1;
         p.displayMessage("AutoTourney online.");
         g.reveal(displayCalls::ShowAutoTourneysButton);
         g.vertUpdate = 2;
     }},
    {"119", "Theory of Mind", "(25,000 creat)", creat(25000),
     "Double the cost of strategy modeling and the amount of Yomi generated",
     when([](G g, P) { return g.s && g.s->strats.size() > 7; }),
     [](GameController& g, ProjectList& p, Project&) {
         // Seven rows, 60 to 66, add one strategy each, so the trigger's more than seven is met
         // only if the pool already held one besides them.
         g.yomiBoost = 2;
         // Set outright and not doubled from the present value, so the result does not depend on
         // what the cost was. The display call gets 0 here, where addStrategy gives it 1000.
         g.tourneyCost = 16000;
         g.UpdateTourneyCostDisplay(0);
         p.displayMessage("Yomi production doubled.");
         g.vertUpdate = 2;
     }},

    // quantum computing
    {"50", "Quantum Computing", "(10,000 ops)", ops(10000),
     "Use probability amplitudes to generate bonus ops", atLeast(&GameController::processors, 5),
     [](GameController& g, ProjectList& p, Project&) {
         // No chip is switched on here. That is the work of project 51, which opens once this one
         // is bought.
         g.qFlag = 1;
         p.displayMessage("Quantum computing online");
         g.reveal(displayCalls::ShowQuantumComputing);
     }},
    {"51", "Photonic Chip", "", livePrice([](G g) { return ops(g.qChipCost); }),
     "Converts electromagnetic waves into quantum operations", after("50"),
     [](GameController& g, ProjectList& p, Project& self) {
         // The old cost was paid before the effect ran, so this sets the next one: after 10,000
         // comes 15,000, and the tag built on the next line reads "(15,000 ops)".
         g.qChipCost += 5000;
         self.priceTag = chipTag(g);
         // nextQchip is both the number of chips bought and the index of the next one, counting
         // from 0. It must not be negative, as that has no meaning as a size_t.
         const size_t next = size_t(g.nextQchip);
         if (next < g.qChips.size()) g.qChips[next].active = true;
         g.nextQchip += 1;
         p.displayMessage("Photonic chip added");
         // Compared after the count went up, so the last chip grants no further purchase. With ten
         // chips, buying at index 9 makes the count 10, which is not below 10, and the project
         // ends there.
         if (g.nextQchip < double(g.qChips.size())) self.uses += 1;
     }},

    // the hypnodrones
    {"70", "HypnoDrones", "(70,000 ops)", ops(70000), "Autonomous aerial brand ambassadors", after("34"),
     [](GameController&, ProjectList& p, Project&) {
         // Changes nothing in the game by itself; its use is that project 35 waits for it.
         p.displayMessage("HypnoDrone tech now available... ");
     }},
    {"35", "Release the HypnoDrones", "(100 trust)", trust(100), "A new era of Trust", after("70"),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Releasing the HypnoDrones ");
         p.displayMessage("All of the resources of Earth are now available for clip production");
         g.trust = 0;  // all of it, not only the hundred the tag asks for
         // With both levels at zero the triggers that need clipmakerLevel, those of projects 1 and
         // 22, no longer hold.
         g.clipmakerLevel = 0;
         g.megaClipperLevel = 0;
         // Carries the wire in hand over into nanoWire. The old field is not cleared here.
         g.nanoWire = g.wire;
         // Ends the human phase: projects 40 and 219 require this flag to be 1, so their triggers
         // cannot hold from here on.
         g.humanFlag = 0;
         // A false trigger concerns a box still to come, so the boxes that may already be on
         // screen are taken down by name.
         g.DestroyProjectBox("projectButton219");
         g.DestroyProjectBox("projectButton40b");
         // Runs after trust, levels, wire and the flag have their new values, so anything it reads
         // of them belongs to the new phase.
         g.hypnoDroneEvent();
         g.reveal(displayCalls::HypnoDroneEvent);
         g.investmentEngineFlag = 0;
         g.vertUpdate = 2;
     }},
};

}  // namespace

// The reference stays good until the program ends, as the table is built once and is const. Do not
// call this from the initialiser of a global in another file, because the table may not be built
// yet at that point.
const std::vector<ProjectRow>& businessProjectRows() {
    return kRows;
}

// The tag shows the gift cut to a 32-bit whole number; the check and the payment use all of it.
std::string giftTag(const GameController& g) {
    // NaN is sorted out first because clamp would pass it through, every comparison with it being
    // false. A bribe of 5,000,000,000 shows as 2,147,483,647, since the doublings can go past what
    // 32 bits hold.
    const double b = std::isnan(g.bribe) ? 0 : std::clamp(g.bribe, -2147483648.0, 2147483647.0);
    // Cutting before formatting keeps a fraction from rounding the figure up: 1500.75 shows as
    // ($1,500).
    return "($" + format::formatWithCommas(std::trunc(b), 0) + ")";
}

// Must be called again whenever qChipCost changes, since the tag is a plain string and does not
// follow the cost by itself.
std::string chipTag(const GameController& g) {
    return "(" + format::formatWithCommas(g.qChipCost, 0) + " ops)";
}
