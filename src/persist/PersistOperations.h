#pragma once
#include <map>
#include <string>

#include "core/Operations.h"

// Save slots by name: SaveGame, DeleteSave, HasSavedGame and the development key's ClearAllData.
void registerPersistOperations(std::map<std::string, Operation>& ops);
