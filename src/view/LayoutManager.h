#pragma once
// The panel reveals: one operation per way the screen grows. Each records its value in the
// object controller's list before it places anything (the starting layout records nothing), so a
// loaded game can replay the list and rebuild the same columns.
#include <cstdint>
#include <vector>

#include "core/DisplayCalls.h"
#include "platform/Engine.h"

class GameController;
class ObjectController;

class LayoutManager : public platform::Behaviour {
  public:
    LayoutManager(platform::Engine& engine, GameController& g, ObjectController& objectController);

    GameController& g;
    ObjectController& objectController;

    void StartingItems();
    void ShowWireBuyer();
    void ShowRevTracker();
    void ShowQuantumComputing();
    void ShowToth();
    void ShowInvestmentGrid();
    void ShowComputations();
    void ShowStrategicModeling();
    void ShowAutoTourneysButton();
    void ShowClippers();
    void ShowMegaClippers();
    void HypnoDroneEvent();
    void ShowPowerStuff();
    void ShowNanoWireJazz();
    void ShowHarvesterDrones();
    void ShowWireDrones();
    void ShowFactoryStuff();
    void ShowSwarm();
    void ShowExploration();
    void ShowCombat();
    void ShowArtifacts();
    void ShowCombatProbeDesign();

    // Replays one recorded reveal; 13 and values outside 0-21 do nothing.
    void LOADING_ExecuteDisplayCall(int32_t d);
    // Replays a saved list of reveals as loading does: each value once, in the order of its
    // first appearance. The replayed reveals record themselves again.
    void ReplayDisplayCalls(const std::vector<int32_t>& saved);

  private:
    void record(displayCalls d);
};
