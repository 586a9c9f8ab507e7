// Offering projects when their triggers hold, showing whether they are affordable and buying
// them; their boxes are the view's (view/ProjectBox.cpp).
#include "core/GameController.h"
#include "platform/Log.h"
#include "projects/ProjectList.h"

namespace {

// Inlined into the fast step's pass over the catalogue.
inline bool holds(const Project& p, const GameController& g, const ProjectList& list) {
    if (!p.hasTrigger()) return false;
    if (p.after && p.after->flag != 1) return false;
    if (p.field && !(p.exactly ? g.*p.field == p.value : g.*p.field >= p.value)) return false;
    return !p.trigger || p.trigger(g, list);
}

inline bool met(const Price& price, const GameController& g) {
#define ORVANDEL_PART_MET(part, has, pays) \
    if (price.part != 0 && !(g.has >= price.part)) return false;
    ORVANDEL_PRICE_PARTS(ORVANDEL_PART_MET)
#undef ORVANDEL_PART_MET
    return true;
}

// Inlined into the fast step's pass over the shown projects.
inline bool canPay(const Project& p, const GameController& g, const ProjectList& list) {
    if (p.price.check) return p.price.check(g, list);
    if (p.price.live) return met(p.price.live(g), g);
    return met(p.price, g);
}

void pay(const Price& price, GameController& g) {
#define ORVANDEL_PAY_PART(part, has, pays) \
    if (price.part != 0) g.pays -= price.part;
    ORVANDEL_PRICE_PARTS(ORVANDEL_PAY_PART)
#undef ORVANDEL_PAY_PART
}

}  // namespace

bool Project::triggerHolds(const GameController& g, const ProjectList& list) const {
    return holds(*this, g, list);
}

bool Project::affordable(const GameController& g, const ProjectList& list) const {
    return canPay(*this, g, list);
}

void Project::buy(GameController& g, ProjectList& list) {
    if (setsFlag) flag = 1;
    pay(priceNow(g), g);
    if (effect) effect(g, list, *this);
    list.usesChanged();  // an effect may offer its project again
}

void Project::PressMe() {
    GameController* g = GameController::game();
    if (!g || !g->projectList) return;
    // Two taps in one frame would otherwise both spend what only one of them can pay for.
    if (!affordable(*g, *g->projectList)) return;
    buy(*g, *g->projectList);
    g->DestroyProjectBox(id);
}

void GameController::manageProjects() {
    if (!projectList) return;
    ProjectList& list = *projectList;
    for (Project* p : list.offerable()) {
        if (p->uses > 0 && holds(*p, *this, list)) {
            if (--p->uses == 0) list.usesChanged();
            activeProjects.push_back(p);
            displayProjects(*p);
        }
    }
    for (auto it = activeProjects.rbegin(); it != activeProjects.rend(); ++it) {
        Project& p = **it;
        if (!p.element) continue;
        const bool affordable = canPay(p, *this, list);
        if (affordable != p.element->button.usable) setProjectBoxUsable(p, affordable);
    }
}

int GameController::GetIndexOfActiveProject(const std::string& id) const {
    for (size_t i = 0; i < activeProjects.size(); ++i)
        if (activeProjects[i]->id == id) return int(i);
    return -1;
}

bool GameController::ActiveProjectsContains(const Project& p) const {
    return GetIndexOfActiveProject(p.id) >= 0;
}

Project* GameController::GetActiveProject(Project* p) const {
    for (Project* active : activeProjects)
        if (active == p) return p;
    return nullptr;
}
