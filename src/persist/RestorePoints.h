#pragma once
// Restore points: whole games kept in the store beside the running one, so that a reset, a change
// of universe, a return on the map or an import can be taken back, and a game lost to a mistake
// is never more than ten minutes of play away. Restore point N keeps each key K of its game as
// "RESTORE_N_K" and what the list shows of it (when, why, phase, clips, game time) as "RESTORE_N".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persist/StoredGame.h"

namespace platform {
class PrefStore;
}

namespace saved {

// The newest ten are kept, and the newest of each phase however old.
constexpr size_t kKeptRestorePoints = 10;

struct RestorePointInfo {
    int32_t id = 0;
    std::string when;    // local date and time
    std::string reason;  // "before a reset", ...
    GameSummary summary;
    std::string problem;  // why it cannot be restored; empty when it can be
};

// Every restore point, newest first; one that cannot be read is listed with its problem.
std::vector<RestorePointInfo> listRestorePoints(const platform::PrefStore& prefs);
// Adds the game, of that summary, as a new restore point and prunes the list to the rule, without
// writing the store; answers the new point's id. The game's texts are taken, not copied.
int32_t addRestorePoint(platform::PrefStore& prefs, StoredGame&& game, const GameSummary& summary,
                        const std::string& reason, const std::string& when);
// What the list shows of restore point id, its problem included; nothing when there is no such point.
std::optional<RestorePointInfo> restorePointInfo(const platform::PrefStore& prefs, int32_t id);
// The game kept in restore point id; empty when there is no such point.
StoredGame takeRestorePoint(const platform::PrefStore& prefs, int32_t id);

}  // namespace saved
