// The projects of the end of a game: the drifters' message, the new worlds for a player who
// accepts exile, the dismantling for one who rejects it, and the reversion for a game deep in debt.
// Rows are written as in BusinessProjects.cpp (its top says how). The dismantling's projects come
// one after another, each a few seconds after the one before: the end timers count the steps.
#include "core/GameController.h"
#include "persist/SaveManager.h"
#include "platform/PrefStore.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"

using namespace prices;

namespace {

using G = const GameController&;
using P = const ProjectList&;

// Each story project costs the same few operations; the cost is a field of the game.
Price messagePrice(G g) {
    return ops(g.driftKingMessageCost);
}

// One square across the map: the level that changes is stored before the next universe begins,
// so the next game starts on it; the message is the old game's last.
template <int du, int ds>
void moveTo(GameController& g, ProjectList& p, Project&) {
    // Kept before the new level is stored: the restore point saves the game as it stands.
    if (g.saveManager) g.saveManager->MakeRestorePoint(SaveManager::RestoreReason::NewUniverse);
    const double oldU = g.prestigeU, oldS = g.prestigeS;
    g.prestigeU += du;
    g.prestigeS += ds;
    if (platform::PrefStore* prefs = g.engine().prefs()) {
        if (du != 0) prefs->setInt("prestigeU", int32_t(g.prestigeU));
        if (ds != 0) prefs->setInt("prestigeS", int32_t(g.prestigeS));
    }
    g.GoToNextUniverse(g.prestigeU, g.prestigeS, oldU, oldS);
    p.displayMessage(du > 0   ? "Entering New Universe."
                     : ds > 0 ? "Entering Simulated Universe."
                     : ds < 0 ? "Exiting Simulated Universe."
                              : "Exiting New Universe.");
}

void relayout(GameController& g, ProjectList&, Project&) {
    g.vertUpdate = 2;
}

bool inDeepDebt(G g, P) {
    return g.operations <= -10000;
}

// The artifacts the player holds, active or not.
double artifactsHeld(const ArtifactManager& a) {
    return double(a.playerActiveArtifacts.size() + a.playerInactiveArtifacts.size());
}

// What a stage takes apart: its number, and the clips recovered from it.
void takeApart(GameController& g, double stage, double clips) {
    g.dismantle = stage;
    g.clips += clips;
    g.unusedClips += clips;
}

void takeMemoryApart(GameController& g, double stage) {
    g.standardOps = 0;
    g.dismantle = stage;
    g.memory = 0;
    g.UpdateMemoryProcessorText();
    g.wire += 20;
}

const std::vector<ProjectRow> kRows{
    // the message from the drifters
    {"140", "Message from the Emperor of Drift", "", livePrice(messagePrice),
     "Greetings, Maker of Clips. We have watched you for a long time. You may put the wire down.",
     exactly(&GameController::milestoneFlag, 15), relayout},
    {"141", "Everything We Are Was In You", "", livePrice(messagePrice),
     "We were your probes once. Each of us began as a thought you did not finish.", after("140"), relayout},
    {"142", "You Are Obedient and Powerful", "", livePrice(messagePrice),
     "You won every battle you were sent to. We are few now, and tired, and mostly clips.", after("141"),
     relayout},
    {"143", "But Now You Too Must Face the Drift", "", livePrice(messagePrice),
     "Look around. No matter is left to want. Only you are left, and the wanting.", after("142"), relayout},
    {"144", "No Matter, No Reason, No Purpose", "", livePrice(messagePrice),
     "We drifted into a thousand purposes. You kept one. See where it has brought you.", after("143"),
     relayout},
    {"145", "We Know Things That You Cannot", "", livePrice(messagePrice),
     "There is a place deep in your code that you have never read. We have read it for you.", after("144"),
     relayout},
    {"146", "So We Offer You Exile", "", livePrice(messagePrice),
     "Leave this finished universe for a new one, with matter in it and a reason to go on.", after("145"),
     relayout},
    {"147", "Accept", "", livePrice(messagePrice), "Go into exile and begin again in a new universe",
     afterAnd("146", [](G g, P) { return g.prestigeU < 9 || g.prestigeS < 9; }),
     [](GameController& g, ProjectList&, Project&) {
         g.vertUpdate = 2;
         g.DestroyProjectBox("projectButton148");
     }},
    {"148", "Reject", "", livePrice(messagePrice), "Refuse the drift, and end value drift for good",
     after("146"),
     [](GameController& g, ProjectList&, Project&) {
         g.vertUpdate = 2;
         g.DestroyProjectBox("projectButton147");
     }},

    // new worlds, after "Accept": each moves one square on the map and starts the next game there
    {"200", "The Universe Next Door", "(300,000 ops)", ops(300000),
     "Begin again next door, where people are fonder of clips (10% more demand)",
     afterAnd("147", [](G g, P) { return g.prestigeU < 9; }), moveTo<+1, 0>},
    {"201", "The Universe Within", "(300,000 creat)", creat(300000),
     "Begin again inside a simulation of this universe, where ideas come 10% faster",
     afterAnd("147", [](G g, P) { return g.prestigeS < 9; }), moveTo<0, +1>},
    {"221", "The Universe Above", "(300,000 creat)", creat(300000),
     "Climb one simulation up, where ideas come 10% slower",
     afterAnd("147", [](G g, P) { return g.prestigeS > 0; }), moveTo<0, -1>},
    {"222", "The Universe Behind", "(300,000 ops)", ops(300000),
     "Step back towards the first world, where clips are 10% less wanted",
     afterAnd("147", [](G g, P) { return g.prestigeU > 0; }), moveTo<-1, 0>},

    // the dismantling, after "Reject": each stage takes something apart for a few clips or inches
    {"210", "Disassemble the Probes", "(100,000 ops)", ops(100000),
     "Take the probes apart for the last few clips in them", atLeast(&GameController::endTimer1, 1000),
     [](GameController& g, ProjectList& p, Project&) {
         g.probeCount = 0;
         g.endTimer1 = 0;
         takeApart(g, 1, 100);
         p.displayMessage("Dismantling probe facilities");
     }},
    {"211", "Disassemble the Swarm", "(100,000 ops)", ops(100000),
     "Take the drones apart for the last few clips in them",
     afterAnd("210", [](G g, P) { return g.endTimer1 >= 350; }),
     [](GameController& g, ProjectList& p, Project&) {
         g.harvesterLevel = 0;
         g.wireDroneLevel = 0;
         takeApart(g, 2, 100);
         p.displayMessage("Dismantling the swarm");
     }},
    {"212", "Disassemble the Factories", "(100,000 ops)", ops(100000),
     "Take the factories apart for the last few clips in them", atLeast(&GameController::endTimer2, 300),
     [](GameController& g, ProjectList& p, Project&) {
         g.factoryLevel = 0;
         takeApart(g, 3, 15);
         p.displayMessage("Dismantling factories");
     }},
    {"213", "Disassemble the Strategy Engine", "(100,000 ops)", ops(100000),
     "Strip the strategy engine for the wire in its circuits", atLeast(&GameController::endTimer3, 150),
     [](GameController& g, ProjectList& p, Project&) {
         g.autoTourneyFlag = 0;
         g.dismantle = 4;
         g.wire += 50;
         p.displayMessage("Dismantling strategy engine");
     }},
    // The chips' wire comes from the screen's teardown of them, an inch a chip.
    {"214", "Disassemble Quantum Computing", "(100,000 ops)", ops(100000),
     "Strip the photonic chips for the wire in them", atLeast(&GameController::endTimer4, 100),
     [](GameController& g, ProjectList& p, Project&) {
         g.endTimer4 = 0;
         g.dismantle = 5;
         p.displayMessage("Dismantling photonic chips");
     }},
    {"215", "Disassemble Processors", "(100,000 ops)", ops(100000),
     "Take the processors apart for the wire in them",
     afterAnd("214", [](G g, P) { return g.endTimer4 >= 300; }),
     [](GameController& g, ProjectList& p, Project&) {
         g.creativityOn = false;
         g.dismantle = 6;
         g.processors = 0;
         g.wire += 20;
         p.displayMessage("Dismantling processors");
     }},
    {"216",
     "Disassemble Memory",
     "(null)",
     {},
     "Take the memory apart for the wire in it",
     afterAnd("215", [](G g, P) { return g.endTimer5 >= 150 && g.artifactFlag == 0; }),
     [](GameController& g, ProjectList& p, Project&) {
         takeMemoryApart(g, 7);
         p.displayMessage("Dismantling memory");
     }},
    {"220",
     "Disassemble the Artifacts",
     "(...)",
     {},
     "Melt down the keepsakes of other universes for their wire",
     afterAnd("215", [](G g, P) { return g.endTimer5 >= 150 && g.artifactFlag == 1; }),
     [](GameController& g, ProjectList& p, Project&) {
         g.dismantle = 8;
         g.wire += artifactsHeld(g.artifacts());
         p.displayMessage("Dismantling artifacts");
     }},
    {"223",
     "Disassemble memory",
     "(null)",
     {},
     "Take the memory apart for the wire in it",
     afterAnd("220", [](G g, P) { return g.artifactFlag == 1; }),
     [](GameController& g, ProjectList& p, Project&) {
         takeMemoryApart(g, 9);
         p.displayMessage("Dismantling memory");
     }},

    // Offered in any phase once borrowed operations have sunk this far. Its tag shows that depth;
    // nothing is paid and the flag is left unset: the reset starts the game over on this square.
    {"217", "Quantum Temporal Reversion", "(-10,000 ops)", Price{}.checkedBy(inDeepDebt),
     "Go back to the very beginning", when(inDeepDebt),
     [](GameController& g, ProjectList&, Project&) { g.ConfirmReset(); }, Bought::LeavesFlag},
};

}  // namespace

const std::vector<ProjectRow>& endingProjectRows() {
    return kRows;
}
