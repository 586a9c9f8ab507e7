#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// The screen's operations by name: columns, panel reveals and the start of a game's screen,
// with the milestones and statistics that write to it.
void registerScreenOperations(std::map<std::string, Operation>& ops);
