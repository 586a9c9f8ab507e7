#pragma once
// The two automation doors into the game that scripts use: operations by name and state fields
// by name, as the console offers them. The player's window never uses these.
#include <string>
#include <vector>

#include "app/Script.h"

class GameController;

namespace app {

// Runs a game operation; returns an error message, or empty on success (*result gets the
// operation's answer as JSON text, if it has one).
std::string callOperation(GameController& g, const std::string& name, const std::vector<ScriptToken>& args,
                          std::string* result);
// Sets a field of the state record; returns an error message, or empty on success.
std::string setField(GameController& g, const std::string& name, const ScriptToken& value);

}  // namespace app
