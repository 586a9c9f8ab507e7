// Saves the game did not write as it plays: edited, damaged, from a newer game, on a store that
// cannot be written or that is taken away. None may reach the screen, and the player is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "PersistFixture.h"
#include "common/OrdinaryUser.h"
#include "core/Scenes.h"
#include "persist/LoadChecks.h"
#include "projects/ProjectList.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Saves a game of 777 clips, spoils something in the store, its file or its directory, and loads
// again to see what comes of it. Clips tell the outcome: 777 means the save was loaded, 0 that a
// fresh game began. What the player learns is read from the message log and the engine's notices,
// and what was refused has to lie in the store under another key. Edits go straight into the
// store, so they come after the save and before reload(); the range checks also ask CheckSlot()
// for a reason that names the field.
class HostileSave : public PersistFixture {
  protected:
    // A game some clips in, saved.
    void saveAGame() {
        g->clips = 777;
        g->funds = 12.5;
        ASSERT_TRUE(saves->SaveGame(0));
    }
    void editRecord(const std::string& key, const std::function<void(json&)>& edit) {
        // The edit goes past SaveGame(), so the record can hold what the game would not write. The
        // key must already hold JSON, as it does after saveAGame().
        json record = json::parse(prefs->getString(key));
        edit(record);
        prefs->setString(key, record.dump());
    }
    // The five lines of the message log the player sees, newest first.
    std::vector<std::string> shownLog() const {
        return {g->textMessage1, g->textMessage2, g->textMessage3, g->textMessage4, g->textMessage5};
    }
    bool logShows(const std::string& part) const {
        for (const std::string& line : shownLog())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Takes the exact title, and gives null when no notice with it is up, which is also how the
    // tests see that one was taken down.
    const platform::Notice* notice(const std::string& title) const {
        for (const platform::Notice& n : engine->notices().shown())
            if (n.title == title) return &n;
        return nullptr;
    }
    // A project of the record in the store's file, by its id.
    json savedProject(const std::string& id) const {
        // Read from the file and not through prefs, so a change that never left memory is not
        // found.
        const json record = json::parse(inFile("PROJECTS_0"));
        for (const json& p : record["projects"])
            if (p["id"] == id) return p;
        // This gives a JSON null. Asking it for a member yields null again, so a project that is
        // missing fails the comparison and throws nothing.
        return nullptr;
    }
    // Gives copies of the keys, so a caller can delete them from the store while going through the
    // result. rfind() from position 0 can match at the start alone, which makes it a test for a
    // prefix.
    std::vector<std::string> keysBeginning(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& key : prefs->keys())
            if (key.rfind(prefix, 0) == 0) found.push_back(key);
        return found;
    }
};

TEST_F(HostileSave, AnUnreadableSlotIsToldAfterTheOpeningMessageWithWhereItIsKept) {
    saveAGame();
    // The closing brace is missing, so the record cannot even be parsed.
    prefs->setString("GAMECONTROLLER_0", "{\"clips\": \"many\"");
    reload();
    EXPECT_EQ(g->clips, 0);
    EXPECT_TRUE(logShows("Your saved game could not be read")) << "pushed out of the log by the greeting";
    const platform::Notice* n = notice("Your saved game could not be read");
    ASSERT_NE(n, nullptr);
    const auto kept = keysBeginning("UNREADABLE_");
    ASSERT_FALSE(kept.empty());
    // The prefix ends at the first underscore after "UNREADABLE_", which is 11 characters long:
    // UNREADABLE_x_COMBAT_0 would give UNREADABLE_x_. The notice has to show this and the path of
    // the store, or the player could not find what was kept.
    const std::string prefix = kept[0].substr(0, kept[0].find("_", std::string("UNREADABLE_").size()) + 1);
    EXPECT_NE(n->text.find(prefs->path().string()), std::string::npos) << n->text;
    EXPECT_NE(n->text.find(prefix), std::string::npos) << n->text;
}

// Each case makes one value of a saved game into one the game never makes.
struct BadValue {
    const char* name;
    const char* key;
    std::function<void(json&)> edit;
};

TEST_F(HostileSave, ValuesNoGameMakesMakeTheSlotUnreadable) {
    const std::string many(300000, 'x');
    const BadValue cases[] = {
        {"clips NaN", "GAMECONTROLLER_0", [](json& j) { j["clips"] = "NaN"; }},
        {"funds infinite", "GAMECONTROLLER_0", [](json& j) { j["funds"] = "Infinity"; }},
        {"demand -infinite", "GAMECONTROLLER_0", [](json& j) { j["demand"] = "-Infinity"; }},
        {"probeSpeed NaN", "GAMECONTROLLER_0", [](json& j) { j["probeSpeed"] = "NaN"; }},
        {"stockID at its end", "GAMECONTROLLER_0", [](json& j) { j["stockID"] = 2147483647; }},
        {"stratCounter past the pool", "GAMECONTROLLER_0", [](json& j) { j["stratCounter"] = 50; }},
        {"rounds beyond any pool", "GAMECONTROLLER_0", [](json& j) { j["rounds"] = 1e9; }},
        {"round past the rounds", "GAMECONTROLLER_0", [](json& j) { j["currentRound"] = 3; }},
        {"rCounter below 0", "GAMECONTROLLER_0", [](json& j) { j["rCounter"] = -1; }},
        {"pick huge", "GAMECONTROLLER_0", [](json& j) { j["pick"] = 1e300; }},
        {"riskiness 0", "GAMECONTROLLER_0", [](json& j) { j["riskiness"] = 0; }},
        {"move 3", "GAMECONTROLLER_0", [](json& j) { j["hMove"] = 3; }},
        {"the slider past its end", "GAMECONTROLLER_0", [](json& j) { j["sliderPos"] = 1e300; }},
        {"the slider below its start", "GAMECONTROLLER_0", [](json& j) { j["sliderPos"] = -0.5; }},
        {"portfolio of six", "GAMECONTROLLER_0", [](json& j) { j["portfolioSize"] = 6; }},
        {"eleven chips", "GAMECONTROLLER_0", [](json& j) { j["qChips"].push_back(j["qChips"][0]); }},
        {"a holding priced NaN", "GAMECONTROLLER_0",
         [](json& j) {
             j["stocks"] = json::array({{{"id", "1"}, {"symbol", "AB"}, {"price", "NaN"}, {"amount", 3.0}}});
         }},
        {"a project shown twice", "GAMECONTROLLER_0",
         [](json& j) {
             j["activeProjects"] = json::array({{{"id", "projectButton1"}}, {{"id", "projectButton1"}}});
         }},
        {"20,000 shown projects", "GAMECONTROLLER_0",
         [](json& j) {
             json list = json::array();
             // The ids all differ, so the length of the list is at fault here and not a repeated
             // entry.
             for (int i = 0; i < 20000; ++i) list.push_back({{"id", "projectButton" + std::to_string(i)}});
             j["activeProjects"] = list;
         }},
        {"a 300,000-character price tag", "PROJECTS_0",
         [&](json& j) { j["projects"][0]["priceTag"] = many; }},
        {"projects beyond the catalogue", "PROJECTS_0",
         [](json& j) {
             for (int i = 0; i < 5; ++i)
                 j["projects"].push_back({{"id", "projectButtonX" + std::to_string(i)}});
         }},
        {"a project flag of 2", "PROJECTS_0", [](json& j) { j["projects"][3]["flag"] = 2; }},
        {"300,000 reveals", "OBJECTS_0",
         [](json& j) { j["listOfAllDisplayCalls"] = std::vector<int32_t>(300000, 8); }},
        {"a reveal that does not exist", "OBJECTS_0",
         [](json& j) {
             // 8 is a reveal that other cases load, so the check has to go on past the first entry
             // to find 99.
             j["listOfAllDisplayCalls"] = {8, 99};
         }},
        {"combat clock NaN", "COMBAT_0", [](json& j) { j["battleClock"] = "NaN"; }},
        {"hazard remediation below 0", "GAMECONTROLLER_0", [](json& j) { j["probeHaz"] = -1; }},
        {"half a point of speed", "GAMECONTROLLER_0", [](json& j) { j["probeSpeed"] = 0.5; }},
        {"trust below 0", "GAMECONTROLLER_0", [](json& j) { j["probeTrust"] = -2; }},
        {"probes below 0", "GAMECONTROLLER_0", [](json& j) { j["probeCount"] = -1; }},
        {"free probes", "GAMECONTROLLER_0", [](json& j) { j["probeCost"] = 0; }},
        {"an empty universe", "GAMECONTROLLER_0", [](json& j) { j["totalMatter"] = 0; }},
        {"honor booked twice", "COMBAT_0", [](json& j) { j["honorCount"] = 2; }},
        {"a battle number of 0", "COMBAT_0", [](json& j) { j["battleNumbers"][4] = 0; }},
        {"more numbers than places", "COMBAT_0", [](json& j) { j["battleNumbers"].push_back(1); }},
        {"a record above the size limit", "COMBAT_0",
         [](json& j) { j["padding"] = std::string(saved::kMaxRecordBytes, 'p'); }},
        {"more values than any record holds", "OBJECTS_0",
         [](json& j) { j["columnAObjectList"] = std::vector<std::string>(saved::kMaxRecordValues, "a"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A notice left from the case before would make the check below pass for nothing.
        engine->notices() = platform::Notices{};
        saveAGame();
        editRecord(c.key, c.edit);
        reload();
        EXPECT_EQ(g->clips, 0) << "a fresh game begins";
        EXPECT_NE(notice("Your saved game could not be read"), nullptr);
        EXPECT_FALSE(keysBeginning("UNREADABLE_").empty());
        // Kept keys go too, or the next case would find these and take them for its own.
        for (const std::string& key : keysBeginning("UNREADABLE_")) prefs->deleteKey(key);
    }
}

// Each range a load checks, at its end: the last value the game can make loads, the first one past
// it is refused, and the refusal names the field.
struct RangeEnd {
    const char* field;  // as the refusal names it
    const char* key;
    std::function<void(json&)> refused, accepted;
};

// Sets one member of a record to a value.
std::function<void(json&)> put(const char* member, json value) {
    // The lambda keeps the bare pointer, so member has to be a string literal or something else
    // that outlives it; the value is copied.
    return [member, value](json& j) { j[member] = value; };
}
// A list member of `n` copies of a value.
std::function<void(json&)> many(const char* member, size_t n, json value) {
    return [member, n, value](json& j) { j[member] = json(std::vector<json>(n, value)); };
}
// A record grown to exactly `size` by a padding member no game reads.
std::function<void(json&)> paddedTo(size_t size) {
    return [size](json& j) {
        j["padding"] = "";
        // The member is added empty first, so its name and quotes are counted. From there each p
        // adds one byte: a record of 900 bytes meant to reach 1000 gets 100 of them.
        const size_t now = j.dump().size();
        // Guards the subtraction below, which is unsigned and would wrap to a huge length.
        ASSERT_LE(now, size);
        j["padding"] = std::string(size - now, 'p');
    };
}
// A record of exactly `n` values, the padding list filling up what the record lacks.
std::function<void(json&)> valuesTo(size_t n) {
    return [n](json& j) {
        j["padding"] = json::array({0});
        // The count includes the single 0 put in above, which the new list replaces; hence the +
        // 1. With 40 values counted and 50 wanted, 11 zeros go in: 40 - 1 + 11 = 50.
        const size_t now = saved::shapeOf(j.dump()).values;
        ASSERT_LE(now, n);
        j["padding"] = json(std::vector<int>(n - now + 1, 0));
    };
}
std::function<void(json&)> inProject(const char* member, json value) {
    return [member, value](json& j) { j["projects"][0][member] = value; };
}
std::function<void(json&)> inStock(const char* member, json value) {
    return [member, value](json& j) {
        // Starts from a stock with ordinary values, so the member given is the one thing left to
        // refuse. portfolioSize is set to 1 below, so that it agrees with the list.
        json stock = {{"id", "1"}, {"symbol", "AB"}, {"price", 2.0}, {"amount", 3.0}};
        stock[member] = value;
        j["stocks"] = json::array({stock});
        j["portfolioSize"] = 1;
    };
}
std::function<void(json&)> holdings(size_t n) {
    return [n](json& j) {
        // n holdings, with portfolioSize to match. The stocks case puts 5 back over it, so that
        // six entries are refused for the list and not for portfolioSize, which ends at 5 itself.
        j["stocks"] =
            json(std::vector<json>(n, {{"id", "1"}, {"symbol", "AB"}, {"price", 2.0}, {"amount", 3.0}}));
        j["portfolioSize"] = n;
    };
}
// b runs on what a has left, so where they set the same member b wins.
std::function<void(json&)> both(std::function<void(json&)> a, std::function<void(json&)> b) {
    return [a, b](json& j) {
        a(j);
        b(j);
    };
}

TEST_F(HostileSave, EachRangeEndsWhereTheGameStops) {
    // These are the longest texts that load; each refused case adds a single letter.
    const std::string label(256, 'l'), description(1024, 'd'), id(64, 'i');
    const double catalogue = double(g->projectList->projects.size());
    // Where a limit depends on another field both are set: currentRound 5 of 4 rounds is refused
    // and 4 of 4 loads. 5e-324 is the smallest double above 0, so probeCost and totalMatter may be
    // as small as a double gets but not 0. 1e15 + 1 is still exact in a double, whose whole
    // numbers have no gaps up to 2^53, about 9e15, so the refused value does differ from the
    // limit. 2147483647 is the largest 32-bit int, which leaves no next stockID.
    const RangeEnd cases[] = {
        {"stockID", "GAMECONTROLLER_0", put("stockID", 2147483647), put("stockID", 2147483646)},
        {"stockID", "GAMECONTROLLER_0", put("stockID", -1), put("stockID", 0)},
        {"portfolioSize", "GAMECONTROLLER_0", put("portfolioSize", 6), holdings(5)},
        {"portfolioSize", "GAMECONTROLLER_0", put("portfolioSize", -1), put("portfolioSize", 0)},
        {"stratCounter", "GAMECONTROLLER_0", put("stratCounter", 8), put("stratCounter", 7)},
        {"stratCounter", "GAMECONTROLLER_0", put("stratCounter", -1), put("stratCounter", 0)},
        {"resultsFlag", "GAMECONTROLLER_0", put("resultsFlag", 2), put("resultsFlag", 1)},
        {"rounds", "GAMECONTROLLER_0", put("rounds", 65), both(put("rounds", 64), put("currentRound", 64))},
        {"rounds", "GAMECONTROLLER_0", put("rounds", 2.5), put("rounds", 0)},
        {"currentRound", "GAMECONTROLLER_0", both(put("rounds", 4), put("currentRound", 5)),
         both(put("rounds", 4), put("currentRound", 4))},
        {"currentRound", "GAMECONTROLLER_0", put("currentRound", -1), put("currentRound", 0)},
        {"rCounter", "GAMECONTROLLER_0", put("rCounter", 11), put("rCounter", 10)},
        {"rCounter", "GAMECONTROLLER_0", put("rCounter", -1), put("rCounter", 0)},
        {"tourneyInProg", "GAMECONTROLLER_0", put("tourneyInProg", 2), put("tourneyInProg", 1)},
        {"pick", "GAMECONTROLLER_0", put("pick", 11), put("pick", 10)},
        {"pick", "GAMECONTROLLER_0", put("pick", -2), put("pick", -1)},
        {"hMove", "GAMECONTROLLER_0", put("hMove", 0), put("hMove", 1)},
        {"vMovePrev", "GAMECONTROLLER_0", put("vMovePrev", 3), put("vMovePrev", 2)},
        // The three risk levels of the engine's list, and nothing between them.
        {"riskiness", "GAMECONTROLLER_0", put("riskiness", 0), put("riskiness", 1)},
        {"riskiness", "GAMECONTROLLER_0", put("riskiness", 2), put("riskiness", 5)},
        {"riskiness", "GAMECONTROLLER_0", put("riskiness", 6), put("riskiness", 7)},
        {"riskiness", "GAMECONTROLLER_0", put("riskiness", 8), put("riskiness", 7)},
        {"maxPort", "GAMECONTROLLER_0", put("maxPort", 6), put("maxPort", 5)},
        {"maxPort", "GAMECONTROLLER_0", put("maxPort", -1), put("maxPort", 0)},
        {"dismantle", "GAMECONTROLLER_0", put("dismantle", 10), put("dismantle", 9)},
        {"dismantle", "GAMECONTROLLER_0", put("dismantle", -1), put("dismantle", 0)},
        {"sliderPos", "GAMECONTROLLER_0", put("sliderPos", 200.0001), put("sliderPos", 200)},
        {"sliderPos", "GAMECONTROLLER_0", put("sliderPos", -0.0001), put("sliderPos", 0)},
        {"qChips", "GAMECONTROLLER_0", many("qChips", 11, {{"waveSeed", 1}, {"value", 0}, {"active", 0}}),
         many("qChips", 10, {{"waveSeed", 1}, {"value", 0}, {"active", 0}})},
        {"qChips.active", "GAMECONTROLLER_0",
         many("qChips", 1, {{"waveSeed", 1}, {"value", 0}, {"active", 2}}),
         many("qChips", 1, {{"waveSeed", 1}, {"value", 0}, {"active", 1}})},
        {"stocks", "GAMECONTROLLER_0", both(holdings(6), put("portfolioSize", 5)), holdings(5)},
        {"stocks.id", "GAMECONTROLLER_0", inStock("id", std::string(12, '1')),
         inStock("id", std::string(11, '1'))},
        {"stocks.symbol", "GAMECONTROLLER_0", inStock("symbol", "ABCD"), inStock("symbol", "ABC")},
        {"stocks.price", "GAMECONTROLLER_0", inStock("price", -0.01), inStock("price", 0)},
        {"stocks.amount", "GAMECONTROLLER_0", inStock("amount", 1e6 + 1), inStock("amount", 1e6)},
        {"stocks.amount", "GAMECONTROLLER_0", inStock("amount", 2.5), inStock("amount", 0)},
        {"activeProjects", "GAMECONTROLLER_0",
         [&](json& j) {
             // From 0 to catalogue is one entry more than the catalogue has: with 3 projects, X0
             // to X3 are four. The ids differ, as a repeated one would be refused for that.
             j["activeProjects"] = json::array();
             for (double i = 0; i <= catalogue; ++i)
                 j["activeProjects"].push_back({{"id", "projectButtonX" + std::to_string(int(i))}});
         },
         [&](json& j) {
             j["activeProjects"] = json::array();
             for (double i = 1; i <= catalogue; ++i)
                 j["activeProjects"].push_back({{"id", "projectButtonX" + std::to_string(int(i))}});
         }},
        {"activeProjects", "GAMECONTROLLER_0", many("activeProjects", 1, {{"id", id + "i"}}),
         many("activeProjects", 1, {{"id", id}})},
        {"probeNav", "GAMECONTROLLER_0", put("probeNav", 1e9 + 1), put("probeNav", 1e9)},
        {"probeHaz", "GAMECONTROLLER_0", put("probeHaz", -1), put("probeHaz", 0)},
        {"probeTrust", "GAMECONTROLLER_0", put("probeTrust", 0.5), put("probeTrust", 1)},
        {"probeCount", "GAMECONTROLLER_0", put("probeCount", -1e-300), put("probeCount", 0)},
        {"drifterCount", "GAMECONTROLLER_0", put("drifterCount", -1), put("drifterCount", 0)},
        {"probeCost", "GAMECONTROLLER_0", put("probeCost", 0), put("probeCost", 5e-324)},
        {"totalMatter", "GAMECONTROLLER_0", put("totalMatter", 0), put("totalMatter", 5e-324)},
        {"honorCount", "COMBAT_0", put("honorCount", 2), put("honorCount", 1)},
        {"honorCount", "COMBAT_0", put("honorCount", -1), put("honorCount", 0)},
        {"battleID", "COMBAT_0", put("battleID", 1e15 + 1), put("battleID", 1e15)},
        {"battleID", "COMBAT_0", put("battleID", -1), put("battleID", 0)},
        {"battleNumbers", "COMBAT_0", many("battleNumbers", 106, 1), many("battleNumbers", 105, 1)},
        {"battleNumbers", "COMBAT_0", many("battleNumbers", 1, 0), many("battleNumbers", 1, 1)},
        {"battleNumbers", "COMBAT_0", many("battleNumbers", 1, 1e15 + 1), many("battleNumbers", 1, 1e15)},
        {"battleName", "COMBAT_0", put("battleName", label + "l"), put("battleName", label)},
        {"listOfAllDisplayCalls", "OBJECTS_0", many("listOfAllDisplayCalls", 1, 22),
         many("listOfAllDisplayCalls", 1, 21)},
        {"listOfAllDisplayCalls", "OBJECTS_0", many("listOfAllDisplayCalls", 1, -1),
         many("listOfAllDisplayCalls", 1, 0)},
        {"listOfAllDisplayCalls", "OBJECTS_0", many("listOfAllDisplayCalls", 10001, 8),
         many("listOfAllDisplayCalls", 10000, 8)},
        {"projects", "PROJECTS_0",
         [](json& j) {
             // The saved list already holds the whole catalogue, so one more is too many, and the
             // unedited list is the largest that loads.
             j["projects"].push_back({{"id", "projectButtonX"}});
         },
         [](json&) {}},
        {"projects.title", "PROJECTS_0", inProject("title", label + "l"), inProject("title", label)},
        {"projects.priceTag", "PROJECTS_0", inProject("priceTag", label + "l"), inProject("priceTag", label)},
        {"projects.description", "PROJECTS_0", inProject("description", description + "d"),
         inProject("description", description)},
        {"projects.flag", "PROJECTS_0", inProject("flag", 2), inProject("flag", 1)},
        {"larger than any game writes", "COMBAT_0", paddedTo(saved::kMaxRecordBytes + 1),
         paddedTo(saved::kMaxRecordBytes)},
        {"more than", "OBJECTS_0", valuesTo(saved::kMaxRecordValues + 1), valuesTo(saved::kMaxRecordValues)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.field);
        saves->DeleteSave(0);
        reload();  // a fresh game, whatever the case before left
        saveAGame();
        editRecord(c.key, c.refused);
        const std::string problem = saves->CheckSlot(0).problem;
        // The field has to be named. A refusal for some other reason would say nothing about this
        // limit.
        EXPECT_NE(problem.find(std::string(c.field)), std::string::npos)
            << "refused for another reason: " << problem;

        engine->notices() = platform::Notices{};
        // This save has to write over the refused edit. The accepted edit of the projects case
        // does nothing, so that case passes only when the list with one too many is gone.
        saveAGame();
        editRecord(c.key, c.accepted);
        // Checked ahead of the reload, so a wrong refusal shows its reason instead of a fresh
        // game.
        ASSERT_EQ(saves->CheckSlot(0).problem, "");
        reload();
        EXPECT_EQ(g->clips, 777) << "the game loads";
        EXPECT_TRUE(engine->notices().shown().empty());
    }
}

// Each of the engine's risk levels comes back as it was saved.
TEST_F(HostileSave, EachRiskLevelLoads) {
    for (double level : {1.0, 5.0, 7.0}) {
        SCOPED_TRACE(level);
        engine->notices() = platform::Notices{};
        // Set before saveAGame(), which writes it out with the rest, and read back below from the
        // game that reload() started.
        g->riskiness = level;
        saveAGame();
        reload();
        EXPECT_EQ(g->clips, 777);
        EXPECT_EQ(g->riskiness, level);
        EXPECT_TRUE(engine->notices().shown().empty());
    }
}

TEST_F(HostileSave, ValuesTheGameDoesMakeStillLoad) {
    saveAGame();
    // The swarm's countdown is infinite while it makes no progress; the others are at their ends.
    editRecord("GAMECONTROLLER_0", [](json& j) {
        // The same text in funds makes the slot unreadable; whether infinity is allowed is decided
        // field by field.
        j["giftCountdown"] = "Infinity";
        j["stockID"] = 2147483646;
        j["pick"] = -1;
        j["riskiness"] = 1;
        j["sliderPos"] = 200;
    });
    reload();
    EXPECT_EQ(g->clips, 777);
    EXPECT_TRUE(std::isinf(g->giftCountdown));
    EXPECT_TRUE(engine->notices().shown().empty());
}

TEST_F(HostileSave, ASaveFromANewerGameIsKeptAsideWithItsOwnMessage) {
    saveAGame();
    EXPECT_EQ(prefs->getInt("SAVE_FORMAT_0"), SaveManager::SAVE_FORMAT_VERSION);
    prefs->setInt("SAVE_FORMAT_0", SaveManager::SAVE_FORMAT_VERSION + 1);
    reload();
    EXPECT_EQ(g->clips, 0);
    EXPECT_TRUE(logShows("from a newer Orvandel"));
    const platform::Notice* n = notice("Your saved game is from a newer Orvandel");
    ASSERT_NE(n, nullptr);
    const auto kept = keysBeginning("NEWER_FORMAT_");
    ASSERT_EQ(kept.size(), 7u);  // the slot's keys, the graphs' history with them
    // This counts on keys() giving COMBAT_0 first, as it comes first in the alphabet among the
    // slot's keys. Cutting its 8 characters off the end leaves the prefix that the kept keys
    // share.
    const std::string prefix = kept[0].substr(0, kept[0].size() - std::string("COMBAT_0").size());
    EXPECT_EQ(json::parse(prefs->getString(prefix + "GAMECONTROLLER_0"))["clips"], 777);
    EXPECT_NE(n->text.find(prefix), std::string::npos) << n->text;
    // A save from before the version was written reads as the first format.
    prefs->deleteKey("SAVE_FORMAT_0");
    saveAGame();
    // Deleted again after the save, which has just written it; without this the slot would carry
    // today's number.
    prefs->deleteKey("SAVE_FORMAT_0");
    reload();
    EXPECT_EQ(g->clips, 777);
}

TEST_F(HostileSave, ProjectsComeBackByTheirIds) {
    g->projectList->project42->flag = 1;
    g->projectList->project42->priceTag = "(bought)";
    saveAGame();
    // The saved catalogue in another order, and with a project this game does not know.
    editRecord("PROJECTS_0", [](json& j) {
        // Turning the list round and dropping its first entry takes out the project that was last.
        // That makes room for the unknown one: the list stays as long as the catalogue, as a
        // longer one would be refused.
        auto& list = j["projects"];
        std::reverse(list.begin(), list.end());
        list.erase(list.begin());
        list.push_back({{"id", "projectButtonUnknown"}, {"priceTag", "?"}, {"flag", 1}});
    });
    reload();
    EXPECT_EQ(g->clips, 777);
    int bought = 0;
    // The sum also shows that the flag of the unknown project, 1 as well, landed on no other
    // project.
    for (const Project& p : g->projectList->projects) bought += p.flag;
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(g->projectList->project42->flag, 1);
    EXPECT_EQ(g->projectList->project42->priceTag, "(bought)");
    EXPECT_EQ(countLog("Couldn't find saved project: projectButtonUnknown"), 1);
}

TEST_F(HostileSave, TheProjectsRecordFollowsEveryChange) {
    saveAGame();
    const std::string before = prefs->getString("PROJECTS_0");
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(prefs->getString("PROJECTS_0"), before);
    g->projectList->project42->flag = 1;
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(savedProject("projectButton42")["flag"], 1);
    g->projectList->project42->priceTag = "(retold)";
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(savedProject("projectButton42")["priceTag"], "(retold)");
    saves->DeleteSave(0);
    // The projects are as they were at the last save, yet the record is gone. A save that left
    // them out for being unchanged would put a slot without projects in the store.
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(savedProject("projectButton42")["priceTag"], "(retold)");
}

TEST_F(HostileSave, ALevelNoGameReachesIsKeptAsideAndReadAsTheFirst) {
    for (int32_t level : {-1, 10}) {
        SCOPED_TRACE(level);
        prefs->setInt("prestigeU", level);
        reload();
        EXPECT_EQ(g->prestigeU, 0);
        EXPECT_GE(g->demand, 0);
        EXPECT_NE(notice("A level could not be read"), nullptr);
        EXPECT_FALSE(prefs->hasKey("prestigeU"));
        const auto kept = keysBeginning("UNREADABLE_");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(prefs->getInt(kept[0]), level);
        prefs->deleteKey(kept[0]);
    }
}

TEST_F(HostileSave, AForeignRowIsToldAndTheRestOfTheStoreIsKept) {
    prefs->setInt("artifact_3", 1);
    saveAGame();
    // Saved and closed before SQLite opens the file by itself, so the row is added to what the
    // store has really written and nothing is written over it afterwards.
    ASSERT_TRUE(prefs->save());
    prefs.reset();
    engine->setPrefs(nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // Plain SQL gets a row into the table that did not come from PrefStore. It also shows that the
    // right file is open: sqlite3_open() can make an empty one for a wrong path, but that would
    // have no table prefs.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('volume', 7, 1, NULL)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    openStore();
    reload();
    EXPECT_EQ(g->clips, 777);
    EXPECT_TRUE(prefs->hasKey("artifact_3"));
    EXPECT_TRUE(logShows("Some saved values could not be read"));
    const platform::Notice* n = notice("Some saved values set aside");
    ASSERT_NE(n, nullptr);
    EXPECT_NE(n->text.find("prefs_aside"), std::string::npos) << n->text;
}

TEST_F(HostileSave, AStoreThatCannotBeWrittenIsLoadedPlayedAndSavedOnceItCan) {
    saveAGame();
    engine->setPrefs(nullptr);
    prefs.reset();  // closed, so that no journal files are left for the read-only directory
    // Permission bits do not hold back root, so without this a run as root could write to the
    // directory all the same.
    asOrdinaryUser(dir, [&] {
        // Reading and entering stay allowed, creating files does not. SQLite needs to put a
        // journal beside the database to write, so the save can be read and not changed.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        openStore();
        EXPECT_EQ(prefs->state(), platform::StoreState::ReadOnly);
        reload();
        EXPECT_EQ(g->clips, 777) << "the save is loaded";
        const platform::Notice* n = notice("Saving is not possible");
        ASSERT_NE(n, nullptr);
        EXPECT_NE(n->text.find(file().string()), std::string::npos) << n->text;
        // The test has tried no save on this store yet: the read-only state alone has to set the
        // mark.
        EXPECT_TRUE(saves->lastSaveFailed()) << "the warning mark shows at once";
        g->clips = 800;
        // The 800 clips stay in the running game and reach the file with the later save.
        EXPECT_FALSE(saves->SaveGame(0));

        fs::permissions(dir, fs::perms::owner_all);
        // The store was not opened again. The same one has to notice that it may write now.
        EXPECT_TRUE(saves->SaveGame(0));
        EXPECT_FALSE(saves->lastSaveFailed());
        EXPECT_EQ(notice("Saving is not possible"), nullptr) << "taken down once saving works";
        EXPECT_NE(notice("Saving works again"), nullptr);
        EXPECT_TRUE(logShows("Saving works again"));
        EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 800);
    });
}

TEST_F(HostileSave, AStoreDeletedUnderTheGameFailsTheSaveAndIsMadeAnew) {
    saveAGame();
    // On a POSIX system an open file can be deleted and still be written to, so a save here could
    // seem to work while its data goes nowhere. Hence the save has to find out that the file is
    // gone.
    fs::remove_all(dir);
    g->clips = 900;
    EXPECT_FALSE(saves->SaveGame(0)) << "nothing reached a file the player keeps";
    EXPECT_TRUE(saves->lastSaveFailed());
    EXPECT_NE(notice("The save file was removed"), nullptr);
    // The second save makes the directory and the file again and writes the clips that the first
    // one could not.
    EXPECT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(notice("The save file was removed"), nullptr);
    EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 900);
}

}  // namespace
