/*
 * Enters the ending's GameController methods into the operation map by name. Methods without
 * arguments go through action, while the others check their arguments first and answer with an
 * error object instead of calling the game.
 */
#include "ending/EndingOperations.h"

#include "core/GameController.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

using operations::action;

}  // namespace

void registerEndingOperations(std::map<std::string, Operation>& ops) {
    ops["dismantlingStep"] = action(&GameController::dismantlingStep);
    ops["playThrenody"] = action(&GameController::playThrenody);
    ops["DismantleScreen"] = {1, 1, "stage", [](GameController& g, const Args& a) -> Result {
                                  // The range matches the stages dismantlingStep passes on, so 0
                                  // or 10 is refused.
                                  const auto stage = operations::wholeNumber(a[0], 1, 9);
                                  if (!stage)
                                      return nlohmann::json{{"error", "stage: a whole number from 1 to 9"}};
                                  g.DismantleScreen(*stage);
                                  return std::nullopt;
                              }};
    ops["GoToNextUniverse"] = {
        4, 4, "pU pS oldpU oldpS", [](GameController& g, const Args& a) -> Result {
            // All four levels are checked before the call, so one bad value prevents the whole
            // move.
            for (const OpArg& arg : a)
                if (!operations::wholeNumber(arg, 0, 9))
                    return nlohmann::json{{"error", "levels: whole numbers from 0 to 9"}};
            g.GoToNextUniverse(a[0].number, a[1].number, a[2].number, a[3].number);
            return std::nullopt;
        }};
}
