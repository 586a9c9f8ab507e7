/*
 * Matches the placements against one square, records each match in `owned` and in the store, and
 * marks the square explored even when nothing lies on it.
 */
#include "prestige/LeaveSquare.h"

#include <string>

bool placedOn(const ArtifactPlacement& a, int x, int y) {
    if (a.x == -1 && a.y == -1) return (x == 1 && y == 0) || (x == 0 && y == 1);
    return a.x == x && a.y == y;
}

void CollectAndExploreSquare(platform::PrefStore& prefs, std::span<const ArtifactPlacement> placements,
                             std::vector<int>& owned, double x, double y) {
    // Truncated once, so matching and the key agree: 3.9 counts as 3.
    const int sx = int(x), sy = int(y);
    for (const ArtifactPlacement& a : placements) {
        if (!placedOn(a, sx, sy)) continue;
        owned.push_back(a.artifactID);
        prefs.setInt("artifact_" + std::to_string(a.artifactID), 1);
    }
    prefs.setInt("space_" + std::to_string(sx) + "_" + std::to_string(sy), 1);
}
