#pragma once
// The panel reveals: one operation per way the screen grows. Each records its value in the
// object controller's list before it places anything (the starting layout records nothing), so a
// loaded game can replay the list and rebuild the same columns.
#include <cstdint>
#include <vector>

#include "platform/Engine.h"

class GameController;
class ObjectController;

enum class displayCalls : int32_t {
    ShowWireBuyer = 0,
    ShowRevTracker = 1,
    ShowQuantumComputing = 2,
    ShowToth = 3,
    ShowInvestmentGrid = 4,
    ShowComputations = 5,
    ShowStrategicModeling = 6,
    ShowAutoTourneysButton = 7,
    ShowClippers = 8,
    ShowMegaclippers = 9,
    HypnoDroneEvent = 10,
    ShowPowerStuff = 11,
    ShowNanoWireJazz = 12,
    NewManufacturing = 13,  // never recorded; replaying it does nothing
    ShowWireDrones = 14,
    ShowHarvesterDrones = 15,
    ShowFactoryStuff = 16,
    ShowSwarm = 17,
    ShowExploration = 18,
    ShowCombat = 19,
    ShowArtifacts = 20,
    ShowCombatProbeDesign = 21,
};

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
