// Every field a saved game must take back, as tests/data/restored_fields.txt lists them, comes back
// from a save: each is given a value no fresh game has, the game is saved and started anew from
// the save, and each must hold that value again. The list is written apart from the tables the
// fields are declared in, so a field wrongly moved to "saved only" there fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "PersistFixture.h"
#include "space/CombatManager.h"

namespace {

struct RestoredList {
    std::set<std::string> game, combat, combatAtZero;
};

RestoredList readRestoredList() {
    RestoredList list;
    std::ifstream in(std::string(ORVANDEL_TEST_DATA_DIR) + "/restored_fields.txt");
    EXPECT_TRUE(in) << "missing tests/data/restored_fields.txt";
    std::set<std::string>* section = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "[game]")
            section = &list.game;
        else if (line == "[combat]")
            section = &list.combat;
        else if (line == "[combat at 0]")
            section = &list.combatAtZero;
        else if (section)
            section->insert(line);
        else
            ADD_FAILURE() << "a field before any section: " << line;
    }
    return list;
}

// Values that a load accepts for the fields the game keeps within a range, none of them the
// fresh game's (a tournament among them that has played all its rounds, so that the load does not
// start it again); every other number is moved up by one from the fresh value, or doubled where
// one is too little to change it.
const std::map<std::string, double> kInRange = {
    {"riskiness", 1},     {"hMove", 2},       {"vMove", 2},        {"hMovePrev", 2},
    {"vMovePrev", 2},     {"sliderPos", 150}, {"dismantle", 1},    {"pick", 3},
    {"stratCounter", 3},  {"rounds", 4},      {"currentRound", 4}, {"rCounter", 5},
    {"portfolioSize", 1}, {"maxPort", 2},     {"honorCount", 1},   {"milestoneFlag", 3}};

// Every numeric field of a table by name, to read or to change.
struct Numbers {
    const std::set<std::string>& names;
    bool change = false;
    std::map<std::string, double> read;

    template <class T>
    void operator()(const char* name, T& v, FieldKind = FieldKind::Restored) {
        if constexpr (std::is_arithmetic_v<T>) {
            if (!names.count(name)) return;
            if (change) {
                if constexpr (std::is_same_v<T, bool>) {
                    v = !v;
                } else {
                    const auto fixed = kInRange.find(name);
                    const T up = T(v + 1) != v ? T(v + 1) : T(v * 2);
                    v = fixed != kInRange.end() ? T(fixed->second) : up;
                }
            }
            read[name] = double(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!names.count(name)) return;
            if (change) v += " of the test";
            texts[name] = v;
        }
    }
    std::map<std::string, std::string> texts;
};

template <class Fields>
Numbers numbersOf(Fields& fields, const std::set<std::string>& names, bool change = false) {
    Numbers n{names, change, {}, {}};
    fields.visitAllFields(n);
    return n;
}

using RestoredFields = PersistFixture;

TEST_F(RestoredFields, EveryListedFieldComesBackFromASave) {
    const RestoredList list = readRestoredList();
    ASSERT_GT(list.game.size(), 200u);

    const Numbers fresh = numbersOf(*g, list.game);
    Numbers before = numbersOf(*g, list.game, true);
    CombatManager& combat = *g->combat;
    std::set<std::string> allCombat = list.combat;
    allCombat.insert(list.combatAtZero.begin(), list.combatAtZero.end());
    const Numbers combatFresh = numbersOf(combat, allCombat);
    const Numbers combatBefore = numbersOf(combat, allCombat, true);
    g->qChips.at(0) = qChip(0.25, 0.5, 1);
    g->stocks.push_back(Stock{"7", "QRS", 12.5, 30, 375, -2, 4});
    combat.battleNumbers.at(3) = 9;

    // Each listed field is one of the table's, and holds what no fresh game holds.
    for (const std::string& name : list.game) {
        if (name == "qChips" || name == "stocks") continue;
        ASSERT_TRUE(before.read.count(name)) << name << " is no numeric field of the game state";
        EXPECT_NE(before.read.at(name), fresh.read.at(name)) << name;
    }
    for (const std::string& name : allCombat) {
        if (name == "battleNumbers") continue;
        const bool known = combatBefore.read.count(name) || combatBefore.texts.count(name);
        ASSERT_TRUE(known) << name << " is no field of the combat manager";
        if (combatBefore.read.count(name)) {
            EXPECT_NE(combatBefore.read.at(name), combatFresh.read.at(name)) << name;
        }
    }

    ASSERT_TRUE(saves->SaveGame(0));
    reload();
    ASSERT_TRUE(engine->notices().shown().empty())
        << "the save was refused: " << engine->notices().shown()[0].text;

    const Numbers after = numbersOf(*g, list.game);
    for (const auto& [name, value] : before.read) EXPECT_EQ(after.read.at(name), value) << name;
    EXPECT_EQ(g->qChips.at(0).waveSeed, 0.25);
    EXPECT_EQ(g->qChips.at(0).value, 0.5);
    EXPECT_EQ(g->qChips.at(0).active, 1);
    ASSERT_EQ(g->stocks.size(), 1u);
    EXPECT_EQ(g->stocks[0].symbol, "QRS");
    EXPECT_EQ(g->stocks[0].amount, 30);

    const Numbers combatAfter = numbersOf(*g->combat, allCombat);
    for (const auto& [name, value] : combatBefore.read)
        EXPECT_EQ(combatAfter.read.at(name), list.combatAtZero.count(name) ? 0 : value) << name;
    for (const auto& [name, value] : combatBefore.texts) EXPECT_EQ(combatAfter.texts.at(name), value) << name;
    EXPECT_EQ(g->combat->battleNumbers.at(3), 9);
}

// A field the table restores that the list does not name is a change of the save format made
// without saying so: the list is where it is said.
TEST_F(RestoredFields, TheListNamesEveryFieldALoadTakesBack) {
    const RestoredList list = readRestoredList();
    std::vector<std::string> unlisted;
    auto collect = [&](const std::set<std::string>& listed) {
        return [&unlisted, &listed](const char* name, auto&, FieldKind kind) {
            if (kind == FieldKind::Restored && !listed.count(name)) unlisted.push_back(name);
        };
    };
    auto game = collect(list.game);
    g->visitAllFields(game);
    std::set<std::string> allCombat = list.combat;
    allCombat.insert(list.combatAtZero.begin(), list.combatAtZero.end());
    auto combat = collect(allCombat);
    g->combat->visitAllFields(combat);
    EXPECT_EQ(unlisted, std::vector<std::string>{});
}

}  // namespace
