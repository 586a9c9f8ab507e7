#pragma once
// Draws the screen model with Dear ImGui and turns the pointer into taps, presses, drags and
// pointer enter/exit on its objects. It reads the tree; the game decides what is in it.
#include <optional>
#include <unordered_map>

#include "app/Fonts.h"
#include "platform/ui/Object.h"

namespace platform {
class Engine;
}

namespace app {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class ScreenView {
  public:
    // Builds one ImGui frame's drawing for a window of width × height (window coordinates).
    void draw(platform::Engine& engine, const FontSet& fonts, float width, float height, float dt);

    // Where `object` was drawn in the last frame, if it could be seen there.
    std::optional<Rect> visibleRect(const platform::ui::Object* object) const;

    // Pointer input in window coordinates.
    void pointerMoved(float x, float y);
    void pointerDown(float x, float y);
    void pointerUp(float x, float y);
    void pointerLeft();
    void wheel(float lines);
    // Esc: the menu's own open or close button, as if tapped.
    void toggleMenu();

    // A save that failed and has not yet been followed by a good one: a small warning mark.
    void setSaveWarning(bool on) { saveWarning_ = on; }

  private:
    std::unordered_map<const platform::ui::Object*, Rect> drawn_;
    bool saveWarning_ = false;
};

}  // namespace app
