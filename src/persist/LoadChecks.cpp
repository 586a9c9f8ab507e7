#include "persist/LoadChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string_view>

#include "core/GameController.h"
#include "persist/ProjectsRecord.h"
#include "persist/ScreenRecord.h"
#include "persist/StoredGame.h"
#include "space/CombatManager.h"

namespace saved {
namespace {

constexpr size_t kChips = 10;    // the game makes ten quantum chips
constexpr size_t kHoldings = 5;  // and holds at most five stocks, one per row of the table
constexpr int32_t kLastDisplayCall = 21;
constexpr size_t kMaxDisplayCalls = 10000;  // a reveal is recorded when it happens: a few dozen
constexpr size_t kMaxIdChars = 64;
constexpr size_t kMaxLabelChars = 256;  // titles, price tags, names
constexpr size_t kMaxDescriptionChars = 1024;
constexpr size_t kMaxListItems = 1000;  // lists of the combat record (one per place name: 105)

// Fields the game itself may leave unbounded: the swarm's countdown to its next gift, when the
// swarm makes no progress.
const std::set<std::string_view> kMayBeNonFinite = {"giftCountdown"};

bool wholeIn(double v, double low, double high) {
    return v >= low && v <= high && v == std::floor(v);
}

class Checker {
  public:
    // Notes the first problem; later ones add nothing.
    void require(bool ok, std::string_view field, std::string_view why) {
        if (!ok && problem_.empty()) problem_ = std::string(field) + ": " + std::string(why);
    }
    void finite(double v, std::string_view field) {
        require(!std::isnan(v), field, "not a number");
        require(!std::isinf(v), field, "infinite");
    }
    void text(const std::string& s, size_t most, std::string_view field) {
        if (s.size() > most) require(false, field, "longer than " + std::to_string(most) + " characters");
    }
    template <class List>
    void length(const List& list, size_t most, std::string_view field) {
        if (list.size() > most) require(false, field, "more than " + std::to_string(most) + " entries");
    }
    void uniqueIds(const std::vector<SavedProject>& list, std::string_view field) {
        std::set<std::string_view> seen;
        for (const SavedProject& p : list) {
            text(p.id, kMaxIdChars, field);
            if (!seen.insert(p.id).second) require(false, field, p.id.substr(0, kMaxIdChars) + " twice");
        }
    }
    const std::string& problem() const { return problem_; }

  private:
    std::string problem_;
};

// Every number a loaded game or combat manager takes back must be one, and its texts and lists no
// longer than the game makes them.
struct RestoredFields {
    Checker& check;
    void operator()(const char* name, double& v, FieldKind kind) {
        if (kind == FieldKind::Restored && !kMayBeNonFinite.count(name)) check.finite(v, name);
    }
    void operator()(const char* name, float& v, FieldKind kind) {
        if (kind == FieldKind::Restored) check.finite(double(v), name);
    }
    void operator()(const char* name, std::string& s, FieldKind kind) {
        if (kind == FieldKind::Restored) check.text(s, kMaxLabelChars, name);
    }
    void operator()(const char* name, DoubleList& list, FieldKind kind) {
        if (kind != FieldKind::Restored) return;
        check.length(list, kMaxListItems, name);
        for (double v : list) check.finite(v, name);
    }
    template <class T>
    void operator()(const char*, T&, FieldKind) {}
};

void checkGame(Checker& check, GameController& g, const Catalogue& catalogue) {
    RestoredFields fields{check};
    g.visitAllFields(fields);
    const double strategies = double(catalogue.strategies);
    // Counters the game steps and indices it takes a strategy by.
    check.require(g.stockID >= 0 && g.stockID < std::numeric_limits<int32_t>::max(), "stockID",
                  "out of range");
    check.require(g.portfolioSize >= 0 && size_t(g.portfolioSize) <= kHoldings, "portfolioSize",
                  "out of range");
    check.require(g.stratCounter >= 0 && double(g.stratCounter) < strategies, "stratCounter", "out of range");
    check.require(g.resultsFlag == 0 || g.resultsFlag == 1, "resultsFlag", "neither 0 nor 1");
    check.require(wholeIn(g.rounds, 0, strategies * strategies), "rounds", "out of range");
    check.require(wholeIn(g.currentRound, 0, g.rounds), "currentRound", "out of range");
    check.require(wholeIn(g.rCounter, 0, 10), "rCounter", "out of range");
    check.require(g.tourneyInProg == 0 || g.tourneyInProg == 1, "tourneyInProg", "neither 0 nor 1");
    check.require(wholeIn(g.pick, -1, 10), "pick", "not a strategy");
    for (auto [name, move] : {std::pair{"hMove", g.hMove},
                              {"vMove", g.vMove},
                              {"hMovePrev", g.hMovePrev},
                              {"vMovePrev", g.vMovePrev}})
        check.require(move == 1 || move == 2, name, "neither move 1 nor 2");
    // The engine divides by the risk level, and lays out one row per holding.
    check.require(g.riskiness == 1 || g.riskiness == 5 || g.riskiness == 7, "riskiness", "not a risk level");
    check.require(wholeIn(g.maxPort, 0, double(kHoldings)), "maxPort", "out of range");
    check.require(wholeIn(g.dismantle, 0, 9), "dismantle", "out of range");
    // The swarm's slider is set from its position, 0 to 200, as a value of 0 to 1.
    check.require(g.sliderPos >= 0 && g.sliderPos <= 200, "sliderPos", "out of range");

    check.length(g.qChips, kChips, "qChips");
    for (const qChip& chip : g.qChips) {
        check.finite(chip.waveSeed, "qChips.waveSeed");
        check.finite(chip.value, "qChips.value");
        check.require(chip.active == 0 || chip.active == 1, "qChips.active", "neither 0 nor 1");
    }
    check.length(g.stocks, kHoldings, "stocks");
    for (const Stock& s : g.stocks) {
        check.text(s.id, 11, "stocks.id");
        check.text(s.symbol, 3, "stocks.symbol");
        for (auto [name, v] : {std::pair{"stocks.price", s.price},
                               {"stocks.total", s.total},
                               {"stocks.profit", s.profit},
                               {"stocks.age", s.age}})
            check.finite(v, name);
        check.require(s.price >= 0, "stocks.price", "below 0");
        check.require(wholeIn(s.amount, 0, 1e6), "stocks.amount", "out of range");
    }
    check.length(g.savedActiveProjects, catalogue.projects, "activeProjects");
    check.uniqueIds(g.savedActiveProjects, "activeProjects");
}

// Space: design points are whole and never below 0 (hazards and drift take powers of them and of
// the trust), counts of probes never below 0, and what the steps divide by above 0. A battle name's
// number starts at 1 and grows by 1, one number per place the game names battles after.
void checkSpace(Checker& check, const GameController& g, const CombatManager& c) {
    for (auto [name, v] : {std::pair{"probeSpeed", double(g.probeSpeed)},
                           {"probeNav", g.probeNav},
                           {"probeRep", g.probeRep},
                           {"probeHaz", g.probeHaz},
                           {"probeFac", g.probeFac},
                           {"probeHarv", g.probeHarv},
                           {"probeWire", g.probeWire},
                           {"probeCombat", g.probeCombat},
                           {"probeTrust", g.probeTrust}})
        check.require(wholeIn(v, 0, 1e9), name, "not a whole number of points");
    for (auto [name, v] : {std::pair{"probeCount", g.probeCount}, {"drifterCount", g.drifterCount}})
        check.require(v >= 0, name, "below 0");
    check.require(g.probeCost > 0, "probeCost", "not above 0");
    check.require(g.totalMatter > 0, "totalMatter", "not above 0");
    check.require(c.honorCount == 0 || c.honorCount == 1, "honorCount", "neither 0 nor 1");
    check.require(wholeIn(c.battleID, 0, 1e15), "battleID", "not a count of battles");
    check.length(c.battleNumbers, battlePlaceNames().size(), "battleNumbers");
    for (double n : c.battleNumbers)
        check.require(wholeIn(n, 1, 1e15), "battleNumbers", "not a battle's number");
}

// The Earth: counts of machines, what they cost and what they were paid, power and the swarm's gifts
// are never below 0 (nor the prices 0, which the purchases divide by); a count below 0 would run
// the swarm's arithmetic into numbers that are none within seconds.
void checkEarth(Checker& check, const GameController& g) {
    for (auto [name, v] : {std::pair{"factoryLevel", g.factoryLevel},
                           {"harvesterLevel", g.harvesterLevel},
                           {"wireDroneLevel", g.wireDroneLevel},
                           {"farmLevel", g.farmLevel},
                           {"batteryLevel", g.batteryLevel},
                           {"factoryBill", g.factoryBill},
                           {"harvesterBill", g.harvesterBill},
                           {"wireDroneBill", g.wireDroneBill},
                           {"farmBill", g.farmBill},
                           {"batteryBill", g.batteryBill},
                           {"factoryRate", g.factoryRate},
                           {"harvesterRate", g.harvesterRate},
                           {"wireDroneRate", g.wireDroneRate},
                           {"farmRate", g.farmRate},
                           {"batterySize", g.batterySize},
                           {"factoryPowerRate", g.factoryPowerRate},
                           {"dronePowerRate", g.dronePowerRate},
                           {"storedPower", g.storedPower},
                           {"acquiredMatter", g.acquiredMatter},
                           {"processedMatter", g.processedMatter},
                           {"swarmGifts", g.swarmGifts},
                           {"nextGift", g.nextGift},
                           {"giftBits", g.giftBits}})
        check.require(v >= 0, name, "below 0");
    for (auto [name, v] : {std::pair{"factoryCost", g.factoryCost},
                           {"harvesterCost", g.harvesterCost},
                           {"wireDroneCost", g.wireDroneCost},
                           {"farmCost", g.farmCost},
                           {"batteryCost", g.batteryCost},
                           {"factoryBoost", g.factoryBoost},
                           {"droneBoost", g.droneBoost},
                           {"giftPeriod", g.giftPeriod}})
        check.require(v > 0, name, "not above 0");
}

}  // namespace

JsonShape shapeOf(std::string_view text) {
    // Every value but the first follows a comma or opens a container.
    JsonShape shape{1, 0};
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',') {
            ++shape.values;
        } else if (c == '[' || c == '{') {
            ++shape.values;
            shape.depth = std::max(shape.depth, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return shape;
}

std::string problemIn(GameController& game, CombatManager& combat, ScreenRecord& screen,
                      ProjectsRecord& projects, const Catalogue& catalogue) {
    Checker check;
    checkGame(check, game, catalogue);
    RestoredFields combatFields{check};
    combat.visitAllFields(combatFields);
    checkEarth(check, game);
    checkSpace(check, game, combat);
    check.length(screen.listOfAllDisplayCalls, kMaxDisplayCalls, "listOfAllDisplayCalls");
    for (int32_t d : screen.listOfAllDisplayCalls)
        check.require(d >= 0 && d <= kLastDisplayCall, "listOfAllDisplayCalls", "not a panel reveal");
    check.length(projects.projects, catalogue.projects, "projects");
    check.uniqueIds(projects.projects, "projects");
    for (const SavedProject& p : projects.projects) {
        check.text(p.title, kMaxLabelChars, "projects.title");
        check.text(p.priceTag, kMaxLabelChars, "projects.priceTag");
        check.text(p.description, kMaxDescriptionChars, "projects.description");
        check.require(p.flag == 0 || p.flag == 1, "projects.flag", "neither 0 nor 1");
    }
    return check.problem();
}

std::string problemInKeys(const StoredGame& game) {
    Checker check;
    for (const auto& [key, value] : game.values) {
        const bool lasting = key.starts_with("prestige") || key.starts_with("activeArtifact") ||
                             key.starts_with("artifact_") || key.starts_with("space_");
        if (!lasting) continue;
        // An artifact is owned when its key is there, whatever it holds: so the game counts it
        // when it starts, and so an import counts it.
        if (key.starts_with("artifact_")) continue;
        const int32_t* n = std::get_if<int32_t>(&value);
        check.require(n != nullptr, key, "not a number");
        if (!n) continue;
        if (key.starts_with("prestige")) {
            check.require(*n >= 0 && *n <= 9, key, "no level a game reaches");
        } else if (key.starts_with("activeArtifact")) {
            check.require(*n >= -1, key, "no artifact");
        } else {
            const size_t bar = key.find('_', 6);
            check.require(key.size() - bar == 2 && bar == 7, key, "no square of the map");
            check.require(*n == 1, key, "not 1");
        }
    }
    return check.problem();
}

}  // namespace saved
