#pragma once
// The player's hands: taps and drop-down choices exactly as a player makes them on the screen,
// only on what is shown and usable, and at most one per frame. Nothing else touches the game.
#include <cstdint>

#include "platform/ui/Object.h"

class Hands {
  public:
    // A new frame begins at this game time (in fast steps); the hands are free again.
    void newFrame(double ticks);
    bool free() const { return !busy_; }

    // Taps the button an element means (its own button, else its screen object's). Refused when
    // the hands already acted in this frame, or the button is missing, hidden or not usable.
    bool tap(platform::ui::Object* element);
    // Chooses entry `index` of a drop-down, telling its listeners, as a click on the list does.
    bool select(platform::ui::Object* dropdown, int index);
    // Drags a slider to `value`, telling its listeners, as the pointer does.
    bool slide(platform::ui::Object* slider, float value);

    // Whether a tap on this element would reach a usable button on screen.
    static bool canTap(platform::ui::Object* element);
    static bool canSelect(platform::ui::Object* dropdown);
    static bool canSlide(platform::ui::Object* slider);

    int64_t taps() const { return taps_; }
    // The most taps made within one second of game time (whole seconds of the game's clock).
    int maxPerSecond() const { return maxPerSecond_; }

  private:
    void count();

    bool busy_ = false;
    int64_t taps_ = 0;
    int64_t second_ = -1;
    int inSecond_ = 0;
    int maxPerSecond_ = 0;
};
