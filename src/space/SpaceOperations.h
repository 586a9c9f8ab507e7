#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// The space phase's operations by name, for the console's `call`: the probe design, the probes'
// steps and the combat manager's battles.
void registerSpaceOperations(std::map<std::string, Operation>& ops);
