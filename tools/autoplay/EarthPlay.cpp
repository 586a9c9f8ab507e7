// The player's rules for the Earth phase: keep the machines powered, build whatever holds back the
// flow of matter into wire into clips, think with the swarm while a project waits for memory, and
// once the Earth is all clips take the idle machines apart and fill the batteries for the launch.
#include <cmath>
#include <utility>
#include <vector>

#include "Player.h"
#include "core/GameController.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"

using platform::ui::Object;

namespace {

// Batteries kept while the Earth is worked: one for this many farms, so a moment short of power
// does not cost the momentum built up.
constexpr double kFarmsPerBattery = 10;

// The slider's place while the swarm works, and while it thinks for a gift of memory.
constexpr float kWork = 0;
constexpr float kThink = 0.75f;

struct Batch {
    Object* button;
    double price;
};

// The largest batch whose price is within `budget` and whose button can be tapped.
bool buyLargest(Hands& hands, const std::vector<Batch>& batches, double budget) {
    for (auto it = batches.rbegin(); it != batches.rend(); ++it)
        if (it->price <= budget && Hands::canTap(it->button)) return hands.tap(it->button);
    return false;
}

double supply(const GameController& g) {
    return g.farmRate * g.farmLevel / 100 * double(g.artifacts().solarFarmMult);
}

double demand(const GameController& g) {
    return (g.harvesterLevel + g.wireDroneLevel) * g.dronePowerRate / 100 +
           g.factoryLevel * g.factoryPowerRate / 100;
}

// The clips the factories can make in a step at full power.
double factoryCapacity(const GameController& g) {
    const double boost = g.factoryBoost > 1 ? g.factoryBoost * g.factoryLevel : 1;
    return boost * double(g.artifacts().factoryMult) * std::max(g.powMod, 1.0) *
           std::floor(g.factoryLevel * g.factoryRate);
}

Object* part(Object* row, const char* name) {
    return row ? row->find(name) : nullptr;
}

const Project* launch(const GameController& g) {
    return g.projectList ? g.projectList->project46 : nullptr;
}

}  // namespace

// The clips free to spend: those a project is being saved for are kept, and until there is a
// factory, its price, as nothing makes clips before it.
double Player::spendable(const GameController& g) const {
    return g.unusedClips - wants_.clipsSaved - (g.factoryLevel == 0 ? g.factoryCost : 0);
}

// A project waits for more operations than memory holds, and only the swarm's gifts can add it.
bool Player::thinkingWanted(const GameController& g) const {
    return g.humanFlag == 0 && g.swarmFlag == 1 && wants_.opsWanted > g.memory * 1000;
}

// A disorganized swarm is synchronized at once; a bored one is entertained while its gifts are wanted.
bool Player::cureSwarm(GameController& g, Hands& hands) {
    if (g.humanFlag != 0) return false;
    if (hands.tap(g.btnSynchSwarmElement)) return true;
    return thinkingWanted(g) && hands.tap(g.btnEntertainSwarmElement);
}

// The swarm works with all its effort, but for a share of thought while memory is wanted; in
// space, where the probes build the drones, it thinks, for the processors its gifts add.
bool Player::steerSwarm(GameController& g, Hands& hands) {
    Object* slider = g.swarmSliderDivElement;
    if (g.humanFlag != 0 || !Hands::canSlide(slider)) return false;
    const float wanted = g.spaceFlag == 1 || thinkingWanted(g) ? kThink : kWork;
    return slider->slider.value() != wanted && hands.slide(slider, wanted);
}

// Power first: farms whenever the machines draw more than the farms make, as many as the gap asks.
bool Player::powerMachines(GameController& g, Hands& hands) {
    if (g.humanFlag != 0 || supply(g) >= demand(g)) return false;
    const double farmsShort = (demand(g) - supply(g)) / (supply(g) > 0 ? supply(g) / g.farmLevel : 0.5);
    std::vector<Batch> farms = {{g.btnMakeFarmElement, g.farmCost}};
    if (farmsShort > 5) farms.push_back({part(g.farmUpDown, "plus10"), g.p10f});
    if (farmsShort > 50) farms.push_back({part(g.farmUpDown, "plus100"), g.p100f});
    return buyLargest(hands, farms, spendable(g));
}

// What holds the clips back is built: a factory while wire piles up faster than the factories can
// use it, drones otherwise, the fewer kind first so the swarm keeps its balance, spending at most
// half the clips at a time, so that the other half grows into the next farm.
bool Player::buildMachines(GameController& g, Hands& hands) {
    if (g.humanFlag != 0 || g.availableMatter == 0) return false;
    if (g.wire > factoryCapacity(g) * 100) {
        if (g.factoryCost <= g.unusedClips - wants_.clipsSaved && hands.tap(g.btnMakeFactoryElement))
            return true;
        if (g.factoryFlag == 1) return false;  // saving for it
    }
    // Nothing but the first factory and farm until they make clips.
    if (g.factoryLevel == 0 || g.farmLevel == 0) return false;
    if (g.batteryLevel < std::floor(g.farmLevel / kFarmsPerBattery) && g.batteryCost <= spendable(g) / 2 &&
        hands.tap(g.btnMakeBatteryElement))
        return true;
    const double budget = spendable(g) / 2;
    const bool harvesters = g.harvesterLevel <= g.wireDroneLevel;
    Object* row = harvesters ? g.harvesterDivElement : g.wireDroneDivElement;
    const double cost = harvesters ? g.harvesterCost : g.wireDroneCost;
    const double p10 = harvesters ? g.p10h : g.p10w, p100 = harvesters ? g.p100h : g.p100w;
    const double p1000 = harvesters ? g.p1000h : g.p1000w;
    return buyLargest(hands,
                      {{part(row, "produce"), cost},
                       {part(row, "plus10"), p10},
                       {part(row, "plus100"), p100},
                       {part(row, "plus1k"), p1000}},
                      budget);
}

// With the Earth's matter all gathered, the batteries are built up to the launch's power; with
// all of it wire the drones have nothing left to do, and with all of it clips neither have the
// factories: they are taken apart (every clip comes back) and their power fills the batteries.
bool Player::leaveEarth(GameController& g, Hands& hands) {
    const Project* p46 = launch(g);
    if (g.humanFlag != 0 || g.availableMatter != 0 || !p46 || p46->flag == 1) return false;
    if (g.batteryLevel * g.batterySize < p46->price.power &&
        buyLargest(hands,
                   {{g.btnMakeBatteryElement, g.batteryCost},
                    {part(g.batteryUpDown, "plus10"), g.p10b},
                    {part(g.batteryUpDown, "plus100"), g.p100b}},
                   g.unusedClips))
        return true;
    if (g.acquiredMatter > 0 || thinkingWanted(g)) return false;
    if (hands.tap(part(g.harvesterDivElement, "disassemble")) ||
        hands.tap(part(g.wireDroneDivElement, "disassemble")))
        return true;
    return g.wire == 0 && hands.tap(g.btnFactoryRebootElement);
}
