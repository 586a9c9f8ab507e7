#pragma once
// The artifacts that lie about the map of universes: who they are, what they are called, what
// they say of themselves, where each one waits, and what the drifters tell a player who plays a
// game on its square. One table (ArtifactCatalogue.cpp); the effects are bound to the ids by the
// artifact manager.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Which inactive section of the artifact panel holds an artifact.
enum class ArtifactType : int32_t { Compression = 0, Alien = 1 };
enum class ArtifactRarity : int32_t { Common = 0, Rare = 1, Legendary = 2 };

// A title and a one-line text of one of the seven drift projects (140 to 146).
struct DriftText {
    std::string title;  // without the trailing space every shown project title has
    std::string body;
};
using DriftSequence = std::array<DriftText, 7>;

class PrestigeArtifactTemplate {
  public:
    int32_t artifactID = -1;
    std::string artifactName;
    std::string artifactDesc;  // "&2" and "&3" stand for the rare and the probe bonus as percentages
    std::string sprite;        // the name of its picture, made by our own code (ArtifactPicture.h)
    ArtifactType type = ArtifactType::Compression;
    ArtifactRarity rarity = ArtifactRarity::Common;
    // The map square that holds it, universe x and simulation y; (-1, -1): both squares next to
    // the start, (1, 0) and (0, 1).
    struct Square {
        int32_t x = -1, y = -1;
        bool operator==(const Square&) const = default;
    } squarePlacement;
    // driftProjects[n - 140]: the title and text of project n in a game played on its square.
    DriftSequence driftProjects;
};

// Every artifact, by id from 0 up, in the order the manager lists owned artifacts.
const std::vector<PrestigeArtifactTemplate>& artifactCatalogue();

// What the drifters say instead to a player who has found them all and plays on a square that
// holds nothing more.
const DriftSequence& farewellSequence();

// The sprite name of an artifact's picture: "artifact:" followed by its id.
std::string artifactSpriteName(int32_t id);
// The id a sprite name stands for, or -1 when it names no artifact's picture.
int32_t artifactIdOfSprite(const std::string& sprite);
