/*
 * Fills the operation map with the names through which probe and battle functions can be called.
 * Each entry holds a callable that gets the game at call time, so registering needs no running
 * game. Probe entries call methods of GameController itself; battle entries go through its combat
 * pointer and do nothing while that is null. Among the battle entries only generateBattleName can
 * hand back a value.
 */
#include "space/SpaceOperations.h"

#include "core/GameController.h"
#include "space/CombatManager.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

using operations::action;

// An operation of the combat manager without arguments or result.
Operation combatAction(void (CombatManager::*member)()) {
    // The member pointer is captured by value, as the lambda lives on in the map after this
    // function has returned.
    return {0, 0, "", [member](GameController& g, const Args&) -> Result {
                // Combat is tested on each call, not when registering. The parentheses around
                // g.combat->*member are needed because a call binds tighter than ->*.
                if (g.combat) (g.combat->*member)();
                return std::nullopt;
            }};
}

}  // namespace

// The loop's list takes only GameController methods with no arguments and no result, as its type
// says; a method of another shape needs its own lambda, like those further down. A name registered
// twice keeps the later entry.
void registerSpaceOperations(std::map<std::string, Operation>& ops) {
    // probe design and launch
    for (auto [name, member] : std::initializer_list<std::pair<const char*, void (GameController::*)()>>{
             {"increaseProbeTrust", &GameController::increaseProbeTrust},
             {"increaseMaxTrust", &GameController::increaseMaxTrust},
             {"raiseProbeSpeed", &GameController::raiseProbeSpeed},
             {"lowerProbeSpeed", &GameController::lowerProbeSpeed},
             {"raiseProbeNav", &GameController::raiseProbeNav},
             {"lowerProbeNav", &GameController::lowerProbeNav},
             {"raiseProbeRep", &GameController::raiseProbeRep},
             {"lowerProbeRep", &GameController::lowerProbeRep},
             {"raiseProbeHaz", &GameController::raiseProbeHaz},
             {"lowerProbeHaz", &GameController::lowerProbeHaz},
             {"raiseProbeFac", &GameController::raiseProbeFac},
             {"lowerProbeFac", &GameController::lowerProbeFac},
             {"raiseProbeHarv", &GameController::raiseProbeHarv},
             {"lowerProbeHarv", &GameController::lowerProbeHarv},
             {"raiseProbeWire", &GameController::raiseProbeWire},
             {"lowerProbeWire", &GameController::lowerProbeWire},
             {"raiseProbeCombat", &GameController::raiseProbeCombat},
             {"lowerProbeCombat", &GameController::lowerProbeCombat},
             {"makeProbe", &GameController::makeProbe},
             {"UpdateTrustDisplay", &GameController::UpdateTrustDisplay},
             {"UpdateHonorDisplay", &GameController::UpdateHonorDisplay},
             // what probes do in a fast step
             {"exploreUniverse", &GameController::exploreUniverse},
             {"UpdateExploreText", &GameController::UpdateExploreText},
             {"encounterHazards", &GameController::encounterHazards},
             {"spawnFactories", &GameController::spawnFactories},
             {"spawnHarvesters", &GameController::spawnHarvesters},
             {"spawnWireDrones", &GameController::spawnWireDrones},
             {"spawnProbes", &GameController::spawnProbes},
             {"drift", &GameController::drift},
         })
        ops[name] = action(member);
    // battles
    ops["checkForBattles"] = combatAction(&CombatManager::checkForBattles);
    ops["createBattle"] = combatAction(&CombatManager::createBattle);
    ops["generateBattleName"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                     // Result(...) gives both branches of the conditional one
                                     // type, which a battle name and nullopt don't share. Without
                                     // combat the answer is nullopt.
                                     return g.combat ? Result(g.combat->generateBattleName()) : std::nullopt;
                                 }};
    ops["battleRestart"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                // battleRestart and endBattle belong to the current battle inside
                                // the combat manager, so combatAction, which takes CombatManager
                                // methods, can't wrap them.
                                if (g.combat) g.combat->currentBattle.battleRestart();
                                return std::nullopt;
                            }};
    ops["endBattle"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                            if (g.combat) g.combat->currentBattle.endBattle();
                            return std::nullopt;
                        }};
}
