#pragma once
// Tips shown when the pointer rests on a button whose effect its label does not tell: the machines,
// the computing and strategy buttons, and a project's price beside what the player has.
#include <string>

class GameController;
namespace platform::ui {
class Object;
}

namespace app {

// The tip for the button `object` (or empty: it needs none).
std::string tooltipFor(const GameController& g, const platform::ui::Object* object);

}  // namespace app
