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

// The tests follow one path: saveAGame() writes a good slot, something then spoils it, and
// reload() brings up a game from what is left. What counts is the state of g, the notices and log
// lines shown, and the keys under which the spoiled values were kept.
class HostileSave : public PersistFixture {
  protected:
    // A game some clips in, saved.
    void saveAGame() {
        // 777 is the mark of this save: after a reload, 777 clips mean it was loaded and 0 that a
        // fresh game began.
        g->clips = 777;
        g->funds = 12.5;
        ASSERT_TRUE(saves->SaveGame(0));
    }
    void editRecord(const std::string& key, const std::function<void(json&)>& edit) {
        // The key must already hold a valid record, because json::parse() throws on anything else.
        // Call it after saveAGame().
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
    const platform::Notice* notice(const std::string& title) const {
        // Null if no such notice is on show. The pointer leads into the engine's own list, so ask
        // again after a save or reload that may change the notices.
        for (const platform::Notice& n : engine->notices().shown())
            if (n.title == title) return &n;
        return nullptr;
    }
    // A project of the record in the store's file, by its id.
    json savedProject(const std::string& id) const {
        // Goes by what has reached the file, not by what prefs holds in memory. An unknown id
        // gives JSON null, which matches none of the values expected.
        const json record = json::parse(inFile("PROJECTS_0"));
        for (const json& p : record["projects"])
            if (p["id"] == id) return p;
        return nullptr;
    }
    std::vector<std::string> keysBeginning(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& key : prefs->keys())
            if (key.rfind(prefix, 0) == 0) found.push_back(key);
        return found;
    }
};

TEST_F(HostileSave, AnUnreadableSlotIsToldAfterTheOpeningMessageWithWhereItIsKept) {
    saveAGame();
    // The object is never closed, so the record fails as JSON before the type of clips matters.
    prefs->setString("GAMECONTROLLER_0", "{\"clips\": \"many\"");
    reload();
    EXPECT_EQ(g->clips, 0);
    EXPECT_TRUE(logShows("Your saved game could not be read")) << "pushed out of the log by the greeting";
    const platform::Notice* n = notice("Your saved game could not be read");
    ASSERT_NE(n, nullptr);
    const auto kept = keysBeginning("UNREADABLE_");
    ASSERT_FALSE(kept.empty());
    // Cuts the key after the first underscore that follows UNREADABLE_, so
    // UNREADABLE_x_GAMECONTROLLER_0 gives UNREADABLE_x_. The notice must name this common
    // beginning, by which the player can find the kept keys.
    const std::string prefix = kept[0].substr(0, kept[0].find("_", std::string("UNREADABLE_").size()) + 1);
    EXPECT_NE(n->text.find(prefs->path().string()), std::string::npos) << n->text;
    EXPECT_NE(n->text.find(prefix), std::string::npos) << n->text;
}

// Each case makes one value of a saved game into one the game never makes.
struct BadValue {
    // The name labels a failure, the key says which record is changed, and edit receives that
    // record parsed.
    const char* name;
    const char* key;
    std::function<void(json&)> edit;
};

TEST_F(HostileSave, ValuesNoGameMakesMakeTheSlotUnreadable) {
    // The price tag case captures this by reference, so it has to outlive the loop that runs the
    // cases.
    const std::string many(300000, 'x');
    // Several cases lie just past a limit: 2147483647 is refused for stockID while the next test
    // loads 2147483646, and a sliderPos of -0.5 fails where 200 passes. Moving a limit in the load
    // checks means moving its case here and its partner there.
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
             // Both entries are well formed by themselves; only comparing the ids with each other
             // reveals the fault.
             j["activeProjects"] = json::array({{{"id", "projectButton1"}}, {{"id", "projectButton1"}}});
         }},
        {"20,000 shown projects", "GAMECONTROLLER_0",
         [](json& j) {
             json list = json::array();
             for (int i = 0; i < 20000; ++i) list.push_back({{"id", "projectButton" + std::to_string(i)}});
             j["activeProjects"] = list;
         }},
        {"a 300,000-character price tag", "PROJECTS_0",
         [&](json& j) { j["projects"][0]["priceTag"] = many; }},
        {"projects beyond the catalogue", "PROJECTS_0",
         [](json& j) {
             // It is the number of entries that is refused, not the unknown ids:
             // ProjectsComeBackByTheirIds loads a list with one unknown project in place of a
             // known one.
             for (int i = 0; i < 5; ++i)
                 j["projects"].push_back({{"id", "projectButtonX" + std::to_string(i)}});
         }},
        {"a project flag of 2", "PROJECTS_0", [](json& j) { j["projects"][3]["flag"] = 2; }},
        {"300,000 reveals", "OBJECTS_0",
         [](json& j) { j["listOfAllDisplayCalls"] = std::vector<int32_t>(300000, 8); }},
        {"a reveal that does not exist", "OBJECTS_0",
         [](json& j) {
             // 8 is also the number that the case above repeats, so here the 99 has to be what is
             // refused.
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
        // Notices outlast a reload, so without this the notice of an earlier case would satisfy
        // the check of a later one.
        engine->notices() = platform::Notices{};
        // Writes a good slot again over whatever the last case left, so each case differs from a
        // valid save by its own edit only.
        saveAGame();
        editRecord(c.key, c.edit);
        reload();
        EXPECT_EQ(g->clips, 0) << "a fresh game begins";
        EXPECT_NE(notice("Your saved game could not be read"), nullptr);
        EXPECT_FALSE(keysBeginning("UNREADABLE_").empty());
        // Removed so that the check above proves for each case anew that its slot was kept.
        for (const std::string& key : keysBeginning("UNREADABLE_")) prefs->deleteKey(key);
    }
}

// The counterpart of the test before: checks made too strict would throw away real games. Each
// value here is the last one still allowed or a special one the game does produce.
TEST_F(HostileSave, ValuesTheGameDoesMakeStillLoad) {
    saveAGame();
    // The swarm's countdown is infinite while it makes no progress; the others are at their ends.
    editRecord("GAMECONTROLLER_0", [](json& j) {
        j["giftCountdown"] = "Infinity";
        // One below the largest 32-bit integer, so the next holding can still be numbered without
        // overflow.
        j["stockID"] = 2147483646;
        j["pick"] = -1;
        j["riskiness"] = 1;
        j["sliderPos"] = 200;
    });
    reload();
    EXPECT_EQ(g->clips, 777);
    EXPECT_TRUE(std::isinf(g->giftCountdown));
    // An accepted save must load without a word to the player.
    EXPECT_TRUE(engine->notices().shown().empty());
}

TEST_F(HostileSave, ASaveFromANewerGameIsKeptAsideWithItsOwnMessage) {
    saveAGame();
    EXPECT_EQ(prefs->getInt("SAVE_FORMAT_0"), SaveManager::SAVE_FORMAT_VERSION);
    // Only the number changes. The records stay perfectly readable, so the slot is put aside for
    // its format alone and must not be reported as damaged.
    prefs->setInt("SAVE_FORMAT_0", SaveManager::SAVE_FORMAT_VERSION + 1);
    reload();
    EXPECT_EQ(g->clips, 0);
    EXPECT_TRUE(logShows("from a newer Orvandel"));
    const platform::Notice* n = notice("Your saved game is from a newer Orvandel");
    ASSERT_NE(n, nullptr);
    const auto kept = keysBeginning("NEWER_FORMAT_");
    ASSERT_EQ(kept.size(), 7u);  // the slot's keys, the graphs' history with them
    // This needs the first key found to be the one ending in COMBAT_0. Taking off those 8
    // characters leaves the beginning shared by the kept keys, and the next line finds no record
    // if another key comes first.
    const std::string prefix = kept[0].substr(0, kept[0].size() - std::string("COMBAT_0").size());
    EXPECT_EQ(json::parse(prefs->getString(prefix + "GAMECONTROLLER_0"))["clips"], 777);
    EXPECT_NE(n->text.find(prefix), std::string::npos) << n->text;
    // A save from before the version was written reads as the first format.
    prefs->deleteKey("SAVE_FORMAT_0");
    // saveAGame() writes the format number again, so it has to be deleted once more before the
    // reload.
    saveAGame();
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
        // After the reversal the first entry is the one that was last, and it is dropped before
        // the unknown one is added. The number of entries stays the same, so the limit on the size
        // of the catalogue plays no part.
        auto& list = j["projects"];
        std::reverse(list.begin(), list.end());
        list.erase(list.begin());
        list.push_back({{"id", "projectButtonUnknown"}, {"priceTag", "?"}, {"flag", 1}});
    });
    reload();
    EXPECT_EQ(g->clips, 777);
    int bought = 0;
    // The unknown project also carries a flag of 1. A sum of 1 shows that it landed on no other
    // project, as it would if entries were matched by position.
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
    // With no project changed, a second save must leave the very same text.
    EXPECT_EQ(prefs->getString("PROJECTS_0"), before);
    // Flag and price tag are changed in separate saves, so each has to be noticed by itself.
    g->projectList->project42->flag = 1;
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(savedProject("projectButton42")["flag"], 1);
    g->projectList->project42->priceTag = "(retold)";
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(savedProject("projectButton42")["priceTag"], "(retold)");
    // No project changes between this deletion and the next save, yet the record must be written
    // again. A save that skips unchanged projects would otherwise leave the slot without them.
    saves->DeleteSave(0);
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(savedProject("projectButton42")["priceTag"], "(retold)");
}

TEST_F(HostileSave, ALevelNoGameReachesIsKeptAsideAndReadAsTheFirst) {
    // One level from below the range and one from above it.
    for (int32_t level : {-3, 10}) {
        SCOPED_TRACE(level);
        prefs->setInt("prestigeU", level);
        reload();
        EXPECT_EQ(g->prestigeU, 0);
        // A level of -3 taken as it stands could turn the demand negative.
        EXPECT_GE(g->demand, 0);
        EXPECT_NE(notice("A level could not be read"), nullptr);
        // The bad value is moved, not copied; left in place it would be reported again at each
        // start.
        EXPECT_FALSE(prefs->hasKey("prestigeU"));
        const auto kept = keysBeginning("UNREADABLE_");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(prefs->getInt(kept[0]), level);
        // Removed so that the second level also finds exactly one kept key.
        prefs->deleteKey(kept[0]);
    }
}

TEST_F(HostileSave, AForeignRowIsToldAndTheRestOfTheStoreIsKept) {
    prefs->setInt("artifact_3", 1);
    saveAGame();
    ASSERT_TRUE(prefs->save());
    // Our own store is closed first, so the row goes in through a separate connection, as another
    // program would write it.
    prefs.reset();
    engine->setPrefs(nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('volume', 7, 1, NULL)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    openStore();
    reload();
    // One row that cannot be read costs neither the slot nor the artifact beside it.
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
    // Permission bits do not hold back root, so under root the store would stay writable and the
    // test would prove nothing.
    asOrdinaryUser(dir, [&] {
        // Without write permission on the directory SQLite cannot create its journal, whatever the
        // rights of the file itself.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        openStore();
        EXPECT_EQ(prefs->state(), platform::StoreState::ReadOnly);
        reload();
        EXPECT_EQ(g->clips, 777) << "the save is loaded";
        const platform::Notice* n = notice("Saving is not possible");
        ASSERT_NE(n, nullptr);
        EXPECT_NE(n->text.find(file().string()), std::string::npos) << n->text;
        EXPECT_TRUE(saves->lastSaveFailed()) << "the warning mark shows at once";
        g->clips = 800;
        EXPECT_FALSE(saves->SaveGame(0));

        fs::permissions(dir, fs::perms::owner_all);
        // The store is not opened again here: the save itself has to find that writing has become
        // possible.
        EXPECT_TRUE(saves->SaveGame(0));
        EXPECT_FALSE(saves->lastSaveFailed());
        EXPECT_EQ(notice("Saving is not possible"), nullptr) << "taken down once saving works";
        EXPECT_NE(notice("Saving works again"), nullptr);
        EXPECT_TRUE(logShows("Saving works again"));
        // 800 was set while saving failed, so what was played in the meantime is not lost.
        EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 800);
    });
}

TEST_F(HostileSave, AStoreDeletedUnderTheGameFailsTheSaveAndIsMadeAnew) {
    saveAGame();
    // On a POSIX system a deleted file stays usable through an open handle. A save could thus
    // appear to succeed while its data vanishes when the game closes.
    fs::remove_all(dir);
    g->clips = 900;
    EXPECT_FALSE(saves->SaveGame(0)) << "nothing reached a file the player keeps";
    EXPECT_TRUE(saves->lastSaveFailed());
    EXPECT_NE(notice("The save file was removed"), nullptr);
    // The same call now succeeds, so the failed save before it has left the store able to make its
    // directory and file again.
    EXPECT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(notice("The save file was removed"), nullptr);
    EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 900);
}

}  // namespace
