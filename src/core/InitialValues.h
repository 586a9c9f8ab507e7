#pragma once
#include "platform/Engine.h"

class GameController;

// Fresh values of a new game, and beginning one.
class InitialValues : public platform::Behaviour {
public:
    using platform::Behaviour::Behaviour;

    // Writes the fresh values over the controller's initial ones, in the order a new game needs.
    void InitializeFreshData();
    void BeginNewGame(int slotNum);
    // Five blank messages push the log's history out of sight, then the greeting and the levels.
    void OpeningMessage();
};
