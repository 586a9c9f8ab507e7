#pragma once
// The artifact manager outlives every game screen. Until artifacts can be collected it answers
// the neutral values: every multiplier at its base, nothing active.
#include <string>
#include <string_view>
#include <vector>

class ArtifactManager {
  public:
    static ArtifactManager& Instance();

    bool IsArtifactActive(int id) const;
    int GetNumberOfArtifactsOfID(int id) const;
    // The name of the artifact with this id; empty while no catalogue is loaded.
    std::string GetArtifactName(int /*id*/) const { return {}; }
    // The id of the index-th active artifact (0-based, in order of activation), or -1.
    int GetActiveArtifactID(int index) const;

    // Ids of the owned and the active artifacts (in order of activation). Empty until artifacts can
    // be collected; the effects that test them are reached in tests by filling them.
    std::vector<int> playerOwnedArtifactIDs;
    std::vector<int> playerActiveArtifactIDs;

    static constexpr std::string_view HUNDRED_CLIPPER_MESSAGE = "HERES SOME MONEY FOR 100 CLIPPERS";
    bool geometricProcessorArtifactEnabled = false;
    // Whether the player owns at least one artifact.
    bool OwnsAnyArtifact() const { return !playerOwnedArtifactIDs.empty(); }

    // Multipliers read by the mechanics, single precision, at their bases.
    float clipperMult = 1.0f;
    float megaClipperMult = 1.0f;
    float factoryMult = 1.0f;
    float marketingCostMult = 1.0f;
    float harvesterDroneMult = 1.0f;
    float wireDroneMult = 1.0f;
    float wireMult = 1.0f;
    float solarFarmMult = 1.0f;
    float monumentMult = 1.0f;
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
    float stockMarketMult = 1.0f;
    float processorsAdd = 0.0f;
};
