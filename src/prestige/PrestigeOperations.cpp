/*
 * Ties text names to the artifact manager, the artifact panel and the controller's map calls, so
 * that a caller can act, read state as JSON or find a screen object by name. Operations go into a
 * table, many through small builders that wrap a method pointer, the others written out where no
 * builder fits. An operation hands back JSON when it has something to tell and nullopt otherwise.
 * The manager and the panel are fetched from the controller at the moment an operation runs, and
 * code that needs the panel or the map allows for its absence.
 */
#include "prestige/PrestigeOperations.h"

#include <charconv>

#include "core/GameController.h"
#include "prestige/ArtifactManager.h"
#include "prestige/ArtifactPanel.h"
#include "prestige/PrestigeMap.h"

namespace {

using Args = std::vector<OpArg>;
using Result = std::optional<nlohmann::json>;
using nlohmann::json;
using operations::action;

// A whole number argument, or a value that names nothing.
int whole(const OpArg& a) {
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. NaN fails both comparisons and ends as the sentinel too. The cast cuts toward
    // zero: 3.9 gives 3 and -0.5 gives 0.
    return !a.isString && a.number >= -1e9 && a.number <= 1e9 ? int(a.number) : -1000000000;
}

// Wraps a manager method that takes an id. The method pointer is captured by value, so the
// operation outlives this call; the manager itself is looked up on each run. The lambda reads a[0]
// unchecked and counts on being given its argument.
Operation withId(void (ArtifactManager::*member)(int)) {
    return {1, 1, "id", [member](GameController& g, const Args& a) -> Result {
                (g.artifacts().*member)(whole(a[0]));
                return std::nullopt;
            }};
}

// Like withId, but the coordinates go through as the numbers they are, without whole(), since
// these methods take doubles. A fraction or an out-of-range value therefore reaches the manager
// unchanged.
Operation atSquare(void (ArtifactManager::*member)(double, double)) {
    return {2, 2, "x y", [member](GameController& g, const Args& a) -> Result {
                (g.artifacts().*member)(a[0].number, a[1].number);
                return std::nullopt;
            }};
}

Operation panel(void (ArtifactObject::*member)()) {
    return {0, 0, "", [member](GameController& g, const Args&) -> Result {
                // With no panel the operation does nothing and still answers nullopt, so the
                // caller sees no difference from a call that ran.
                if (g.artifactPanel) (g.artifactPanel->*member)();
                return std::nullopt;
            }};
}

// Keeps the order of the list and its duplicates: a template listed twice gives its id twice.
// Every entry is dereferenced, so the list must hold no null.
json ids(const ArtifactManager::List& list) {
    json out = json::array();
    for (const PrestigeArtifactTemplate* a : list) out.push_back(a->artifactID);
    return out;
}

// Parses "<prefix><number>" or "<prefix><x>_<y>".
bool numbersAfter(std::string_view name, std::string_view prefix, int* a, int* b) {
    // A null `b` selects the first form, otherwise the second: "mapSquare3_7" gives 3 and 7. The
    // whole name must be used up, so "artifactTile12x" fails. On failure *a may already be
    // written, as with "mapSquare3", so callers use the numbers only after true.
    if (!name.starts_with(prefix)) return false;
    const char* p = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    auto r = std::from_chars(p, end, *a);
    if (r.ec != std::errc()) return false;
    if (!b) return r.ptr == end;
    // The end is tested first, because a string_view has no terminator to read there.
    if (r.ptr == end || *r.ptr != '_') return false;
    auto s = std::from_chars(r.ptr + 1, end, *b);
    return s.ec == std::errc() && s.ptr == end;
}

}  // namespace

void registerPrestigeOperations(std::map<std::string, Operation>& ops) {
    // the artifact manager
    ops["ActivateArtifact"] = withId(&ArtifactManager::ActivateArtifact);
    ops["DeactivateArtifact"] = withId(&ArtifactManager::DeactivateArtifact);
    // Written out because withId drops what the method returns, and here the answer is the point.
    ops["IsArtifactActive"] = {1, 1, "id", [](GameController& g, const Args& a) -> Result {
                                   return json(g.artifacts().IsArtifactActive(whole(a[0])));
                               }};
    ops["GetNumberOfArtifactsOfID"] = {1, 1, "id", [](GameController& g, const Args& a) -> Result {
                                           return json(g.artifacts().GetNumberOfArtifactsOfID(whole(a[0])));
                                       }};
    ops["AtMaxArtifacts"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                 return json(g.artifacts().AtMaxArtifacts());
                             }};
    ops["SetupArtifactMults"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                     g.artifacts().SetupArtifactMults();
                                     return std::nullopt;
                                 }};
    ops["LoadActiveArtifacts"] = {0, 0, "", [](GameController& g, const Args&) -> Result {
                                      g.artifacts().LoadActiveArtifacts();
                                      return std::nullopt;
                                  }};
    ops["TemporarilyCollectArtifactAt"] = atSquare(&ArtifactManager::TemporarilyCollectArtifactAt);
    ops["CollectArtifactAt"] = atSquare(&ArtifactManager::CollectArtifactAt);
    ops["ExploreSpaceAt"] = atSquare(&ArtifactManager::ExploreSpaceAt);
    ops["LeaveSquare"] = atSquare(&ArtifactManager::LeaveSquare);
    // the artifact panel
    ops["SetupArtifacts"] = panel(&ArtifactObject::SetupArtifacts);
    ops["ClickContextButton"] = panel(&ArtifactObject::ClickContextButton);
    ops["UpdateHeight"] = panel(&ArtifactObject::UpdateHeight);
    // The id goes to the panel here, not to the manager, so neither withId nor panel() fits.
    ops["ForceArtifactActive"] = {1, 1, "id", [](GameController& g, const Args& a) -> Result {
                                      if (g.artifactPanel) g.artifactPanel->ForceArtifactActive(whole(a[0]));
                                      return std::nullopt;
                                  }};
    ops["SelectArtifact"] = {1, 1, "id", [](GameController& g, const Args& a) -> Result {
                                 platform::ui::Object* tile =
                                     g.artifactPanel ? g.artifactPanel->tileOf(whole(a[0])) : nullptr;
                                 // A missing panel and a missing tile end in the same error. The
                                 // message quotes the argument's own text, so a word that is no
                                 // number shows as it was given and not as the sentinel of
                                 // whole().
                                 if (!tile) return json{{"error", "no tile of artifact " + a[0].text}};
                                 g.artifactPanel->SelectArtifact(tile);
                                 return std::nullopt;
                             }};
    // the levels and the map
    ops["ShowPrestigeMap"] = action(&GameController::ShowPrestigeMap);
    ops["HidePrestigeMap"] = action(&GameController::HidePrestigeMap);
    ops["PromptPrestigeReturn"] = {2, 2, "x y", [](GameController& g, const Args& a) -> Result {
                                       g.PromptPrestigeReturn(whole(a[0]), whole(a[1]));
                                       return std::nullopt;
                                   }};
    ops["ConfirmPrestigeReturn"] = action(&GameController::ConfirmPrestigeReturn);
    ops["CancelPrestigeReturn"] = action(&GameController::CancelPrestigeReturn);
}

// Reads without changing anything, which is why it can take a const controller, unlike mapJson.
json artifactsJson(const GameController& g) {
    const ArtifactManager& a = g.artifacts();
    json mults = json::object();
    // Pairs each key with the value it has at this moment. A multiplier added to the manager stays
    // out of the JSON until it gets a row here.
    const std::pair<const char*, float> values[] = {
        {"clipperMult", a.clipperMult},
        {"megaClipperMult", a.megaClipperMult},
        {"factoryMult", a.factoryMult},
        {"marketingCostMult", a.marketingCostMult},
        {"harvesterDroneMult", a.harvesterDroneMult},
        {"wireDroneMult", a.wireDroneMult},
        {"wireMult", a.wireMult},
        {"solarFarmMult", a.solarFarmMult},
        {"monumentMult", a.monumentMult},
        {"probeSpeedMult", a.probeSpeedMult},
        {"probeExplorationMult", a.probeExplorationMult},
        {"processorMult", a.processorMult},
        {"qopsMult", a.qopsMult},
        {"yomiMult", a.yomiMult},
        {"swarmMult", a.swarmMult},
        {"momentumMult", a.momentumMult},
        {"probeReplicationMult", a.probeReplicationMult},
        {"probeHazardMult", a.probeHazardMult},
        {"probeFactoryMult", a.probeFactoryMult},
        {"probeHarvesterMult", a.probeHarvesterMult},
        {"probeWireMult", a.probeWireMult},
        {"probeCombatMult", a.probeCombatMult},
        {"threnodyHonorMult", a.threnodyHonorMult},
        {"stockMarketMult", a.stockMarketMult},
        {"processorsAdd", a.processorsAdd},
    };
    // Single precision, written as the double it widens to.
    for (const auto& [name, v] : values) mults[name] = double(v);
    // Nested braces whose items are all pairs starting with a string become JSON objects.
    // "temporary" is null, not left out, when nothing is collected for this game, so the key can
    // be relied on.
    return json{{"artifacts",
                 {{"owned", ids(a.playerOwnedArtifacts)},
                  {"active", ids(a.playerActiveArtifacts)},
                  {"inactive", ids(a.playerInactiveArtifacts)},
                  {"temporary", g.temporaryCollectedArtifact ? json(g.temporaryCollectedArtifact->artifactID)
                                                             : json(nullptr)},
                  {"atMax", a.AtMaxArtifacts()},
                  {"geometricProcessorArtifactEnabled", a.geometricProcessorArtifactEnabled},
                  {"multipliers", mults}}}};
}

json mapJson(GameController& g) {
    PrestigeGrid* grid = g.prestigeGrid();
    if (!grid) return json{{"error", "no map on this screen"}};
    // Must come before the loop: until Init has run there are no squares to list. Later calls find
    // `built` set and reuse the same squares.
    if (!grid->built) grid->Init(g.engine().prefs());
    json squares = json::array();
    // The artifact is written as -1 whenever hasArtifact is false, whatever id the square's data
    // still carries.
    for (const PrestigeGridSquare* sq : grid->gridSquares)
        squares.push_back({{"x", sq->xGrid},
                           {"y", sq->yGrid},
                           {"visited", sq->visited},
                           {"current", sq->currentSquare},
                           {"artifact", sq->data.hasArtifact ? sq->data.artifactID : -1}});
    const platform::ui::Vec2 at = grid->parent ? grid->parent->position : platform::ui::Vec2{};
    // "shown" needs the map object to exist as well as to be shown. The position comes out as an
    // array of two numbers, x then y, because its first item is not a string.
    return json{{"map",
                 {{"shown", g.prestigeMap && g.prestigeMap->shown()},
                  {"position", {at.x, at.y}},
                  {"squares", squares}}}};
}

// A null result has two meanings, told apart by `found`: true means the name is known but its
// object does not exist now, false means the name belongs to someone else. `found` is written
// unconditionally, so it must not be null.
platform::ui::Object* findPrestigeElement(GameController& g, std::string_view name, bool* found) {
    *found = true;
    int a = 0, b = 0;
    if (name == "artifactContextButton") return g.artifactPanel ? g.artifactPanel->contextButton : nullptr;
    if (name == "prestigeMap") return g.prestigeMap;
    if (name == "artifactDesc") return g.artifactPanel ? g.artifactPanel->artifactDesc : nullptr;
    // The two buttons have no pointer of their own here and are searched for by name, each beneath
    // its own root: the map for CloseMap, the panel's object for the other.
    if (name == "artifactMapButton" || name == "CloseMap") {
        platform::ui::Object* root = name == "CloseMap" ? g.prestigeMap
                                     : g.artifactPanel  ? &g.artifactPanel->object()
                                                        : nullptr;
        return root ? root->find(name) : nullptr;
    }
    if (numbersAfter(name, "artifactTile", &a, nullptr))
        return g.artifactPanel ? g.artifactPanel->tileOf(a) : nullptr;
    // Any two numbers make a known name, so "mapSquare50_0" leaves `found` true and gives null for
    // a square outside the map.
    if (numbersAfter(name, "mapSquare", &a, &b)) {
        PrestigeGrid* grid = g.prestigeGrid();
        PrestigeGridSquare* sq = grid ? grid->squareAt(a, b) : nullptr;
        return sq ? sq->returnButton : nullptr;
    }
    *found = false;
    return nullptr;
}
