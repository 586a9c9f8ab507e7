#pragma once
// The panel reveals by the number a save records them with. The game asks for one with
// GameController::reveal; the view lays the panels out (view/LayoutManager.cpp).
#include <cstdint>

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
