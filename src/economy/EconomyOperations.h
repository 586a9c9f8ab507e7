#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// Wire, machines, trust, processors, memory, operations, creativity and quantum chips by name.
void registerEconomyOperations(std::map<std::string, Operation>& ops);
