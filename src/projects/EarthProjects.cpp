// The projects of the Earth phase, from the release of the hypnodrones to the launch of the
// probes: machinery out of clips, power, wire from matter, drones, factories and their upgrades,
// the swarm, momentum, and the way off the planet once its matter is all used.
//
// Rows are written as in BusinessProjects.cpp (its top says how): number, title, price tag, price,
// description, trigger, and the effect besides the flag and the payment.
#include "core/DisplayCalls.h"
#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "projects/ProjectList.h"

using namespace prices;

namespace {

using G = const GameController&;
using P = const ProjectList&;

// Each of these panels stands in a column the next two frames lay out again.
void relayout(GameController& g) {
    g.vertUpdate = 2;
}

// Harvesters and wire drones count alike, so any mix meets the thresholds of the flocking and
// swarm rows: 150 of one and 50 of the other make the 200 that Swarm Computing waits for.
double drones(G g) {
    return g.harvesterLevel + g.wireDroneLevel;
}

// The lambdas capture nothing because triggers and effects are held as plain function pointers,
// and a capturing lambda would not convert to one. An effect runs with its project's flag already
// set and its price already paid, so it must do neither again. The number given to after() has to
// match a row's number exactly, since the rows are tied together by that text.
const std::vector<ProjectRow> kRows{
    // machinery, power and wire
    {"18", "Toth Tubule Enfolding", "(45,000 ops)", ops(45000), "Assemble clip-making machinery out of clips",
     after("17").andExactly(&GameController::humanFlag, 0),
     [](GameController& g, ProjectList& p, Project&) {
         // Power Grid is triggered by this field being exactly 1, not by project 18 being bought.
         // Without this line it would not be offered, and the wire, drone and factory projects
         // that follow from it would stay closed too.
         g.tothFlag = 1;
         p.displayMessage("New capability to build machinery out of clips");
         relayout(g);
         g.reveal(displayCalls::ShowToth);
     }},
    {"127", "Power Grid", "(40,000 ops)", ops(40000),
     "Solar farms that turn sunlight into power for the machines", exactly(&GameController::tothFlag, 1),
     [](GameController& g, ProjectList& p, Project&) {
         // No field of the game is set here: Nanoscale Wire Production waits for this project's
         // own flag. As operations are checked in total but paid from the standard ones, 30,000
         // standard and 10,000 quantum operations are enough to buy this, and leave the standard
         // ones at -10,000.
         p.displayMessage("Power grid online");
         g.reveal(displayCalls::ShowPowerStuff);
         relayout(g);
     }},
    {"41", "Nanoscale Wire Production", "(35,000 ops)", ops(35000),
     "Turn any matter into wire, one molecule at a time", after("127"),
     [](GameController& g, ProjectList& p, Project&) {
         g.wireProductionFlag = 1;
         p.displayMessage("Now capable of manipulating matter at the molecular scale to produce wire");
         g.reveal(displayCalls::ShowNanoWireJazz);
         relayout(g);
     }},
    {"43", "Harvester Drones", "(25,000 ops)", ops(25000), "Gather raw matter and bring it in for processing",
     after("41"),
     [](GameController& g, ProjectList& p, Project&) {
         g.harvesterFlag = 1;
         p.displayMessage("Harvester Drone facilities online");
         g.reveal(displayCalls::ShowHarvesterDrones);
         relayout(g);
     }},
    {"44", "Wire Drones", "(25,000 ops)", ops(25000), "Turn acquired matter into wire", after("41"),
     [](GameController& g, ProjectList& p, Project&) {
         g.wireDroneFlag = 1;
         p.displayMessage("Wire Drone facilities online");
         g.reveal(displayCalls::ShowWireDrones);
         relayout(g);
     }},
    {"45", "Clip Factories", "(35,000 ops)", ops(35000), "Large-scale clip factories, built out of clips",
     afterAnd("43", [](G, P p) { return p.project44 && p.project44->flag == 1; }),
     [](GameController& g, ProjectList& p, Project&) {
         // A trigger holds one project number, so Harvester Drones is named there and Wire Drones
         // is checked through its pointer, which counts as not bought while null. The two can be
         // bought in either order.
         g.factoryFlag = 1;
         p.displayMessage("Clip factory assembly facilities online");
         g.reveal(displayCalls::ShowFactoryStuff);
         relayout(g);
     }},

    // factory upgrades
    {"100", "Upgraded Factories", "(80,000 ops)", ops(80000), "Increase clip factory performance by 100x",
     atLeast(&GameController::factoryLevel, 10),
     [](GameController& g, ProjectList& p, Project&) {
         // Multiplied rather than assigned, so that this and Hyperspeed Factories add up in either
         // order: 100 times 1000 makes 100,000 times the starting rate.
         g.factoryRate = g.factoryRate * 100;
         p.displayMessage("Factory upgrades complete. Clip creation rate now 100x faster");
         relayout(g);
     }},
    {"101", "Hyperspeed Factories", "(85,000 ops)", ops(85000), "Increase clip factory performance by 1000x",
     atLeast(&GameController::factoryLevel, 20),
     [](GameController& g, ProjectList& p, Project&) {
         g.factoryRate = g.factoryRate * 1000;
         g.DisplayAllColumns();
         p.displayMessage("Factories now synchronized at hyperspeed. Clip creation rate now 1000x faster");
         relayout(g);
     }},
    {"102", "Self-correcting Supply Chain", "(1 sextillion clips)", clips(1e21),
     "Each factory added to the network makes every factory more productive",
     atLeast(&GameController::factoryLevel, 50),
     [](GameController& g, ProjectList& p, Project&) {
         // Assigned, unlike the two factory rates above, so it replaces whatever boost was there
         // before.
         g.factoryBoost = 1000;
         p.displayMessage(
             "Self-correcting factories online. Each factory added to the network increases every factory's "
             "output 1,000x.");
         relayout(g);
     }},

    // drone upgrades, the swarm and momentum
    {"110", "Drone Flocking: Collision Avoidance", "(80,000 ops)", ops(80000),
     "Drones that keep out of each other's way are 100x more effective",
     when([](G g, P) { return drones(g) >= 500; }),
     [](GameController& g, ProjectList& p, Project&) {
         // Both rates rise by the same factor, which keeps the balance between gathering matter
         // and turning it into wire. With Alignment bought as well, each stands at 100,000 times
         // its earlier value.
         g.harvesterRate = g.harvesterRate * 100;
         g.wireDroneRate = g.wireDroneRate * 100;
         p.displayMessage("Drone repulsion online. Harvesting & wire creation rates are now 100x faster.");
         relayout(g);
     }},
    {"111", "Drone Flocking: Alignment", "(100,000 ops)", ops(100000),
     "Drones that fly the same way together are 1000x more effective",
     when([](G g, P) { return drones(g) >= 5000; }),
     [](GameController& g, ProjectList& p, Project&) {
         g.harvesterRate = g.harvesterRate * 1000;
         g.wireDroneRate = g.wireDroneRate * 1000;
         p.displayMessage("Drone alignment online. Harvesting & wire creation rates are now 1000x faster.");
         relayout(g);
     }},
    {"112", "Drone Flocking: Adversarial Cohesion", "(50,000 yomi)", yomi(50000),
     "Each drone added to the flock doubles every drone's output",
     when([](G g, P) { return drones(g) >= 50000; }),
     [](GameController& g, ProjectList& p, Project&) {
         // The price in yomi is paid before the effect runs, so the display refreshed here shows
         // what is left.
         g.UpdateYomiDisplay();
         g.droneBoost = 2;
         p.displayMessage(
             "Adversarial cohesion online. Each drone added to the flock increases every drone's output 2x.");
         relayout(g);
     }},
    {"126", "Swarm Computing", "(36,000 yomi)", yomi(36000),
     "Put the idle thoughts of the drone flock to work", when([](G g, P) { return drones(g) >= 200; }),
     [](GameController& g, ProjectList& p, Project&) {
         // Needing only 200 drones, this can be offered before the flocking projects listed above
         // it, the first of which needs 500.
         g.swarmFlag = 1;
         g.UpdateYomiDisplay();
         p.displayMessage("Swarm computing online.");
         g.reveal(displayCalls::ShowSwarm);
         relayout(g);
     }},
    {"125", "Momentum", "(20,000 creat)", creat(20000), "Drones and factories gain speed while fully powered",
     atLeast(&GameController::farmLevel, 30),
     [](GameController& g, ProjectList& p, Project&) {
         // The trigger looks at the farms alone, so this can be offered whatever the number of
         // drones or factories.
         g.momentum = 1;
         relayout(g);
         p.displayMessage("\"A machine in motion tends to keep making clips.\"");
     }},

    // leaving the Earth
    {"46", "Space Exploration", "(120,000 ops, 10,000,000 MW-seconds, 5 oct clips)",
     ops(120000) + power(10000000) + clips(5e27),
     "Dismantle the Earth's facilities and spread through the universe",
     when([](G g, P) { return g.humanFlag == 0 && g.availableMatter == 0; }),
     [](GameController& g, ProjectList& p, Project&) {
         g.boredomLevel = 0;
         // Cleared before the processor count is written and creativity recalculated below, so
         // that neither works from the old value.
         g.processorsArtifactAdd2 = 0;
         g.spaceFlag = 1;
         // The text is written only when the element exists; the move to space goes on without it.
         if (g.processorsElement)
             g.processorsElement->text.setNumber(format::appendPlain, g.processorsInEffect(), 0);
         g.recalcCreativity2();
         p.displayMessage("Von Neumann Probes online");
         // Every machine of the Earth taken apart, every clip spent on them given back.
         g.factoryReboot();
         // The price was paid before any of these reboots, so clips still tied up in machines
         // cannot help to meet it. A player with 6e27 unused clips pays 5e27, keeps 1e27, and gets
         // the returned clips on top.
         g.harvesterReboot();
         g.wireDroneReboot();
         g.farmReboot();
         g.batteryReboot();
         // Set after the farm's reboot, so that the next phase starts with one farm whatever level
         // the reboot leaves.
         g.farmLevel = 1;
         g.powMod = 1;
         g.reveal(displayCalls::ShowExploration);
         relayout(g);
     }},
};

}  // namespace

// The table is built during program start-up and lives until exit, so the reference can be kept.
// It must not be asked for from another file's static initialiser, which may run before the rows
// exist.
const std::vector<ProjectRow>& earthProjectRows() {
    return kRows;
}
