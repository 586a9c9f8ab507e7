#pragma once
// A slot for one running tournament animation: starting a sequence stops the one still held, and
// the sequence ends with the slot, which ends with the game screen.
#include "platform/Engine.h"

class TournamentOrders : public platform::Behaviour {
  public:
    using platform::Behaviour::Behaviour;

    platform::Sequence& restart() {
        stop();
        return engine().sequences().start(this);
    }
    void stop() { engine().sequences().stopAll(this); }
};
