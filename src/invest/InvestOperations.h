#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// The investment engine's operations by name, for the console's `call`.
void registerInvestOperations(std::map<std::string, Operation>& ops);
