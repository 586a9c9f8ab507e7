#pragma once
// The panels that stand on the game screen from the start, waiting hidden in the holding area
// until a reveal places them: investment grid, strategy engine, power consumption, harvester and
// wire drones, factories, swarm, probe design, combat, quantum chips and artifacts. Building them
// links the controller's fields to their parts.
#include <vector>

#include "platform/ui/Screen.h"

class GameController;

namespace panels {

struct Built {
    platform::ui::Object* quantumPanel = nullptr;
    std::vector<platform::ui::Object*> quantumChips;  // ten, in order
    platform::ui::Object* artifactPanel = nullptr;
};

inline constexpr int kStockRows = 5;
inline constexpr size_t kStockColumns = 5;  // symbol, amount, price, total, profit
// The row of column titles above the holdings.
inline constexpr const char* kStockHeader = "StockHeader";
inline constexpr int kQuantumChips = 10;
inline constexpr int kTournamentRows = 8;  // one line per strategy of the full set
// The battle field: dark, so both sides' ships show on it, and shaped as the 310 × 150 field.
inline constexpr platform::ui::Color kBattleBack{0.09f, 0.1f, 0.16f, 1};
inline constexpr float kBattleFieldHeightPerWidth = 150.0f / 310.0f;

Built buildAll(platform::ui::Screen& screen, GameController& g);

}  // namespace panels
