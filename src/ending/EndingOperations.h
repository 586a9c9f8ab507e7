#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// The dismantling, the final sequence, the threnody and the move to the next universe by name.
void registerEndingOperations(std::map<std::string, Operation>& ops);
