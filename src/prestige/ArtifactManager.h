#pragma once
// [SECTION] index: the lists / multipliers / start of a game / activation / collecting
//
// The artifact manager outlives every game screen: one instance, rebuilt from the preference
// store at each game start. It keeps the owned, active and inactive artifacts, writes ownership
// and explored squares to the store, and recomputes the multipliers the mechanics read whenever
// the active list changes. Mechanics read an artifact only through this interface: a multiplier,
// IsArtifactActive or GetNumberOfArtifactsOfID.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "prestige/ArtifactCatalogue.h"

namespace platform {
class PrefStore;
}
class ProjectList;

class ArtifactManager {
  public:
    static ArtifactManager& Instance();

    // [SECTION] the lists
    // The catalogue; a test may put a small one of its own here.
    std::span<const PrestigeArtifactTemplate> artifacts{artifactCatalogue()};
    using List = std::vector<const PrestigeArtifactTemplate*>;
    List playerOwnedArtifacts;     // catalogue order, then the one collected for this game
    List playerActiveArtifacts;    // in order of activation
    List playerInactiveArtifacts;  // owned and not active
    bool prefsLoaded = false;      // the owned list has been read from the store
    // The store of the running game: ownership, explored squares and the active ids live there.
    platform::PrefStore* prefs = nullptr;

    bool IsArtifactActive(int id) const;
    bool AtMaxArtifacts() const { return playerActiveArtifacts.size() > 4; }
    const PrestigeArtifactTemplate* GetArtifactTemplateFromID(int id) const;
    int GetNumberOfArtifactsOfID(int id) const;
    bool OwnsAnyArtifact() const { return !playerOwnedArtifacts.empty(); }
    // The name of the artifact with this id, for the messages that name it; empty if there is none.
    std::string GetArtifactName(int id) const;
    // The id of the index-th active artifact (0-based, in order of activation), or -1.
    int GetActiveArtifactID(int index) const;

    // [SECTION] multipliers, single precision, recomputed from the active list
    float USUAL_COMMON_MULT = 0.2f;
    float USUAL_RARE_MULT = 0.5f;
    float PROBE_MULT = 5.0f;
    static constexpr std::string_view HUNDRED_CLIPPER_MESSAGE = "HERES SOME MONEY FOR 100 CLIPPERS";

    float clipperMult = 1.0f;
    float megaClipperMult = 1.0f;
    float factoryMult = 1.0f;
    float marketingCostMult = 1.0f;
    float harvesterDroneMult = 1.0f;
    float wireDroneMult = 1.0f;
    float wireMult = 1.0f;
    float solarFarmMult = 1.0f;
    float monumentMult = 1.0f;  // never changed by an artifact
    float probeSpeedMult = 0.0f;
    float probeExplorationMult = 0.0f;
    float processorMult = 1.0f;
    float qopsMult = 1.0f;
    float yomiMult = 1.0f;
    float swarmMult = 1.0f;
    float momentumMult = 1.0f;
    float probeReplicationMult = 0.0f;
    float probeHazardMult = 0.0f;
    float probeFactoryMult = 1.0f;
    float probeHarvesterMult = 1.0f;
    float probeWireMult = 1.0f;
    float probeCombatMult = 0.0f;
    float threnodyHonorMult = 1.0f;
    float stockMarketMult = 1.0f;  // never changed by an artifact
    float processorsAdd = 0.0f;
    bool geometricProcessorArtifactEnabled = false;  // artifact 42 is active

    void SetupArtifactMults();

    // [SECTION] start of a game
    // Clears the lists and reads them again from `store` (the new game's), with the multipliers.
    void OnReset(platform::PrefStore* store);
    void LoadArtifactsFromPrefs();
    void SetupActiveInactiveArtifacts();
    // Activates the ids of the five "activeArtifact" keys that are owned and inactive.
    void LoadActiveArtifacts();
    // Titles and texts of the drift projects 140 to 146 from an artifact (or the farewell).
    static void UpdateDriftProjects(const DriftSequence& texts, ProjectList& projectList);

    // [SECTION] activation, with the side effects of the id; an id not in the list it should be
    // in is left alone. Both write the five "activeArtifact" keys to the store's memory, so that
    // a change made after the last save reaches the file with the next write of the store.
    void ActivateArtifact(int id);
    void DeactivateArtifact(int id);

    // [SECTION] collecting. Squares are given as numbers and truncated to whole ones.
    // The artifacts of the square, for this game only: nothing is stored.
    void TemporarilyCollectArtifactAt(double x, double y);
    // Leaving a square: its artifacts are owned for good ("artifact_" + id := 1).
    void CollectArtifactAt(double x, double y);
    // "space_" + x + "_" + y := 1.
    void ExploreSpaceAt(double x, double y);
    // Both, as leaving a square through a level-changing project does. They touch only the
    // store's memory: the caller writes them in one transaction with the level change and the
    // deletion of the saved game (a commit after the last of them).
    void LeaveSquare(double x, double y);
    // Whether an artifact placed as `a` belongs to the square (x, y).
    static bool PlacedAt(const PrestigeArtifactTemplate& a, int x, int y);

  private:
    // Moves the artifact from one list to the end of the other, with what follows a change.
    void move(int id, List& from, List& to, bool activated);
    void applySideEffect(int id, bool activated);
    void writeActiveKeys();
};
