#pragma once
#include "platform/Engine.h"

// The two price buttons. Every frame the lower button is usable only above one cent.
class RaiseLowerPriceButtons : public platform::Behaviour {
public:
    using platform::Behaviour::Behaviour;
    void update(float dt) override;
    void raisePrice();
    void lowerPrice();
};
