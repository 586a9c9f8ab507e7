#include "prestige/ArtifactManager.h"

ArtifactManager& ArtifactManager::Instance() {
    static ArtifactManager instance;
    return instance;
}
