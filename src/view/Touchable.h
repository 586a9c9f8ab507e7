#pragma once
// An invisible area that only receives taps: an empty text with a button and nothing drawn.
#include <string>

#include "platform/ui/Screen.h"

class Touchable : public platform::ui::Component {};

platform::ui::Object& makeTouchable(platform::ui::Screen& screen, platform::ui::Object& parent,
                                    std::string name);
