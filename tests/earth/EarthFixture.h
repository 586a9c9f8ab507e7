#pragma once
// A fresh game just past the release of the hypnodrones, its machinery, power, wire, drone and
// factory projects bought and their panels on screen; the artifact manager goes back to neutral
// after every test.
#include <string>

#include "common/GameFixture.h"
#include "core/DisplayCalls.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"

// The release and the Earth's first projects, as a game that played them would hold them.
inline void enterEarth(GameController& g) {
    g.humanFlag = 0;
    g.trust = 0;
    g.compFlag = 1;
    g.projectsFlag = 1;
    for (displayCalls d :
         {displayCalls::ShowComputations, displayCalls::ShowStrategicModeling, displayCalls::HypnoDroneEvent,
          displayCalls::ShowToth, displayCalls::ShowPowerStuff, displayCalls::ShowNanoWireJazz,
          displayCalls::ShowHarvesterDrones, displayCalls::ShowWireDrones, displayCalls::ShowFactoryStuff})
        g.reveal(d);
    for (Project* p : {g.projectList->project18, g.projectList->project127, g.projectList->project41,
                       g.projectList->project43, g.projectList->project44, g.projectList->project45})
        p->flag = 1;
}

class EarthFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        enterEarth(*g);
    }
    void TearDown() override {
        ArtifactManager::Instance() = ArtifactManager{};
        GameFixture::TearDown();
    }
    static std::string text(const platform::ui::Object* e) { return e ? e->text.str() : "(none)"; }
    static platform::ui::Object* part(platform::ui::Object* row, const char* name) {
        return row ? row->find(name) : nullptr;
    }
    // Swarm computing bought and its panel shown, the slider at `slider` (0 work .. 1 thought).
    void startSwarm(float slider) {
        g->projectList->project126->flag = 1;
        g->swarmFlag = 1;
        g->reveal(displayCalls::ShowSwarm);
        g->swarmSliderDivElement->slider.setValue(slider);
    }
};
