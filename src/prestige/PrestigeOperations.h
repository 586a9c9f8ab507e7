#pragma once
// The artifacts, the map and the levels by name, for the console and scripts: their operations,
// what they show as JSON, and the names of their screen objects.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/Operations.h"
#include "platform/ui/Object.h"

class GameController;

void registerPrestigeOperations(std::map<std::string, Operation>& ops);

// Owned, active and inactive ids, the one collected for this game, and every multiplier.
nlohmann::json artifactsJson(const GameController& g);
// The 10 × 10 squares of the map (built first if it is not yet): visited, current, artifact.
nlohmann::json mapJson(GameController& g);

// The screen objects of the artifact panel and the map by name: "artifactTile" + id,
// "artifactContextButton", "artifactDesc", "artifactMapButton", "mapSquare" + x + "_" + y (its return button)
// and "CloseMap". `found` tells whether the name is one of these; the object is null when not made.
platform::ui::Object* findPrestigeElement(GameController& g, std::string_view name, bool* found);
