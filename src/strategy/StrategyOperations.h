#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// Strategic modelling's operations by name, for the console's `call`.
void registerStrategyOperations(std::map<std::string, Operation>& ops);
