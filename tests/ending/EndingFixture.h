#pragma once
// A game at the end of its universe: the screen of a played space phase, all matter made into
// clips, a preference store in a scratch directory; with ways to take the story's projects.
#include <algorithm>
#include <string>
#include <vector>

#include "persist/PersistFixture.h"
#include "projects/ProjectList.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

class EndingFixture : public PersistFixture {
  protected:
    void SetUp() override {
        PersistFixture::SetUp();
        watchMessages();
    }
    // The game screen loaded anew, as the next start of the program does.
    void restart() {
        reload();
        watchMessages();
    }
    // The reveals of a game played to the end of space, in the order a game makes them.
    void reachTheEnd() {
        g->compFlag = 1;
        g->projectsFlag = 1;
        g->qFlag = 1;
        g->humanFlag = 0;
        for (int d : {5, 1, 4, 6, 2, 10, 12, 16, 15, 14, 11, 17})
            g->layoutManager->LOADING_ExecuteDisplayCall(d);
        g->spaceFlag = 1;
        for (int d : {18, 19}) g->layoutManager->LOADING_ExecuteDisplayCall(d);
        // The rest of the catalogue was offered long ago.
        for (Project& p : g->projectList->projects) {
            const bool ending =
                std::any_of(endingProjectRows().begin(), endingProjectRows().end(),
                            [&p](const ProjectRow& row) { return p.id.substr(13) == row.number; });
            if (!ending) p.uses = 0;
        }
        g->vertUpdate = 0;  // the reveals laid the columns out; no layout is pending
        g->milestoneFlag = 15;
        g->wire = 0;
        g->memory = 300;
        enoughOps();
    }
    void enoughOps() {
        g->standardOps = g->memory * 1000;
        g->operations = g->standardOps;
    }

    // As if bought earlier in the game.
    void alreadyTaken(const std::string& number) {
        project(number)->flag = 1;
        project(number)->uses = 0;
    }
    Project* project(const std::string& number) {
        return g->projectList->FindProjectById("projectButton" + number);
    }
    bool offered(const std::string& number) const {
        for (const Project* p : g->activeProjects)
            if (p->id == "projectButton" + number) return true;
        return false;
    }
    // The numbers of the shown projects, top to bottom.
    std::vector<std::string> shown() const {
        std::vector<std::string> numbers;
        for (const Project* p : g->activeProjects) numbers.push_back(p->id.substr(13));
        return numbers;
    }
    // A player's tap on a shown, usable box.
    void take(const std::string& number) {
        Project* p = project(number);
        ASSERT_TRUE(p && offered(number)) << "project " << number << " is not shown";
        ASSERT_TRUE(p->element && p->element->button.usable) << "project " << number << " cannot be paid";
        p->element->button.tap();
    }
    // The drifters' seven messages, each taken as soon as it is offered.
    void readTheMessage() {
        for (const char* n : {"140", "141", "142", "143", "144", "145", "146"}) {
            fast(1);
            take(n);
        }
        fast(1);
    }
    // Frames of the window's pace, for the timed steps.
    void frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    std::vector<std::string> column(int x) {
        std::vector<std::string> names;
        for (auto* o : g->objectController->GetColumn(x)) names.push_back(o->name());
        return names;
    }
    bool inColumn(int x, platform::ui::Object* e) {
        const auto& c = g->objectController->GetColumn(x);
        return std::find(c.begin(), c.end(), masterOf(e)) != c.end();
    }

    std::vector<std::string> messages;  // the message log's lines, as written, across restarts

  private:
    void watchMessages() {
        g->messageObserver = [this](const std::string& m) {
            messages.push_back(m);
            logLines.push_back({platform::LogKind::Log, m});
        };
    }
};
