// Offering projects when their triggers hold, showing whether they are affordable, buying them
// and taking their boxes away.
#include "core/GameController.h"
#include "platform/Log.h"
#include "projects/ProjectList.h"
#include "view/Blink.h"
#include "view/ObjectController.h"

void Project::PressMe() {
    GameController* g = GameController::game();
    if (!g || !g->projectList) return;
    // Two taps in one frame would otherwise both spend what only one of them can pay for.
    if (cost && !cost(*g, *g->projectList)) return;
    if (effect) effect(*g, *g->projectList, *this);
    g->DestroyProjectBox(id);
}

void GameController::manageProjects() {
    if (!projectList) return;
    ProjectList& list = *projectList;
    for (Project& p : list.projects) {
        // A trigger only reads the game, so a project that cannot be offered again is skipped first.
        if (p.uses > 0 && p.trigger && p.trigger(*this, list)) {
            p.uses -= 1;
            activeProjects.push_back(&p);
            displayProjects(p);
        }
    }
    for (auto it = activeProjects.rbegin(); it != activeProjects.rend(); ++it) {
        Project& p = **it;
        if (!p.element) continue;
        Blink* blink = projectBlinks_.count(p.element) ? projectBlinks_[p.element] : nullptr;
        const bool affordable = p.cost && p.cost(*this, list);
        if (affordable == p.element->button.usable) continue;  // nothing to change
        if (blink) {
            affordable ? blink->EnableButton() : blink->DisableButton();
        } else {
            p.element->button.usable = affordable;
            p.element->button.outline = affordable;
        }
    }
}
