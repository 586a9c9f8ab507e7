/*
 * Builds the catalogue of projects from the phase tables and answers lookups in it. InitializeData
 * makes one Project per catalogue number, fills it from its table row, then links projects to each
 * other, to the numbered pointers and to the strategy pool's callbacks, and last writes the texts
 * that depend on the game. The stored pointers point into the projects vector, so they are taken
 * only once it is complete.
 */
#include "projects/ProjectList.h"

#include <map>

#include "core/GameController.h"
#include "platform/Log.h"
#include "strategy/Strats.h"

namespace {

const std::map<std::string_view, const ProjectRow*>& rowsByNumber() {
    // Built on the first call and kept; the map points into the tables, and a number found in two
    // of them would give the later table's row.
    static const auto rows = [] {
        std::map<std::string_view, const ProjectRow*> m;
        for (const auto* table :
             {&businessProjectRows(), &earthProjectRows(), &spaceProjectRows(), &endingProjectRows()})
            for (const ProjectRow& row : *table) m[row.number] = &row;
        return m;
    }();
    return rows;
}

}  // namespace

const ProjectRow* findProjectRow(std::string_view number) {
    const auto& rows = rowsByNumber();
    auto it = rows.find(number);
    return it == rows.end() ? nullptr : it->second;
}

void ProjectList::InitializeData() {
    GameController* g = GameController::game();
    projects.clear();
    offerable_.clear();
    usesChanged();
    // These are pointers into the vector just cleared, so they have to go with it.
    if (g) g->activeProjects.clear();
    static const char* const numbers[] = {
#define ORVANDEL_PROJECT_NUMBER_TEXT(n) #n,
        ORVANDEL_PROJECT_NUMBERS(ORVANDEL_PROJECT_NUMBER_TEXT)
#undef ORVANDEL_PROJECT_NUMBER_TEXT
    };
    projects.reserve(std::size(numbers));
    for (const char* number : numbers) {
        Project p;
        p.id = std::string("projectButton") + number;
        if (const ProjectRow* found = findProjectRow(number)) {
            const ProjectRow& row = *found;
            p.title = std::string(row.title) + " ";
            p.priceTag = row.priceTag;
            p.description = row.description;
            p.field = row.trigger.field;
            p.value = row.trigger.value;
            p.exactly = row.trigger.exactly;
            p.trigger = row.trigger.test;
            p.price = row.price;
            p.effect = row.effect;
            p.setsFlag = row.bought == Bought::SetsFlag;
        }  // else: not offered in this game yet; a project without a trigger is never shown
        // Pushed even when no row was found, so that positions keep matching the number list by
        // which the references below are linked.
        projects.push_back(std::move(p));
    }
    // Triggers that name a project point at it, now that every project has its place.
    for (const char* number : numbers) {
        const ProjectRow* row = findProjectRow(number);
        if (!row || !row->trigger.after) continue;
        Project* self = FindProjectById(std::string("projectButton") + number);
        // Project 120, for instance, waits on 131, which stands later in the catalogue, so the
        // first pass could not have linked it.
        self->after = FindProjectById(std::string("projectButton") + row->trigger.after);
    }
    usesChanged();
    size_t i = 0;
#define ORVANDEL_LINK_PROJECT_REF(n) project##n = &projects[i++];
    ORVANDEL_PROJECT_NUMBERS(ORVANDEL_LINK_PROJECT_REF)
#undef ORVANDEL_LINK_PROJECT_REF

    if (g && g->s) {
        // The strategy pool finds a strategy's project by its name in the title.
        ProjectList* self = this;
        // The first title containing the strategy's name decides, by whether that project's flag
        // is 1; a name found in no title counts as not bought.
        g->s->stratProjectBought = [self](const Strat& strat) {
            for (const Project& p : self->projects)
                if (p.title.find(strat.name) != std::string::npos) return p.flag == 1;
            return false;
        };
        g->s->podiumBonusesBought = [self] { return self->project128 && self->project128->flag == 1; };
    }
    if (g) {
        project40b->priceTag = giftTag(*g);
        project51->priceTag = chipTag(*g);
        project133->priceTag = threnodyTag(*g);
        project133->title = "Threnody for the Heroes of " + g->threnodyTitle + " ";
    }
}

// Runs on the next request after usesChanged, not inside it, so manageProjects can mark the list
// stale while still walking it.
void ProjectList::listOfferable() {
    offerable_.clear();
    for (Project& p : projects)
        if (p.hasTrigger() && p.uses > 0) offerable_.push_back(&p);
    offerableStale_ = false;
}

void ProjectList::displayMessage(const std::string& s) {
    if (GameController* g = GameController::game()) g->displayMessage(s);
}

Project* ProjectList::FindProjectById(std::string_view id) {
    for (Project& p : projects)
        if (p.id == id) return &p;
    platform::logError("PROJECT NOT FOUND: " + std::string(id));
    return nullptr;
}
