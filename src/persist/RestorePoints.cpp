/*
 * Keeps whole games in the preference store beside the running one, each value under a numbered
 * prefix, with a short description record per number. Adding a point lists the existing ones,
 * takes the number after the newest, writes the values and the description, then drops the points
 * the keeping rule no longer covers. The list and the lookup of a single point judge a point by
 * the same reading, so both report the same problem. The changes are left for the caller to hand
 * over to the disk.
 */
#include "persist/RestorePoints.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

#include "persist/LoadChecks.h"
#include "persist/SaveManager.h"
#include "platform/PrefStore.h"
#include "platform/Record.h"

namespace saved {
namespace {

constexpr std::string_view kPrefix = "RESTORE_";

std::string infoKey(int32_t id) {
    return std::string(kPrefix) + std::to_string(id);
}
// The closing underscore keeps the numbers apart: "RESTORE_1_" does not begin the keys of point
// 12.
std::string keyPrefix(int32_t id) {
    return infoKey(id) + "_";
}

// The id of a restore point's key ("RESTORE_12" or "RESTORE_12_..."), or nothing.
std::optional<int32_t> idOf(std::string_view key) {
    key.remove_prefix(kPrefix.size());
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    // Parsing stops at the first character that is no digit, so "12" and "12_COMBAT_0" both give
    // 12, while "12x", "0", "-3" and a number too large for the type give nothing.
    if (ec != std::errc() || id <= 0 || (end != key.data() + key.size() && *end != '_')) return std::nullopt;
    return id;
}

// What "RESTORE_N" holds: the list's line of the point.
struct InfoRecord {
    std::string when, reason, phase;
    double clips = 0, seconds = 0;
    int32_t prestigeU = 0, prestigeS = 0, artifacts = 0;
    template <class V>
    void visitFields(V& v) {
        v("when", when);
        v("reason", reason);
        v("phase", phase);
        v("clips", clips);
        v("seconds", seconds);
        v("prestigeU", prestigeU);
        v("prestigeS", prestigeS);
        v("artifacts", artifacts);
    }
};

// The first check that fails names the problem. A point with a problem goes back with its id and
// that problem alone, its summary left at the defaults.
RestorePointInfo readInfo(const platform::PrefStore& prefs, int32_t id) {
    RestorePointInfo point;
    point.id = id;
    const std::string key = infoKey(id);
    InfoRecord info;
    const std::string text = prefs.getString(key);
    if (prefs.kindOf(key) != platform::PrefKind::String) {
        point.problem = "its description is missing";
    } else if (text.size() > kMaxRecordBytes || shapeOf(text).depth > 1) {
        // The description is one flat object, so deeper nesting cannot come from addRestorePoint.
        point.problem = "its description is no restore point's";
    } else if (const auto read = platform::record::read(text, info); !read) {
        point.problem = "its description cannot be read (" + read.error + ")";
    } else if (info.phase.empty() || info.when.empty()) {
        point.problem = "its description is incomplete";
    } else if (info.phase != kNoGamePhase &&
               prefs.kindOf(keyPrefix(id) + SaveManager::GetGameControllerSaveKey(0)) !=
                   platform::PrefKind::String) {
        // A point of kNoGamePhase holds just what lasts across games, so a missing game record is
        // no problem there.
        point.problem = "its saved game is missing";
    }
    if (!point.problem.empty()) return point;
    point.when = info.when;
    point.reason = info.reason;
    point.summary = {info.phase, info.clips, info.seconds, info.prestigeU, info.prestigeS, info.artifacts};
    return point;
}

void removePoint(platform::PrefStore& prefs, int32_t id) {
    for (const std::string& key : prefs.keysStartingWith(keyPrefix(id))) prefs.deleteKey(key);
    // The description's own key lacks the closing underscore, so the loop above does not reach it.
    prefs.deleteKey(infoKey(id));
}

}  // namespace

std::vector<RestorePointInfo> listRestorePoints(const platform::PrefStore& prefs) {
    // The set merges the many keys of one point and sorts the highest number first. A point is
    // found by its game keys too, so one without its description is still listed.
    std::set<int32_t, std::greater<>> ids;
    for (const std::string& key : prefs.keysStartingWith(kPrefix))
        if (const auto id = idOf(key)) ids.insert(*id);
    std::vector<RestorePointInfo> points;
    points.reserve(ids.size());
    for (int32_t id : ids) points.push_back(readInfo(prefs, id));
    return points;
}

// Gives the points the numbers 1, 2, ... in their order, moving their keys (not their texts): a
// store whose newest number is the last there is (a hand-edited one) gets room for the next.
void renumber(platform::PrefStore& prefs, std::vector<RestorePointInfo>& points) {
    // Oldest first, each to a number no higher than its own, so a number is free when it is taken.
    int32_t id = 1;
    // Points 2147483647, 9 and 4 become 3, 2 and 1: 4 moves to 1 first, then 9 to 2, then the
    // largest to 3.
    for (auto it = points.rbegin(); it != points.rend(); ++it, ++id) {
        if (it->id == id) continue;
        for (const std::string& key : prefs.keysStartingWith(keyPrefix(it->id)))
            prefs.renameKey(key, keyPrefix(id) + key.substr(keyPrefix(it->id).size()));
        prefs.renameKey(infoKey(it->id), infoKey(id));
        it->id = id;
    }
}

int32_t addRestorePoint(platform::PrefStore& prefs, StoredGame&& game, const GameSummary& s,
                        const std::string& reason, const std::string& when) {
    std::vector<RestorePointInfo> points = listRestorePoints(prefs);
    if (!points.empty() && points.front().id == std::numeric_limits<int32_t>::max()) renumber(prefs, points);
    // The list runs from the highest number down, so one more than the front keeps the order of
    // numbers the order of age.
    const int32_t id = points.empty() ? 1 : points.front().id + 1;
    for (auto& [key, value] : game.values) {
        if (const auto* n = std::get_if<int32_t>(&value))
            prefs.setInt(keyPrefix(id) + key, *n);
        else
            prefs.setString(keyPrefix(id) + key, std::move(std::get<std::string>(value)));
    }
    // Filled by position, so this must follow the order of InfoRecord's fields; when and reason
    // stand the other way round in the parameters.
    InfoRecord info{when, reason, s.phase, s.clips, s.seconds, s.prestigeU, s.prestigeS, s.artifacts};
    prefs.setString(infoKey(id), platform::record::write(info));

    // The newest ten, and the newest of each phase.
    RestorePointInfo added;
    added.id = id;
    added.summary = s;
    points.insert(points.begin(), added);
    std::set<std::string> phases;
    for (size_t i = 0; i < points.size(); ++i) {
        // The phase is noted for readable points alone, the first ten included, so an unreadable
        // one cannot stand for its phase. With ten points of one phase, an eleventh of another
        // phase stays and a twelfth of that same phase goes.
        const bool newestOfPhase = points[i].problem.empty() && phases.insert(points[i].summary.phase).second;
        if (i >= kKeptRestorePoints && !newestOfPhase) removePoint(prefs, points[i].id);
    }
    return id;
}

std::optional<RestorePointInfo> restorePointInfo(const platform::PrefStore& prefs, int32_t id) {
    if (id <= 0 || (!prefs.hasKey(infoKey(id)) && prefs.keysStartingWith(keyPrefix(id)).empty()))
        return std::nullopt;
    return readInfo(prefs, id);
}

StoredGame takeRestorePoint(const platform::PrefStore& prefs, int32_t id) {
    return takeGame(prefs, keyPrefix(id));
}

}  // namespace saved
