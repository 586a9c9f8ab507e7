#include "prestige/ArtifactManager.h"

#include <algorithm>

ArtifactManager& ArtifactManager::Instance() {
    static ArtifactManager instance;
    return instance;
}

bool ArtifactManager::IsArtifactActive(int id) const {
    return std::find(playerActiveArtifactIDs.begin(), playerActiveArtifactIDs.end(), id) !=
           playerActiveArtifactIDs.end();
}

int ArtifactManager::GetNumberOfArtifactsOfID(int id) const {
    return std::find(playerOwnedArtifactIDs.begin(), playerOwnedArtifactIDs.end(), id) !=
                   playerOwnedArtifactIDs.end()
               ? 1
               : 0;
}

int ArtifactManager::GetActiveArtifactID(int index) const {
    return index >= 0 && index < int(playerActiveArtifactIDs.size()) ? playerActiveArtifactIDs[size_t(index)]
                                                                     : -1;
}
