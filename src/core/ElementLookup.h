#pragma once
// Screen-element fields of the controller by their names, for the console and tests.
#include <string_view>
#include <vector>

#include "platform/ui/Object.h"

class GameController;

// The element field of that name (null when it is not made yet). `found` tells whether the name is
// an element field at all.
platform::ui::Object* findScreenElement(GameController& g, std::string_view name, bool* found = nullptr);
// An element list field (the stock table's columns, the tournament results), or null.
std::vector<platform::ui::Object*>* findScreenElementList(GameController& g, std::string_view name);
