/*
 * Gathers a saved game out of the key-value store into a map, then answers questions from that map
 * alone. takeGame walks the store's keys under a prefix, keeps those isGameKey accepts and adds
 * the running game's history rows as one record, while takeKeys copies a given list unfiltered.
 * From the result, summarize parses the controller record, and the lasting-key functions work from
 * key names and the two levels. Names are compared with slot 0's keys, so a prefix has to be
 * stripped before any of these checks.
 */
#include "persist/StoredGame.h"

#include <algorithm>
#include <cctype>

#include "persist/SaveManager.h"
#include "platform/PrefStore.h"
#include "platform/Record.h"
#include "stats/History.h"

namespace saved {
namespace {

// The limit of nine digits keeps an accepted number within int32_t, as 999999999 is below
// 2147483647. Empty text, signs and spaces are refused.
bool digits(std::string_view s) {
    return !s.empty() && s.size() <= 9 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The few fields of the game record that a summary shows.
struct SummaryFields {
    double clips = 0, ticks = 0, humanFlag = 1, spaceFlag = 0, dismantle = 0;
    template <class V>
    void visitFields(V& v) {
        v("clips", clips);
        v("ticks", ticks);
        v("humanFlag", humanFlag);
        v("spaceFlag", spaceFlag);
        v("dismantle", dismantle);
    }
};

}  // namespace

// Gives null both for an absent key and for one that holds a number. The pointer refers into the
// map, so it lasts only as long as that entry.
const std::string* StoredGame::text(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
}

std::optional<int32_t> StoredGame::number(std::string_view key) const {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const auto* n = std::get_if<int32_t>(&it->second)) return *n;
    return std::nullopt;
}

bool isGameKey(std::string_view key) {
    static const std::vector<std::string> slot = SaveManager::SlotKeys(0);
    if (std::find(slot.begin(), slot.end(), key) != slot.end()) return true;
    if (key == "prestigeU" || key == "prestigeS") return true;
    // The prefix is 14 characters long, and exactly one digit from 1 to 5 may follow:
    // "activeArtifact3" passes, "activeArtifact12" does not.
    if (key.starts_with("activeArtifact")) {
        const std::string_view i = key.substr(14);
        return i.size() == 1 && i[0] >= '1' && i[0] <= '5';
    }
    if (key.starts_with("artifact_")) return digits(key.substr(9));
    if (key.starts_with("space_")) {
        const std::string_view square = key.substr(6);
        // Splits at the first underscore, so "space_2_0" gives "2" and "0". A second underscore
        // would fall into the latter part and fail the digit check.
        const size_t bar = square.find('_');
        return bar != std::string_view::npos && digits(square.substr(0, bar)) &&
               digits(square.substr(bar + 1));
    }
    return false;
}

std::optional<std::string> historyRecord(const platform::PrefStore& prefs, int slotNum) {
    const platform::PrefStore::Rows* rows = prefs.rows(SaveManager::GetHistorySaveKey(slotNum));
    if (!rows) return std::nullopt;
    stats::History history;
    // A non-empty result from readRows counts as failure, so a history it could not read is not
    // passed on as a record.
    if (!history.readRows(*rows, UINT32_MAX).empty()) return std::nullopt;
    return history.toRecord();
}

StoredGame takeGame(const platform::PrefStore& prefs, std::string_view prefix, const stats::History* live) {
    StoredGame game;
    // The running game's graphs are kept as rows; a game taken from the store carries them as one
    // record, as a restore point and an export file keep them.
    const std::string history = SaveManager::GetHistorySaveKey(0);
    // Rows are converted only when no plain value exists under the history key, since emplace
    // below would not overwrite an entry made here. Without rows in the store, `live` is not used
    // either.
    if (prefix.empty() && !prefs.hasKey(history) && prefs.rows(history)) {
        if (live)
            game.values.emplace(history, live->toRecord());
        else if (auto record = historyRecord(prefs, 0))
            game.values.emplace(history, std::move(*record));
    }
    for (const std::string& key : prefs.keysStartingWith(prefix)) {
        const std::string_view name = std::string_view(key).substr(prefix.size());
        if (!isGameKey(name)) continue;
        if (prefs.kindOf(key) == platform::PrefKind::Int)
            game.values.emplace(name, prefs.getInt(key));
        else
            game.values.emplace(name, prefs.getString(key));
    }
    return game;
}

StoredGame takeKeys(const platform::PrefStore& prefs, const std::vector<std::string>& keys) {
    StoredGame game;
    for (const std::string& key : keys) {
        // Unlike takeGame, which lists keys the store has, this starts from names that may be
        // absent; testing for both kinds leaves those out.
        const auto kind = prefs.kindOf(key);
        if (kind == platform::PrefKind::Int)
            game.values.emplace(key, prefs.getInt(key));
        else if (kind == platform::PrefKind::String)
            game.values.emplace(key, prefs.getString(key));
    }
    return game;
}

// The order of the tests matters: humanFlag at 1 decides alone, and dismantle counts only once
// spaceFlag is 1. So 0, 1, 2 gives "Ending", but 0, 0, 2 gives "Earth".
std::string phaseName(double humanFlag, double spaceFlag, double dismantle) {
    if (humanFlag == 1) return "Business";
    if (spaceFlag != 1) return "Earth";
    return dismantle > 0 ? "Ending" : "Space";
}

GameSummary summarize(const StoredGame& game) {
    GameSummary summary;
    SummaryFields fields;
    const std::string* record = game.text(SaveManager::GetGameControllerSaveKey(0));
    if (record && platform::record::readPart(*record, fields)) {
        summary.phase = phaseName(fields.humanFlag, fields.spaceFlag, fields.dismantle);
        summary.clips = fields.clips;
        // A hundred ticks make one second, so 6000 ticks give 60.
        summary.seconds = fields.ticks / 100;
    } else {
        summary.phase = record ? "unknown" : kNoGamePhase;
    }
    summary.prestigeU = game.number("prestigeU").value_or(0);
    summary.prestigeS = game.number("prestigeS").value_or(0);
    for (const auto& entry : game.values) summary.artifacts += entry.first.starts_with("artifact_");
    return summary;
}

// Works by exclusion: whatever is not a slot key is kept, so the input should already hold only a
// game's keys.
StoredGame lastingKeysOf(const StoredGame& game) {
    static const std::vector<std::string> slot = SaveManager::SlotKeys(0);
    StoredGame lasting;
    for (const auto& [key, value] : game.values)
        if (std::find(slot.begin(), slot.end(), key) == slot.end()) lasting.values.emplace(key, value);
    return lasting;
}

bool holdsWhatLasts(const StoredGame& game) {
    for (const auto& [key, value] : game.values) {
        if (key.starts_with("artifact_") || key.starts_with("space_")) return true;
        // A level of 0 is the first one and nothing to lose, nor are active artifact keys counted
        // here.
        if ((key == "prestigeU" || key == "prestigeS") && game.number(key).value_or(0) > 0) return true;
    }
    return false;
}

std::string lastingLosses(const StoredGame& now, const StoredGame& incoming) {
    std::vector<std::string> artifacts, squares, levels;
    for (const auto& entry : now.values) {
        const std::string& key = entry.first;
        // For artifacts and squares only the key's presence matters; a differing value is not
        // reported as a loss.
        if (incoming.values.count(key)) continue;
        if (key.starts_with("artifact_")) {
            artifacts.push_back(key.substr(9));
        } else if (key.starts_with("space_")) {
            std::string square = key.substr(6);
            // Turns "2_0" into "2, 0". This needs the second underscore that isGameKey demands,
            // because replace throws when find returns npos.
            square.replace(square.find('_'), 1, ", ");
            squares.push_back("(" + square + ")");
        }
    }
    for (auto [key, name] : {std::pair{"prestigeU", "world level"}, {"prestigeS", "simulation level"}}) {
        // A missing level counts as 0, and the text shows levels one higher than stored: 3 now
        // against 1 incoming reads "world level 4 (it has 2)".
        const int32_t level = now.number(key).value_or(0), comes = incoming.number(key).value_or(0);
        if (comes < level)
            levels.push_back(std::string(name) + " " + std::to_string(level + 1) + " (it has " +
                             std::to_string(comes + 1) + ")");
    }
    // Joins one item as "a", two as "a and b", three as "a, b and c". It serves both the numbers
    // within a part and the finished parts.
    auto list = [](const std::vector<std::string>& items) {
        std::string text;
        for (size_t i = 0; i < items.size(); ++i)
            text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
        return text;
    };
    std::vector<std::string> parts;
    if (!artifacts.empty())
        parts.push_back((artifacts.size() == 1 ? "artifact " : "artifacts ") + list(artifacts));
    if (!squares.empty())
        parts.push_back((squares.size() == 1 ? "the explored square " : "the explored squares ") +
                        list(squares));
    for (std::string& l : levels) parts.push_back(std::move(l));
    return parts.empty() ? std::string() : list(parts);
}

}  // namespace saved
