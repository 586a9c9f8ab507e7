#pragma once
// A whole game as the store keeps it: the keys of slot 0 (the four records, the marker, the format
// and the graphs' history) and the lasting keys that go with the game (the two levels, the active
// and the collected artifacts, the explored squares). An export file and a restore point each hold
// one; importing or restoring one puts exactly these keys back.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {
class PrefStore;
}
namespace stats {
class History;
}

namespace saved {

using StoredValue = std::variant<int32_t, std::string>;

struct StoredGame {
    std::map<std::string, StoredValue, std::less<>> values;  // by their keys in the store

    const std::string* text(std::string_view key) const;
    std::optional<int32_t> number(std::string_view key) const;
    bool operator==(const StoredGame&) const = default;
};

// Whether the key is one of a game's: slot 0's own, or a lasting key that belongs with it.
bool isGameKey(std::string_view key);

// The game's keys that the store holds under `prefix` (empty: the running game's own keys), by
// their names without the prefix. The running game's graphs come from `history` when given (the
// game's own, just saved), else from the store's rows.
StoredGame takeGame(const platform::PrefStore& prefs, std::string_view prefix = {},
                    const stats::History* history = nullptr);
// The graphs' history of a slot, kept as rows, as one record; nothing when there is none or it
// cannot be read.
std::optional<std::string> historyRecord(const platform::PrefStore& prefs, int slotNum);
// The given keys, those of them that the store holds.
StoredGame takeKeys(const platform::PrefStore& prefs, const std::vector<std::string>& keys);

// What a player is shown of a saved game before it replaces the running one.
struct GameSummary {
    std::string phase;  // "Business", "Earth", "Space" or "Ending"
    double clips = 0;
    double seconds = 0;  // game time
    int32_t prestigeU = 0, prestigeS = 0;
    int32_t artifacts = 0;  // collected
};
// The phase of a stored game that holds only what lasts across games, and no game.
inline constexpr const char* kNoGamePhase = "No game";
// Read from the game's record and keys; an unreadable record gives the phase "unknown", none at all
// kNoGamePhase.
GameSummary summarize(const StoredGame& game);

// The keys of a stored game that outlive games: levels, active and collected artifacts, explored
// squares; and whether they hold anything a player could lose (an artifact, an explored square, a
// level above the first).
StoredGame lastingKeysOf(const StoredGame& game);
bool holdsWhatLasts(const StoredGame& game);
// What of the lasting keys of `now` would be gone, or lower, if `incoming` replaced them, in plain
// words ("artifacts 3 and 12, the explored square (2, 0), world level 4"); empty when nothing.
std::string lastingLosses(const StoredGame& now, const StoredGame& incoming);
// The phase of a game by the three values that switch the mechanics.
std::string phaseName(double humanFlag, double spaceFlag, double dismantle);

}  // namespace saved
