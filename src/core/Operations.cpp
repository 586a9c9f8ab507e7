/*
 * Turns requests made by name into calls on the game controller. One table maps a name to an
 * Operation: the argument counts it accepts, a usage text, and a function run against the
 * controller passed in. The table is built on the first request and then shared read-only, with
 * the mechanics adding their own entries while it is built. The functions here index their
 * arguments without checking how many came, so a caller must compare the count with minArgs and
 * maxArgs first. An empty result means there is nothing to report; arguments refused by a check
 * come back as a JSON object with an "error" key.
 */
#include "core/Operations.h"

#include <cmath>
#include <cstdint>

#include "core/GameController.h"
#include "core/InitialValues.h"
#include "earth/EarthOperations.h"
#include "economy/EconomyOperations.h"
#include "ending/EndingOperations.h"
#include "invest/InvestOperations.h"
#include "persist/PersistOperations.h"
#include "prestige/PrestigeOperations.h"
#include "projects/ProjectOperations.h"
#include "space/SpaceOperations.h"
#include "strategy/StrategyOperations.h"
#include "support/Helpers.h"
#include "view/ScreenOperations.h"

namespace {

using operations::action;

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;

// An operation without arguments or result.
Operation numberAction(void (GameController::*member)(double), const char* usage) {
    // Wraps a controller method that takes one double. Only the number is read and isString is not
    // consulted, so for a text argument the method receives whatever number holds, which is 0
    // unless the caller set it.
    return {1, 1, usage, [member](GameController& g, const Args& a) -> Result {
                (g.*member)(a[0].number);
                return std::nullopt;
            }};
}

// The text counterpart of numberAction(): it passes on the text member alone, which is empty by
// default when the caller filled in only a number.
Operation textAction(void (GameController::*member)(const std::string&), const char* usage) {
    return {1, 1, usage, [member](GameController& g, const Args& a) -> Result {
                (g.*member)(a[0].text);
                return std::nullopt;
            }};
}

// Entries are assigned by name, so a second assignment to the same name silently replaces the
// first. Plain methods go through the small wrappers; a lambda is written out where a value is
// returned, an argument needs checking or the target isn't a controller method.
std::map<std::string, Operation> makeOperations() {
    std::map<std::string, Operation> ops;
    // frame scheduler and fresh values
    ops["FastLoop"] = action(&GameController::FastLoop);
    // Runs one slow step at once, outside the frame timers. slowTimer is left alone, so the
    // scheduled steps still come, but the step's own counters advance: calling this often brings
    // the next revenue figure and the next save closer.
    ops["SlowLoop"] = action(&GameController::SlowLoop);
    // The call goes through the controller's initialValues pointer, which action() can't express.
    // With no InitialValues attached nothing happens, and the answer is the same empty result as
    // on success.
    ops["InitializeFreshData"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                      if (g.initialValues) g.initialValues->InitializeFreshData();
                                      return std::nullopt;
                                  }};
    // clips, price, marketing and demand
    ops["ClickMakePaperclip"] = action(&GameController::ClickMakePaperclip);
    ops["clipClick"] = numberAction(&GameController::clipClick, "number");
    ops["SetClipText"] = textAction(&GameController::SetClipText, "\"text\"");
    // SlowLoop() passes floor(0.7 * demand^1.15), which is 4 at the starting demand of 5, and only
    // when a random draw allows it. Here the caller picks the figure and no draw is made.
    ops["sellClips"] = numberAction(&GameController::sellClips, "clipsDemanded");
    ops["raisePrice"] = action(&GameController::raisePrice);
    ops["lowerPrice"] = action(&GameController::lowerPrice);
    ops["UpdateMargin"] = action(&GameController::UpdateMargin);
    ops["UpdateDemand"] = action(&GameController::UpdateDemand);
    ops["calculateDemand"] = action(&GameController::calculateDemand);
    ops["buyAds"] = action(&GameController::buyAds);
    ops["doubleDaradevodu"] = action(&GameController::doubleDaradevodu);
    ops["UpdateWire"] = action(&GameController::UpdateWire);
    // Needs its own lambda because action() answers with an empty result and would drop the
    // returned cost.
    ops["GetMarketingCost"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                   return nlohmann::json(g.GetMarketingCost());
                               }};
    // number display
    ops["formatWithCommas"] = {2, 2, "number decimals", [](GameController& g, const Args& a) -> Result {
                                   // Refuses text, fractions and values beyond 1000 either way
                                   // before any formatting: 2 passes as the int 2, while 2.5 gives
                                   // the error answer. The first argument is used as it comes.
                                   const auto decimals = operations::wholeNumber(a[1], -1000, 1000);
                                   if (!decimals)
                                       return nlohmann::json{{"error", "decimals: a whole number"}};
                                   return nlohmann::json(g.formatWithCommas(a[0].number, *decimals));
                               }};
    ops["numberCruncher"] = {
        1, 2, "number [decimals]", [](GameController& g, const Args& a) -> Result {
            // The size is tested before a[1] is read, because with one argument that element
            // doesn't exist. Two decimals are then used, the same number the cruncher() texts of
            // the screen refresh ask for.
            return nlohmann::json(g.numberCruncher(a[0].number, a.size() > 1 ? a[1].number : 2));
        }};
    ops["timeCruncher"] = {1, 1, "steps", [](GameController& g, const Args& a) -> Result {
                               return nlohmann::json(g.timeCruncher(a[0].number));
                           }};
    // message log
    ops["displayMessage"] = textAction(&GameController::displayMessage, "\"message\"");
    // utilities
    ops["KeepBetween"] = {
        3, 3, "num min max", [](GameController&, const Args& a) -> Result {
            // Whole numbers only: anything else has no int to be.
            for (const OpArg& arg : a)
                if (arg.isString || !(arg.number >= INT32_MIN && arg.number <= INT32_MAX))
                    return nlohmann::json{{"error", "KeepBetween takes whole numbers"}};
            // The range test above is what makes these casts defined, since converting a double
            // that doesn't fit an int is undefined behaviour. It is written as a negated "within
            // range", so NaN, for which both comparisons are false, is refused too.
            return nlohmann::json(Helpers::KeepBetween(int(a[0].number), int(a[1].number), int(a[2].number)));
        }};
    // The loop counter belongs to Helpers and not to the controller passed in.
    // GameController::update() restarts the same counter on a running frame, so a restart made
    // here lasts only until then.
    ops["StartWhileLoopCounter"] = {0, 0, "", [](GameController&, const Args&) -> Result {
                                        Helpers::StartWhileLoopCounter();
                                        return std::nullopt;
                                    }};
    // Any number other than zero counts as true. The call works on the same counter that limits
    // the fast steps of a frame, and its answer is the value that loop tests to decide whether to
    // go on.
    ops["WhileLoopTick"] = {1, 1, "errorOnInsane", [](GameController&, const Args& a) -> Result {
                                return nlohmann::json(Helpers::WhileLoopTick(a[0].number != 0));
                            }};
    // The mechanics add to this one map after the entries above are in place. Operation names
    // therefore have to be unique across all of them, as a later entry under a used name would
    // take over.
    registerEconomyOperations(ops);
    registerEarthOperations(ops);
    registerEndingOperations(ops);
    registerInvestOperations(ops);
    registerStrategyOperations(ops);
    registerPersistOperations(ops);
    registerProjectOperations(ops);
    registerPrestigeOperations(ops);
    registerScreenOperations(ops);
    registerSpaceOperations(ops);
    return ops;
}

}  // namespace

// Has external linkage, unlike the wrappers above, so the mechanics' own registration code can use
// it. The lambda stores only the member pointer and receives the controller at each call, so the
// table never holds on to a controller and stays valid when a scene makes a new one.
Operation operations::action(void (GameController::*member)()) {
    return {0, 0, "",
            [member](GameController& g, const std::vector<OpArg>&) -> std::optional<nlohmann::json> {
                (g.*member)();
                return std::nullopt;
            }};
}

// Guards the step from double to int. With limits of -1000 and 1000, the number 3 gives 3, while
// 3.5, 1001 and any text give nothing.
std::optional<int> operations::wholeNumber(const OpArg& a, int low, int high) {
    // The range is tested in negated form so that NaN is refused, as it fails both comparisons;
    // infinities fall outside the limits. Because low and high are ints themselves, a value that
    // gets past this line converts exactly.
    if (a.isString || !(a.number >= low && a.number <= high) || a.number != std::floor(a.number))
        return std::nullopt;
    return int(a.number);
}

// The reference stays valid until the program ends, so callers may keep it and search it without
// copying.
const std::map<std::string, Operation>& gameOperations() {
    // A function-local static is built once, on the first call, and the language makes that safe
    // even if two threads arrive together. It also avoids depending on the order in which globals
    // are initialised.
    static const std::map<std::string, Operation> ops = makeOperations();
    return ops;
}
