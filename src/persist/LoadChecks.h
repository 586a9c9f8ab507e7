#pragma once
// What a saved game may hold: only values the game itself can produce. A record that holds anything
// else (a number that is no number, a list longer than the game makes, an index past its list)
// was not written by this game as it plays, and loading it would show "NaN" across the screen or
// worse; such a slot is kept aside unread instead.
#include <cstddef>
#include <string>
#include <string_view>

class GameController;
class CombatManager;
struct ScreenRecord;
struct ProjectsRecord;

namespace saved {

// A record larger than this, or holding more values, is not read. The game writes a few tens of
// kilobytes and a few thousand values; the bounds keep the start of a game quick whatever lies in
// the store.
constexpr size_t kMaxRecordBytes = 1024 * 1024;
constexpr size_t kMaxRecordValues = 100000;
// The game's records nest a few levels deep (a list of holdings in the game state).
constexpr size_t kMaxRecordDepth = 32;

// At most how many values a JSON text holds, and how deep its arrays and objects nest: a quick
// look, so that a crafted text is refused before the parser builds it.
struct JsonShape {
    size_t values = 0;
    size_t depth = 0;
};
JsonShape shapeOf(std::string_view text);

struct StoredGame;

struct Catalogue {
    size_t projects = 0;    // projects the game knows
    size_t strategies = 0;  // strategies of the full set
};

// Why the slot read into these scratch copies cannot be a game this game made, naming the field
// ("stocks[2].price: not a number"); empty when every value can be.
std::string problemIn(GameController& game, CombatManager& combat, ScreenRecord& screen,
                      ProjectsRecord& projects, const Catalogue& catalogue);

// Why the lasting keys of a stored game (levels, active and collected artifacts, explored squares)
// cannot be a game's, naming the key; empty when each can be.
std::string problemInKeys(const StoredGame& game);

}  // namespace saved
