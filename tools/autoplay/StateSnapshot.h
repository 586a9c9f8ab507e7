#pragma once
// What a saved game must bring back: every restored field of the game state, the quantum chips
// and holdings, the project catalogue's saved parts, the shown projects with their price tags,
// the strategy pool and the columns' objects, each written as text so two moments compare exactly;
// in space also the combat manager's restored fields and whether a battle takes place.
#include <string>
#include <utility>
#include <vector>

class GameController;

using StateSnapshot = std::vector<std::pair<std::string, std::string>>;

StateSnapshot takeSnapshot(GameController& g);
// A snapshot as a load leaves it when a battle was running at the save: no battle, and its clocks
// and honor count as the end of a battle leaves them.
void endBattleIn(StateSnapshot& snapshot);

struct SnapshotDifference {
    std::string name;
    std::string before;  // "(missing)" when the entry is not there
    std::string after;
};

// The entries whose text differs, in the order of `before`, then entries only `after` has.
std::vector<SnapshotDifference> compareSnapshots(const StateSnapshot& before, const StateSnapshot& after);
