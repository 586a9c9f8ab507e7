#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// Projects, loading, the menu and the release of the hypnodrones, by name.
void registerProjectOperations(std::map<std::string, Operation>& ops);
