#pragma once
// The card under the log band while the game is paused: what is going on, and a button that goes
// on. Made of the window's own screen objects.
#include <functional>
#include <memory>

#include "platform/ui/Object.h"

namespace app {

class PauseCard {
  public:
    PauseCard();
    // What the card's button does: the window's pause key, pressed.
    void onGoOn(std::function<void()> goOn) { goOn_ = std::move(goOn); }
    platform::ui::Object& panel() { return *panel_; }
    platform::ui::Object& goOn() { return *button_; }  // "PausedGoOn", for scripts

  private:
    std::unique_ptr<platform::ui::Object> panel_, text_, button_;
    std::function<void()> goOn_;
};

}  // namespace app
