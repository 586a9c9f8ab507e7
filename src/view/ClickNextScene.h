#pragma once
// The start screen: after two and a half seconds, or at a tap or a key, it hands over to the game
// screen.
#include "platform/Engine.h"

class ClickNextScene : public platform::Behaviour {
  public:
    using platform::Behaviour::Behaviour;
    void update(float dt) override;
    void Next();  // once; later calls do nothing
    float timer = 0;
    static constexpr float kSeconds = 2.5f;

  private:
    bool leaving_ = false;
};

// Builds the start screen: its look and the hand-over.
void buildStartScreen(platform::Engine& engine);
