#pragma once
// Artifacts for a test's game: owned for this game only, as the square they lie on would give
// them, and activated through the manager as the panel does it.
#include <initializer_list>

#include "prestige/ArtifactManager.h"

inline void giveArtifacts(std::initializer_list<int> ids, bool activate = true) {
    ArtifactManager& a = ArtifactManager::Instance();
    for (int id : ids) {
        const PrestigeArtifactTemplate* t = a.GetArtifactTemplateFromID(id);
        if (!t) continue;
        a.playerOwnedArtifacts.push_back(t);
        a.playerInactiveArtifacts.push_back(t);
        if (activate) a.ActivateArtifact(id);
    }
}
