// Games in a row: the artifacts a player sets going at the start of each game, and the world it
// moves on to when the drifters' offer of exile is accepted.
#include <array>

#include "Player.h"
#include "core/GameController.h"
#include "prestige/ArtifactManager.h"
#include "prestige/ArtifactPanel.h"
#include "projects/Project.h"

using platform::ui::Object;

namespace {

// The four worlds after "Accept", in the order their boxes come, and the square each leads to.
struct World {
    std::string_view project;
    int dx, dy;
};
constexpr std::array<World, 4> kWorlds = {{{"200", 1, 0}, {"201", 0, 1}, {"221", 0, -1}, {"222", -1, 0}}};

bool holdsArtifactToFind(const ArtifactManager& a, int x, int y) {
    for (const PrestigeArtifactTemplate& t : a.artifacts)
        if (ArtifactManager::PlacedAt(t, x, y) && a.GetNumberOfArtifactsOfID(t.artifactID) == 0) return true;
    return false;
}

bool offered(const GameController& g, std::string_view project) {
    for (const Project* p : g.activeProjects)
        if (std::string_view(p->id).substr(std::string_view("projectButton").size()) == project) return true;
    return false;
}

}  // namespace

// The first world offered whose square still holds an artifact the player does not own, as the
// map shows them; if none does, the first world offered.
std::string_view Player::worldChosen(const GameController& g) {
    const ArtifactManager& a = g.artifacts();
    std::string_view first;
    for (const World& w : kWorlds) {
        if (!offered(g, w.project)) continue;
        if (holdsArtifactToFind(a, int(g.prestigeU) + w.dx, int(g.prestigeS) + w.dy)) return w.project;
        if (first.empty()) first = w.project;
    }
    return first;
}

// Every owned artifact is set going while there is room for it, in the order the panel shows
// the inactive ones (the compression section, then the alien one): a tap on its tile, then one
// on the context button.
bool Player::activateArtifacts(GameController& g, Hands& hands) {
    if (!playsGames || !g.artifactPanel || g.artifacts().AtMaxArtifacts()) return false;
    ArtifactObject& panel = *g.artifactPanel;
    Object* next = nullptr;
    for (Object* section : {panel.inactiveCompressionArtifactParent, panel.inactiveAlienArtifactParent})
        if (!next && section && !section->children().empty()) next = section->children().front();
    if (!next) return false;
    return hands.tap(panel.selectedArtifactObject == next ? panel.contextButton : next);
}
