/*
 * Keeps the artifacts a player owns, split into active and inactive, and turns the active ones
 * into multipliers for the game. OnReset fills the lists from the store with everything inactive,
 * and LoadActiveArtifacts replays up to five saved activations. Activating and deactivating share
 * one path: move the entry, rebuild the multipliers, apply the id's own effect, save the active
 * ids. The lists hold pointers into artifacts, so its elements must stay in place while the lists
 * are in use. An artifact collected on a square survives the next OnReset only if its key was
 * written.
 */
#include "prestige/ArtifactManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "prestige/ArtifactPanel.h"
#include "projects/ProjectList.h"

namespace {

// What an active artifact adds to a multiplier: the usual common or rare bonus, the probe
// bonus, or a fixed amount.
enum class Bonus { Common, Rare, Probe, Fixed };
// Ties an artifact id to one float member of the manager through a pointer to member. Rows may
// share a target: ids 0 and 1 both add to clipperMult.
struct MultiplierRow {
    int id;
    float ArtifactManager::*mult;
    Bonus bonus;
    float amount = 0;  // for Fixed
};

using M = ArtifactManager;
// An id without a row, such as 40 or 49, leaves the multipliers alone and acts through
// applySideEffect instead.
constexpr MultiplierRow kMultipliers[] = {
    {0, &M::clipperMult, Bonus::Common},
    {1, &M::clipperMult, Bonus::Rare},
    {2, &M::marketingCostMult, Bonus::Fixed, 1},
    {3, &M::megaClipperMult, Bonus::Common},
    {4, &M::megaClipperMult, Bonus::Rare},
    {5, &M::factoryMult, Bonus::Common},
    {6, &M::factoryMult, Bonus::Fixed, 50},
    {8, &M::harvesterDroneMult, Bonus::Common},
    {9, &M::harvesterDroneMult, Bonus::Rare},
    {10, &M::wireDroneMult, Bonus::Common},
    {11, &M::wireDroneMult, Bonus::Rare},
    {12, &M::wireMult, Bonus::Common},
    {13, &M::wireMult, Bonus::Rare},
    {14, &M::solarFarmMult, Bonus::Common},
    {15, &M::solarFarmMult, Bonus::Rare},
    {19, &M::probeSpeedMult, Bonus::Fixed, 3},
    {20, &M::probeExplorationMult, Bonus::Fixed, 3},
    {21, &M::processorMult, Bonus::Common},
    {22, &M::processorMult, Bonus::Rare},
    {25, &M::qopsMult, Bonus::Common},
    {26, &M::qopsMult, Bonus::Rare},
    {27, &M::yomiMult, Bonus::Common},
    {28, &M::yomiMult, Bonus::Rare},
    {29, &M::swarmMult, Bonus::Common},
    {30, &M::swarmMult, Bonus::Rare},
    {31, &M::momentumMult, Bonus::Common},
    {32, &M::momentumMult, Bonus::Rare},
    {33, &M::probeReplicationMult, Bonus::Fixed, 3},
    {34, &M::probeHazardMult, Bonus::Fixed, 3},
    {35, &M::probeFactoryMult, Bonus::Probe},
    {36, &M::probeHarvesterMult, Bonus::Probe},
    {37, &M::probeWireMult, Bonus::Probe},
    {38, &M::probeCombatMult, Bonus::Fixed, 3},
    {39, &M::threnodyHonorMult, Bonus::Rare},
    {41, &M::processorsAdd, Bonus::Fixed, 10},
};

// The ids whose activation does something besides the multipliers.
constexpr int kMarketingArtifact = 2;
constexpr int kFactoryProcessorsArtifact = 40;
constexpr int kProcessorsArtifact = 41;
constexpr int kGeometricArtifact = 42;
constexpr int kTenfoldClipsArtifact = 49;
constexpr int kCreativityArtifact = 50;

// A whole number as the store's keys write it (3, not 3.0).
std::string squareKey(int x, int y) {
    return "space_" + std::to_string(x) + "_" + std::to_string(y);
}

// A square given as numbers, truncated to whole ones; out of range values name no square.
int whole(double v) {
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined in C++. The cast cuts toward zero, so 1.9 becomes 1 and -0.5 becomes 0.
    return std::isfinite(v) && std::fabs(v) < 1e9 ? int(v) : -1000000000;
}

// Accepts a null element, so callers pass the game's elements unchecked.
void plainText(platform::ui::Object* e, double v) {
    if (e) e->text.setNumber(format::appendPlain, v, 0);
}

}  // namespace

// Made on the first call and kept until the program ends, so its lists carry over between games
// until OnReset clears them.
ArtifactManager& ArtifactManager::Instance() {
    static ArtifactManager instance;
    return instance;
}

// ---- the lists -----------------------------------------------------------------------------------

bool ArtifactManager::IsArtifactActive(int id) const {
    for (const PrestigeArtifactTemplate* a : playerActiveArtifacts)
        if (a->artifactID == id) return true;
    return false;
}

// The result points into artifacts and is null for an unknown id.
const PrestigeArtifactTemplate* ArtifactManager::GetArtifactTemplateFromID(int id) const {
    for (const PrestigeArtifactTemplate& a : artifacts)
        if (a.artifactID == id) return &a;
    return nullptr;
}

// An owned flag in the form of a count: 0 or 1, whatever the list holds.
int ArtifactManager::GetNumberOfArtifactsOfID(int id) const {
    for (const PrestigeArtifactTemplate* a : playerOwnedArtifacts)
        if (a->artifactID == id) return 1;
    return 0;
}

std::string ArtifactManager::GetArtifactName(int id) const {
    const PrestigeArtifactTemplate* a = GetArtifactTemplateFromID(id);
    return a ? a->artifactName : std::string();
}

// Gives -1 past the end of the list, which writeActiveKeys stores as an empty slot.
int ArtifactManager::GetActiveArtifactID(int index) const {
    return index >= 0 && index < int(playerActiveArtifacts.size())
               ? playerActiveArtifacts[size_t(index)]->artifactID
               : -1;
}

// ---- multipliers ---------------------------------------------------------------------------------

void ArtifactManager::SetupArtifactMults() {
    // Every multiplier from its base, in single precision, adding once per active entry.
    for (float M::*base1 :
         {&M::clipperMult, &M::megaClipperMult, &M::factoryMult, &M::marketingCostMult,
          &M::harvesterDroneMult, &M::wireDroneMult, &M::wireMult, &M::solarFarmMult, &M::processorMult,
          &M::qopsMult, &M::yomiMult, &M::swarmMult, &M::momentumMult, &M::probeFactoryMult,
          &M::probeHarvesterMult, &M::probeWireMult, &M::threnodyHonorMult})
        this->*base1 = 1.0f;
    // These start from 0 because they are added to a level or count, not multiplied: a probeSpeed
    // of 4 with id 19 active is displayed as 4 + 3 = 7.
    for (float M::*base0 : {&M::probeSpeedMult, &M::probeExplorationMult, &M::probeReplicationMult,
                            &M::probeHazardMult, &M::probeCombatMult, &M::processorsAdd})
        this->*base0 = 0.0f;
    // Bonuses on one multiplier are summed, not compounded: id 6 alone makes factoryMult 1 + 50 =
    // 51, and id 5 would add USUAL_COMMON_MULT to that. Since everything restarts from its base,
    // deactivating needs no subtraction.
    for (const PrestigeArtifactTemplate* a : playerActiveArtifacts)
        for (const MultiplierRow& row : kMultipliers) {
            if (row.id != a->artifactID) continue;
            const float add = row.bonus == Bonus::Common  ? USUAL_COMMON_MULT
                              : row.bonus == Bonus::Rare  ? USUAL_RARE_MULT
                              : row.bonus == Bonus::Probe ? PROBE_MULT
                                                          : row.amount;
            this->*row.mult += add;
        }
    geometricProcessorArtifactEnabled = IsArtifactActive(kGeometricArtifact);
}

// ---- start of a game -----------------------------------------------------------------------------

void ArtifactManager::OnReset(platform::PrefStore* store) {
    // The store is kept by pointer for later writes, so it must outlive its use here. With null,
    // nothing is loaded or saved.
    prefs = store;
    // Reopens the guard in LoadArtifactsFromPrefs, which would otherwise skip the load and leave
    // the cleared lists empty.
    prefsLoaded = false;
    playerOwnedArtifacts = {};
    playerActiveArtifacts = {};
    playerInactiveArtifacts = {};
    LoadArtifactsFromPrefs();
    SetupArtifactMults();
    SetupActiveInactiveArtifacts();
}

// Appends to the owned list, so the flag is what prevents duplicates on a second call. A key's
// presence alone means owned; its value is not read.
void ArtifactManager::LoadArtifactsFromPrefs() {
    if (prefsLoaded) return;
    if (prefs)
        for (const PrestigeArtifactTemplate& a : artifacts)
            if (prefs->hasKey("artifact_" + std::to_string(a.artifactID))) playerOwnedArtifacts.push_back(&a);
    prefsLoaded = true;
}

void ArtifactManager::SetupActiveInactiveArtifacts() {
    playerInactiveArtifacts = playerOwnedArtifacts;
    playerActiveArtifacts = {};
}

void ArtifactManager::LoadActiveArtifacts() {
    // An empty inactive list would let no saved id match below, so the split is made again from
    // the owned list, which also empties the active list.
    if (playerInactiveArtifacts.empty()) SetupActiveInactiveArtifacts();
    // All five are read first: each activation writes the keys anew.
    int saved[5];
    // With 3 and 5 saved, activating 3 writes 3, -1, -1, -1, -1, and a later read of the second
    // slot would no longer find 5.
    for (int i = 1; i <= 5; ++i)
        saved[i - 1] = prefs ? prefs->getInt("activeArtifact" + std::to_string(i), -1) : -1;
    GameController* g = GameController::game();
    for (int id : saved) {
        if (id == -1) continue;
        const bool inactive =
            std::any_of(playerInactiveArtifacts.begin(), playerInactiveArtifacts.end(),
                        [id](const PrestigeArtifactTemplate* a) { return a->artifactID == id; });
        if (!inactive) continue;  // not owned (any more), or named twice
        // Runs the full activation, including the id's side effect and the rewriting of the keys.
        ActivateArtifact(id);
        if (g && g->artifactPanel) g->artifactPanel->ForceArtifactActive(id);
    }
}

void ArtifactManager::UpdateDriftProjects(const DriftSequence& texts, ProjectList& projectList) {
    for (int n = 140; n <= 146; ++n) {
        Project* p = projectList.FindProjectById("projectButton" + std::to_string(n));
        // A missing project is logged and skipped, so the remaining ones still get their texts.
        if (!p) {
            platform::logError("No drift project " + std::to_string(n) + " to take an artifact's text");
            continue;
        }
        const DriftText& t = texts[size_t(n - 140)];
        p->title = t.title + " ";
        p->description = t.body;
    }
}

// ---- activation ----------------------------------------------------------------------------------

void ArtifactManager::ActivateArtifact(int id) {
    move(id, playerInactiveArtifacts, playerActiveArtifacts, true);
}

void ArtifactManager::DeactivateArtifact(int id) {
    move(id, playerActiveArtifacts, playerInactiveArtifacts, false);
}

void ArtifactManager::move(int id, List& from, List& to, bool activated) {
    auto it = std::find_if(from.begin(), from.end(),
                           [id](const PrestigeArtifactTemplate* a) { return a->artifactID == id; });
    // An id that is not in the source list changes nothing, so activating an active artifact again
    // does not repeat its side effect.
    if (it == from.end()) return;
    // The pointer is copied before the erase, which invalidates the iterator.
    to.push_back(*it);
    from.erase(it);
    // Must come before the side effect, which displays sums and recalculates from the new
    // multiplier values.
    SetupArtifactMults();
    applySideEffect(id, activated);
    writeActiveKeys();
    if (GameController* g = GameController::game(); g && g->artifactPanel) g->artifactPanel->UpdateHeight();
}

void ArtifactManager::writeActiveKeys() {
    if (!prefs) return;
    // Slots follow the order of activation and are written without gaps: with 12 and 3 active the
    // keys hold 12, 3, -1, -1, -1. Writing the unused slots clears ids left from before.
    for (int i = 1; i <= 5; ++i)
        prefs->setInt("activeArtifact" + std::to_string(i), GetActiveArtifactID(i - 1));
}

void ArtifactManager::applySideEffect(int id, bool activated) {
    GameController* g = GameController::game();
    // Without a running game only the display and game effects are skipped; the lists, multipliers
    // and keys are still updated by move.
    if (!g) return;
    switch (id) {
        case kMarketingArtifact:
            if (g->adCostElement)
                g->adCostElement->text.setNumber(format::appendWithCommas, g->GetMarketingCost(), 2);
            break;
        case 19:
            if (g->probeSpeedDisplayElement)
                g->probeSpeedDisplayElement->text.set(format::plainFloat(g->probeSpeed + probeSpeedMult));
            break;
        case 20:
            plainText(g->probeExplorationElement, g->probeNav + double(probeExplorationMult));
            break;
        case 33:
            plainText(g->probeRepDisplayElement, g->probeRep + double(probeReplicationMult));
            break;
        case 34:
            plainText(g->probeHazDisplayElement, g->probeHaz + double(probeHazardMult));
            break;
        case 38:
            plainText(g->probeCombatDisplayElement, g->probeCombat + double(probeCombatMult));
            break;
        case kFactoryProcessorsArtifact:
            // Every factory counts as a processor, but only while the Earth is being converted.
            if (!activated) {
                // The factory share is set to zero before the count is shown, so only the
                // processors and processorsAdd remain.
                g->processorsArtifactAdd2 = 0;
                plainText(g->processorsElement, g->processors + double(processorsAdd));
            } else if (g->spaceFlag == 0) {
                // Takes the factory level as it is at this moment. With 5 processors, id 41 active
                // and a level of 20, the display reads 5 + 10 + 20 = 35.
                g->processorsArtifactAdd2 = g->factoryLevel;
                plainText(g->processorsElement, g->processors + double(processorsAdd) + g->factoryLevel);
            }
            // Comes after processorsArtifactAdd2 has its new value.
            g->recalcCreativity2();
            break;
        case kProcessorsArtifact:
            // Includes the share left by id 40, so the two artifacts can be switched in either
            // order and the shown total still counts both.
            plainText(g->processorsElement,
                      g->processors + double(processorsAdd) + g->processorsArtifactAdd2);
            g->recalcCreativity2();
            break;
        case kGeometricArtifact:
            // move has already refreshed geometricProcessorArtifactEnabled through
            // SetupArtifactMults at this point.
            g->recalcCreativity2();
            break;
        case kTenfoldClipsArtifact:
            // A single action at activation; deactivating makes no matching call.
            if (activated) g->doubleDaradevodu();
            break;
        case kCreativityArtifact:
            if (activated) g->doubleCreativity();
            break;
        default:
            break;
    }
}

// ---- collecting ----------------------------------------------------------------------------------

bool ArtifactManager::PlacedAt(const PrestigeArtifactTemplate& a, int x, int y) {
    // An exact match comes first. A placement of (-1, -1) then also matches (1, 0) and (0, 1), so
    // one artifact can be found on either square.
    if (a.squarePlacement.x == x && a.squarePlacement.y == y) return true;
    return a.squarePlacement.x == -1 && a.squarePlacement.y == -1 &&
           ((x == 1 && y == 0) || (x == 0 && y == 1));
}

void ArtifactManager::TemporarilyCollectArtifactAt(double x, double y) {
    // The stored artifacts must be in the owned list before the test below, or one already
    // collected would be added a second time.
    LoadArtifactsFromPrefs();
    GameController* g = GameController::game();
    for (const PrestigeArtifactTemplate& a : artifacts) {
        if (GetNumberOfArtifactsOfID(a.artifactID) != 0 || !PlacedAt(a, whole(x), whole(y))) continue;
        // No key is written, so the artifact lasts until the next OnReset unless CollectArtifactAt
        // stores it. It joins the inactive list too, which makes it available to ActivateArtifact
        // at once.
        playerOwnedArtifacts.push_back(&a);
        playerInactiveArtifacts.push_back(&a);
        if (g) g->temporaryCollectedArtifact = &a;
    }
}

// Makes the find lasting by writing its key, also for an artifact that was only collected
// temporarily. The inactive list is not touched here.
void ArtifactManager::CollectArtifactAt(double x, double y) {
    for (const PrestigeArtifactTemplate& a : artifacts) {
        if (!PlacedAt(a, whole(x), whole(y))) continue;
        // Matched again when owned already: the key is simply written again.
        if (GetNumberOfArtifactsOfID(a.artifactID) == 0) playerOwnedArtifacts.push_back(&a);
        if (prefs) prefs->setInt("artifact_" + std::to_string(a.artifactID), 1);
    }
}

// Marks the square in the store only; nothing in memory changes.
void ArtifactManager::ExploreSpaceAt(double x, double y) {
    if (prefs) prefs->setInt(squareKey(whole(x), whole(y)), 1);
}

// Stores both results of a finished square: its artifacts, if it holds some, and the square itself
// as explored.
void ArtifactManager::LeaveSquare(double x, double y) {
    CollectArtifactAt(x, y);
    ExploreSpaceAt(x, y);
}
