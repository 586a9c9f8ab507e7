/*
 * Fills the map of named operations with calls into the game controller. Methods that need no
 * argument and give no result go through the shared action wrapper; the rest are lambdas that read
 * an argument or reach through initialValues, and return JSON, or nullopt when there is nothing to
 * report. An entry already under one of these names is replaced.
 */
#include "projects/ProjectOperations.h"

#include "core/GameController.h"
#include "core/InitialValues.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

using operations::action;

}  // namespace

void registerProjectOperations(std::map<std::string, Operation>& ops) {
    ops["manageProjects"] = action(&GameController::manageProjects);
    ops["DestroyProjectBox"] = {1, 1, "\"projectButtonN\"", [](GameController& g, const Args& a) -> Result {
                                    g.DestroyProjectBox(a[0].text);
                                    return std::nullopt;
                                }};
    ops["GetIndexOfActiveProject"] = {1, 1, "\"projectButtonN\"",
                                      [](GameController& g, const Args& a) -> Result {
                                          // The result is the position among the shown projects,
                                          // or -1 when none of them has this id.
                                          return nlohmann::json(g.GetIndexOfActiveProject(a[0].text));
                                      }};
    ops["hypnoDroneEvent"] = action(&GameController::hypnoDroneEvent);
    ops["refresh"] = action(&GameController::refresh);
    ops["LoadData"] = {1, 1, "slot", [](GameController& g, const Args& a) -> Result {
                           // A slot that wholeNumber refuses gives an error object, while a game
                           // without initialValues gives a plain false, so a caller can tell a bad
                           // argument from a load that could not start.
                           const auto slot = operations::wholeNumber(a[0], 0, 1000000);
                           if (!slot) return nlohmann::json{{"error", "slot: a whole number from 0"}};
                           if (!g.initialValues) return nlohmann::json(false);
                           return nlohmann::json(g.initialValues->LoadData(*slot));
                       }};
    ops["OpeningMessage"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                 // Without initialValues nothing is shown, and the result is the
                                 // same as when the message was.
                                 if (g.initialValues) g.initialValues->OpeningMessage();
                                 return std::nullopt;
                             }};
    // the menu
    ops["ShowMenu"] = action(&GameController::ShowMenu);
    ops["CloseMenu"] = action(&GameController::CloseMenu);
    ops["UpdateSoundRadials"] = action(&GameController::UpdateSoundRadials);
    ops["ClickSoundOn"] = action(&GameController::ClickSoundOn);
    ops["ClickSoundOff"] = action(&GameController::ClickSoundOff);
    ops["ClickGiftShop"] = action(&GameController::ClickGiftShop);
    ops["PromptResetGame"] = action(&GameController::PromptResetGame);
    ops["ConfirmReset"] = action(&GameController::ConfirmReset);
    ops["CancelReset"] = action(&GameController::CancelReset);
}
