#pragma once
// Flashes a screen object by showing and hiding it at a fixed interval: a new project's button,
// and the four parts of the full-screen sequence that marks the release of the hypnodrones.
#include "platform/ui/Object.h"

class Blink : public platform::ui::Component {
  public:
    platform::ui::Object* objectText = nullptr;    // the flashed button's label
    platform::ui::Object* thingToFlash = nullptr;  // shown and hidden on every tick
    platform::ui::Object* h1 = nullptr;
    platform::ui::Object* h2 = nullptr;
    platform::ui::Object* h3 = nullptr;
    platform::ui::Object* h4 = nullptr;
    platform::ui::Object* overlay = nullptr;  // the component's own full-screen image

    float timer = 0;
    int tickTimer = 0;
    float flashTimeInSeconds = 0.03f;
    int timerLength = 12;
    bool blinking = false;
    bool hypnoBlink = false;
    int longBlinkCounter = 0;
    bool show = false;

    void NormalBlink();
    void ReleaseTheHypno();
    void DisableButton();
    void EnableButton();
    void update(float dt) override;

  private:
    void sequenceStep();
};
