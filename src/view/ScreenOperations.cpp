/*
 * Fills the table that lets a screen action be run by name with arguments. Three helpers wrap a
 * parameterless member function of the layout manager, the object controller or the game;
 * operations with an argument check it first and give back a JSON error before anything on the
 * screen changes. An empty result means there is nothing to report, which also covers a manager
 * that is absent.
 */
#include "view/ScreenOperations.h"

#include "core/ElementLookup.h"
#include "core/GameController.h"
#include "core/InitialValues.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

// The member pointer is kept and the manager is taken from g at each run, so the table can be
// filled before a layout manager exists. Without one the reveal does nothing and reports no error.
Operation reveal(void (LayoutManager::*member)()) {
    return {0, 0, "", [member](GameController& g, const Args&) -> Result {
                if (g.layoutManager) (g.layoutManager->*member)();
                return std::nullopt;
            }};
}

Operation columns(void (ObjectController::*member)()) {
    return {0, 0, "", [member](GameController& g, const Args&) -> Result {
                if (g.objectController) (g.objectController->*member)();
                return std::nullopt;
            }};
}

// No null test as in the two helpers above, since the game itself is handed in by reference.
Operation game(void (GameController::*member)()) {
    return {0, 0, "", [member](GameController& g, const Args&) -> Result {
                (g.*member)();
                return std::nullopt;
            }};
}

}  // namespace

// Assigning through ops[...] replaces an operation already registered under the same name, so a
// later registration wins.
void registerScreenOperations(std::map<std::string, Operation>& ops) {
    // panel reveals
    ops["StartingItems"] = reveal(&LayoutManager::StartingItems);
    ops["ShowWireBuyer"] = reveal(&LayoutManager::ShowWireBuyer);
    ops["ShowRevTracker"] = reveal(&LayoutManager::ShowRevTracker);
    ops["ShowQuantumComputing"] = reveal(&LayoutManager::ShowQuantumComputing);
    ops["ShowToth"] = reveal(&LayoutManager::ShowToth);
    ops["ShowInvestmentGrid"] = reveal(&LayoutManager::ShowInvestmentGrid);
    ops["ShowComputations"] = reveal(&LayoutManager::ShowComputations);
    ops["ShowStrategicModeling"] = reveal(&LayoutManager::ShowStrategicModeling);
    ops["ShowAutoTourneysButton"] = reveal(&LayoutManager::ShowAutoTourneysButton);
    ops["ShowClippers"] = reveal(&LayoutManager::ShowClippers);
    ops["ShowMegaClippers"] = reveal(&LayoutManager::ShowMegaClippers);
    ops["HypnoDroneEvent"] = reveal(&LayoutManager::HypnoDroneEvent);
    ops["ShowPowerStuff"] = reveal(&LayoutManager::ShowPowerStuff);
    ops["ShowNanoWireJazz"] = reveal(&LayoutManager::ShowNanoWireJazz);
    ops["ShowHarvesterDrones"] = reveal(&LayoutManager::ShowHarvesterDrones);
    ops["ShowWireDrones"] = reveal(&LayoutManager::ShowWireDrones);
    ops["ShowFactoryStuff"] = reveal(&LayoutManager::ShowFactoryStuff);
    ops["ShowSwarm"] = reveal(&LayoutManager::ShowSwarm);
    ops["ShowExploration"] = reveal(&LayoutManager::ShowExploration);
    ops["ShowCombat"] = reveal(&LayoutManager::ShowCombat);
    ops["ShowArtifacts"] = reveal(&LayoutManager::ShowArtifacts);
    ops["ShowCombatProbeDesign"] = reveal(&LayoutManager::ShowCombatProbeDesign);
    // The value must be a whole number within 32 bits, but need not be a known reveal: 13 or 40
    // passes the check and then does nothing, without an error.
    ops["LOADING_ExecuteDisplayCall"] = {1, 1, "value", [](GameController& g, const Args& a) -> Result {
                                             const auto value =
                                                 operations::wholeNumber(a[0], INT32_MIN, INT32_MAX);
                                             if (!value)
                                                 return nlohmann::json{{"error", "value: a whole number"}};
                                             if (g.layoutManager)
                                                 g.layoutManager->LOADING_ExecuteDisplayCall(*value);
                                             return std::nullopt;
                                         }};
    // columns
    ops["DisplayAllColumns"] = columns(&ObjectController::DisplayAllColumns);
    ops["ClearContainers"] = columns(&ObjectController::ClearContainers);
    ops["ClearColumn"] = {1, 1, "column", [](GameController& g, const Args& a) -> Result {
                              // The range is checked here because ClearColumn treats any number
                              // outside 0 to 2 as column D: an unchecked 7 would empty that
                              // column.
                              const auto column = operations::wholeNumber(a[0], 0, 3);
                              if (!column) return nlohmann::json{{"error", "column: 0 to 3"}};
                              if (g.objectController) g.objectController->ClearColumn(*column);
                              return std::nullopt;
                          }};
    ops["HideScreenObject"] = {
        1, 1, "ELEMENT", [](GameController& g, const Args& a) -> Result {
            // Reports whether the name is one the lookup recognises, apart from the pointer it
            // returns, so the error is about the name and not about an object that is not there.
            bool known = false;
            platform::ui::Object* e = findScreenElement(g, a[0].text, &known);
            if (!known) return nlohmann::json{{"error", "unknown screen element: " + a[0].text}};
            if (g.objectController) g.objectController->HideScreenObject(e);
            return std::nullopt;
        }};
    // milestones, statistics and the opening message
    ops["milestoneCheck"] = game(&GameController::milestoneCheck);
    ops["updateStats"] = game(&GameController::updateStats);
    ops["calculateRev"] = game(&GameController::calculateRev);
    ops["OpeningMessage"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                 if (g.initialValues) g.initialValues->OpeningMessage();
                                 return std::nullopt;
                             }};
}
