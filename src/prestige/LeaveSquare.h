#pragma once
// Leaving a square of the map through a level-changing project: the artifacts placed on it become
// the player's for good ("artifact_" + id) and the square is marked explored ("space_" + x + "_" +
// y). Only the store's memory is written: the caller writes it in one transaction with the new
// level and the deleted save, so the file never holds half of a move.
#include <span>
#include <vector>

#include "platform/PrefStore.h"

// Where an artifact lies on the map; (-1, -1) lies on both squares next to the start.
struct ArtifactPlacement {
    int artifactID = -1;
    int x = 0, y = 0;
};

bool placedOn(const ArtifactPlacement& a, int x, int y);

// The square is given as numbers and truncated to whole ones. Artifacts already owned are matched
// again and their keys written again; each one matched is appended to `owned`.
void CollectAndExploreSquare(platform::PrefStore& prefs, std::span<const ArtifactPlacement> placements,
                             std::vector<int>& owned, double x, double y);
