/*
 * Flattens a running game into a list of named texts and reports where two such lists differ.
 * takeSnapshot gathers the state fields, records, projects, artifacts, battle and screen columns,
 * and the text overloads turn their values into strings, so that comparing is plain string
 * equality. The names serve as keys and the exact format matters, because whatever edits an entry
 * later has to write it the same way. endBattleIn is such an edit: it changes a snapshot in place
 * and so has to run before compareSnapshots sees it.
 */
#include "StateSnapshot.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <type_traits>
#include <utility>

#include "core/GameController.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "strategy/Strats.h"
#include "view/ObjectController.h"

namespace {

// Exact texts: doubles with 17 digits, floats with 9, so equal texts mean equal bits (but for
// the sign of a zero, which no rule of the game tells apart).
std::string text(double v) {
    // NaN gets one fixed spelling, as printf may write it with a sign or in another case. As text
    // it also equals itself, which the number would not.
    if (std::isnan(v)) return "NaN";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
std::string text(float v) {
    if (std::isnan(v)) return "NaN";
    char buf[40];
    // 0.1f becomes 0.100000001 here; the 17 digits of the double overload would give
    // 0.10000000149011612.
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}
std::string text(int32_t v) {
    return std::to_string(v);
}
std::string text(bool v) {
    return v ? "true" : "false";
}
std::string text(const std::string& v) {
    // The quotes keep list elements apart even when they hold commas themselves, as price tags do.
    return "\"" + v + "\"";
}
std::string text(const StringList& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + text(list[i]);
    return out + "]";
}
std::string text(const DoubleList& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + text(list[i]);
    return out + "]";
}

// The restored fields of the state table, by name.
struct RestoredFields {
    StateSnapshot& out;
    template <class T>
    void operator()(const char* name, T& value, FieldKind kind) {
        // The field's own type picks the text overload; fields of any other kind leave no entry.
        if (kind == FieldKind::Restored) out.emplace_back(name, text(value));
    }
};

// The fields of one record (a chip, a holding), under a prefix.
struct RecordFields {
    StateSnapshot& out;
    std::string prefix;
    template <class T>
    void operator()(const char* name, T& value) {
        out.emplace_back(prefix + "." + name, text(value));
    }
};

template <class R>
void addRecords(StateSnapshot& out, const char* list, std::vector<R>& records) {
    // The size has its own entry, so a list that grew or shrank shows up even before its records
    // are compared.
    out.emplace_back(std::string(list) + ".size", std::to_string(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        RecordFields fields{out, std::string(list) + "[" + std::to_string(i) + "]"};
        records[i].visitFields(fields);
    }
}

}  // namespace

StateSnapshot takeSnapshot(GameController& g) {
    StateSnapshot out;
    RestoredFields fields{out};
    g.visitAllFields(fields);
    addRecords(out, "qChips", g.qChips);
    addRecords(out, "stocks", g.stocks);
    if (g.projectList) {
        for (const Project& p : g.projectList->projects) {
            // Cuts the first 13 characters, so "projectButton7" becomes "project 7". An id shorter
            // than that would make substr throw.
            const std::string key = "project " + p.id.substr(std::string("projectButton").size());
            out.emplace_back(key + ".flag", std::to_string(p.flag));
            out.emplace_back(key + ".uses", std::to_string(p.uses));
            out.emplace_back(key + ".priceTag", text(p.priceTag));
            out.emplace_back(key + ".description", text(p.description));
        }
    }
    // One entry for the whole list, so a change in the order of the shown projects counts as a
    // difference too.
    StringList shown;
    for (const Project* p : g.activeProjects) shown.push_back(p->id + " " + p->priceTag);
    out.emplace_back("shownProjects", text(shown));
    if (g.s) {
        StringList pool;
        for (const Strat* st : g.s->strats) pool.push_back(st->name);
        out.emplace_back("strategyPool", text(pool));
    }
    // A game with artifacts must find the same ones owned and active, in the same order.
    if (const ArtifactManager& a = g.artifacts(); a.OwnsAnyArtifact()) {
        // Without any artifact none of these three entries is written; against a game that owns
        // some, they are reported as missing.
        for (auto [name, list] : {std::pair{"artifacts.owned", &a.playerOwnedArtifacts},
                                  {"artifacts.active", &a.playerActiveArtifacts},
                                  {"artifacts.inactive", &a.playerInactiveArtifacts}}) {
            StringList ids;
            for (const PrestigeArtifactTemplate* t : *list) ids.push_back(std::to_string(t->artifactID));
            out.emplace_back(name, text(ids));
        }
    }
    if (g.spaceFlag == 1 && g.combat) {
        RecordFields combat{out, "combat"};
        // Adapts the three-argument visit to RecordFields, which takes no kind. The type test is
        // made at compile time, so text is never called for a BattleColor, which has no overload
        // here.
        auto restored = [&combat](const char* name, auto& value, FieldKind kind) {
            // The colours are never restored.
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, BattleColor>)
                if (kind == FieldKind::Restored) combat(name, value);
        };
        g.combat->visitAllFields(restored);
        out.emplace_back("combat.battleTakingPlace", text(g.combat->currentBattle.battleTakingPlace));
    }
    if (g.objectController) {
        for (int i = 0; i < 4; ++i) {
            StringList names;
            for (const auto* o : g.objectController->GetColumn(i)) names.push_back(o->name());
            out.emplace_back("column" + std::to_string(i), text(names));
        }
    }
    return out;
}

// Makes a snapshot read as if no battle were going on. Entries it does not find are not added, so
// a snapshot without combat stays as it is.
void endBattleIn(StateSnapshot& snapshot) {
    for (auto& [name, value] : snapshot) {
        if (name == "combat.battleTakingPlace") value = text(false);
        for (const char* clock : {"battleClock", "battleEndDelay", "masterBattleClock", "honorCount"})
            if (name == std::string("combat.") + clock) value = text(0.0);
    }
}

std::vector<SnapshotDifference> compareSnapshots(const StateSnapshot& before, const StateSnapshot& after) {
    // Points into the later snapshot instead of copying its texts; should a name occur twice
    // there, emplace keeps the first.
    std::map<std::string, const std::string*> later;
    for (const auto& [name, value] : after) later.emplace(name, &value);
    std::vector<SnapshotDifference> differences;
    std::map<std::string, bool> seen;
    for (const auto& [name, value] : before) {
        seen[name] = true;
        auto it = later.find(name);
        if (it == later.end())
            differences.push_back({name, value, "(missing)"});
        else if (*it->second != value)
            differences.push_back({name, value, *it->second});
    }
    // Names found only in the later snapshot come last, in their own order. An empty result means
    // that both hold the same names with the same texts.
    for (const auto& [name, value] : after)
        if (!seen.count(name)) differences.push_back({name, "(missing)", value});
    return differences;
}
