#pragma once
#include <string>

#include "platform/Engine.h"

class GameController;
class Project;

// Fresh values of a new game, and beginning one.
class InitialValues : public platform::Behaviour {
  public:
    using platform::Behaviour::Behaviour;

    // Writes the fresh values over the controller's initial ones, in the order a new game needs.
    void InitializeFreshData();
    void BeginNewGame(int slotNum);
    // Five blank messages push the log's history out of sight, then the greeting and the levels.
    void OpeningMessage();

    // Lays the saved game of the slot over the freshly begun one (persist/LoadData.cpp). False when
    // the slot could not be read: it is then kept aside and the fresh game goes on.
    bool LoadData(int slot);
    Project* getInstantiatedProjectById(const std::string& id);
};
