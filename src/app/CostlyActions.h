#pragma once
// The taps that cost what cannot be had back, and the question the window asks before each: the
// machines' "Disassemble all", the answers to the drifters' offer and the moves to another
// universe. The game itself asks nothing (the console and the autoplayer tap straight through);
// the window asks while its setting "Ask before costly actions" is on.
#include <optional>
#include <string>

#include "platform/ui/Object.h"

class GameController;

namespace app {

struct Question {
    std::string text;     // what will be lost, in numbers
    std::string confirm;  // the label of the button that goes ahead
};

// The question to ask before `target` is tapped, or nothing for a tap that needs none.
std::optional<Question> costlyQuestion(const GameController& g, const platform::ui::Object* target);

}  // namespace app
