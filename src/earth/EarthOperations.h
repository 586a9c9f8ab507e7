#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// Factories, drones, power, matter and the swarm by name.
void registerEarthOperations(std::map<std::string, Operation>& ops);
