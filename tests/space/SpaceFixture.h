#pragma once
// A fresh game taken into space: the space phase running, its panels revealed, no probe yet.
// The artifact manager outlives games, so its bonuses are put back after each test.
#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

class SpaceFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        savedArtifacts_ = ArtifactManager::Instance();
        enterSpace();
    }
    void TearDown() override {
        ArtifactManager::Instance() = savedArtifacts_;
        GameFixture::TearDown();
    }

    void enterSpace() {
        combat = g->combat;
        ASSERT_NE(combat, nullptr);
        g->humanFlag = 0;
        g->spaceFlag = 1;
        g->layoutManager->ShowExploration();
    }
    static void buy(Project* p) { p->flag = 1; }
    ProjectList& projects() { return *g->projectList; }
    Battle& battle() { return combat->currentBattle; }
    std::vector<std::string> names(int column) const {
        std::vector<std::string> out;
        for (auto* o : g->objectController->GetColumn(column)) out.push_back(o->name());
        return out;
    }
    static bool usable(platform::ui::Object* o) {
        platform::ui::Object* b = buttonObjectOf(o);
        return b && b->button.usable;
    }

    CombatManager* combat = nullptr;

  private:
    ArtifactManager savedArtifacts_;
};
