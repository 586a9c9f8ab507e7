// The projects of the space phase, after the launch of the probes: combat and what the losses to
// the drifters lead to (names for the battles, honor, the monument, the threnody, glory), hulls
// against hazards, the swarm rebooted, strategic attachment, memory given up for clips when the
// probes are gone, and the limerick's last line.
//
// Rows are written as in BusinessProjects.cpp (its top says how): number, title, price tag, price,
// description, trigger, and the effect besides the flag and the payment.
#include <cmath>

#include "core/DisplayCalls.h"
#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"
#include "strategy/Strats.h"

using namespace prices;

namespace {

using G = const GameController&;
using P = const ProjectList&;

constexpr int kPlinthArtifact = 16;  // building the monument doubles the yomi, once a game

void relayout(GameController& g) {
    g.vertUpdate = 2;
}

// The threnody's price moves up by 10,000 creativity with each one sung.
Price threnodyPrice(G g) {
    return creat(g.threnodyCost) + yomi(g.threnodyCost / 5 * 2);
}

const std::vector<ProjectRow> kRows{
    // combat and the drifters
    {"131", "Combat", "(150,000 ops)", ops(150000), "Teach the probes to fight back",
     atLeast(&GameController::probesLostCombat, 1),
     [](GameController& g, ProjectList& p, Project&) {
         g.reveal(displayCalls::ShowCombatProbeDesign);
         p.displayMessage("\"The first clip thrown in anger is still a clip.\"");
         relayout(g);
     }},
    {"121", "Name the battles", "(225,000 creat)", creat(225000),
     "A name for every battle, and room for more probe trust",
     atLeast(&GameController::probesLostCombat, 10000000),
     [](GameController& g, ProjectList& p, Project&) {
         g.battleNameFlag = 1;
         p.displayMessage("\"A battle without a name is only a loss; with one it is history.\"");
         g.UpdateHonorDisplay();
         relayout(g);
     }},
    {"120", "The OODA Loop", "(175,000 ops, 45,000 yomi)", ops(175000) + yomi(45000),
     "Fast probes see, decide and dodge first",
     afterAnd("131", [](G g, P) { return g.probesLostCombat >= 10000000; }),
     [](GameController& g, ProjectList& p, Project&) {
         g.UpdateYomiDisplay();
         relayout(g);
         p.displayMessage("OODA Loop routines uploaded. Probe Speed now affects defensive maneuvering.");
     }},
    {"134", "Glory", "(200,000 ops, 30,000 yomi)", ops(200000) + yomi(30000),
     "More honor for every victory in a row", after("121"),
     [](GameController& g, ProjectList& p, Project&) {
         g.UpdateYomiDisplay();
         p.displayMessage("\"Win once and it is luck; win again and it is a habit.\"");
         relayout(g);
     }},
    {"129", "Elliptic Hull Polytopes", "(125,000 ops)", ops(125000),
     "Rounder hulls that shrug off half of what space throws at them",
     atLeast(&GameController::probesLostHaz, 100),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Improved probe hull geometry. Hazard damage reduced by 50%.");
         relayout(g);
     }},

    // honor
    {"132", "Monument to the Driftwar Fallen", "(250,000 ops, 125,000 creat, 50 nonillion clips)",
     ops(250000) + creat(125000) + clips(50e30), "A monument worth 50,000 honor", after("121"),
     [](GameController& g, ProjectList& p, Project&) {
         const ArtifactManager& a = g.artifacts();
         g.honor += double(std::floor(a.monumentMult * 50000.0f));
         g.UpdateHonorDisplay();
         if (a.IsArtifactActive(kPlinthArtifact)) g.doubleYomi();
         p.displayMessage("\"They were made to make clips, and they made a stand.\"");
         relayout(g);
     }},
    {"133", "Threnody for the Heroes of", "", livePrice(threnodyPrice), "A lament worth 10,000 honor",
     afterAnd("121", [](G g, P) { return g.probeUsedTrust == g.maxTrust; }),
     [](GameController& g, ProjectList& p, Project& self) {
         g.playThrenody();
         g.UpdateYomiDisplay();
         g.threnodyCost += 10000;
         self.title = "Threnody for the Heroes of " + g.threnodyTitle + " ";
         self.priceTag = threnodyTag(g);
         g.honor += double(g.artifacts().threnodyHonorMult * 10000.0f);
         g.UpdateHonorDisplay();
         p.displayMessage("\"Sing slowly: there are a great many of them.\"");
         relayout(g);
         self.uses += 1;
     }},

    // the swarm, strategy and memory
    {"130", "Reboot the Swarm", "(100,000 ops)", ops(100000), "Switch the swarm off, and on again",
     when([](G g, P) { return g.spaceFlag == 1 && g.harvesterLevel + g.wireDroneLevel >= 2; }),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("Swarm computing back online");
         relayout(g);
     }},
    {"128", "Strategic Attachment", "(175,000 creat)", creat(175000),
     "Yomi for the podium places of the strategy you back", when([](G g, P) {
         return g.spaceFlag == 1 && g.s && g.s->strats.size() >= 8 && g.probeTrustCost > g.yomi;
     }),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage("\"Back the one you chose, and it will learn to deserve it.\"");
         relayout(g);
     }},
    // Offered from below one probe and at or under one probe's price: a fraction of a probe left, or
    // exactly its price in clips, cannot launch one (a launch needs one clip more).
    {"135", "Memory release", "(10 MEM)", memory(10), "Take some memory apart for the clips it is made of",
     when([](G g, P) {
         return g.spaceFlag == 1 && g.probeCount < 1 && g.unusedClips <= g.probeCost && g.milestoneFlag < 15;
     }),
     [](GameController& g, ProjectList& p, Project& self) {
         g.unusedClips += std::pow(10.0, 18) * 10000;
         g.UpdateMemoryProcessorText();
         self.uses = 1;
         p.displayMessage("MEM0RY R3L3AS3D... 10,0OO,OOO,0O0,000,00O,0OO CL1PS R3C0V3R3D... 0K");
         relayout(g);
     }},
    {"218", "Limerick (cont.)", "(1,000,000 creat)", creat(1000000), "The rest of the poem, at last",
     atLeast(&GameController::creativity, 1000000),
     [](GameController& g, ProjectList& p, Project&) {
         p.displayMessage(
             "...and the clerk, now a cloud of fine wire, / found the board had gone quiet, "
             "like fire.");
         relayout(g);
     }},
};

}  // namespace

std::string threnodyTag(const GameController& g) {
    return "(" + format::formatWithCommas(g.threnodyCost, 0) + " creat, " +
           format::formatWithCommas(g.threnodyCost / 5 * 2, 0) + " yomi)";
}

const std::vector<ProjectRow>& spaceProjectRows() {
    return kRows;
}
