// What lasts across games (levels, artifacts, explored squares) is never lost to an import or a
// restore made over a game not yet played; and the smaller faults of saving and loading: a save of
// a newer format found again, Earth values checked, a full disk told, cards taken down by the next
// game, one rule for artifacts, unreadable restore points refused, restore points numbered to the
// end, and the command line saying what it set aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "PersistFixture.h"
#include "common/NodeBuild.h"
#include "persist/ExportFile.h"
#include "persist/RestorePoints.h"
#include "persist/StoredGame.h"
#include "persist/Transfer.h"
#include "prestige/ArtifactManager.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Reason = SaveManager::RestoreReason;

class Lasting : public PersistFixture {
  protected:
    // Three games along: on square (3, 0), with the artifacts and squares of the three left.
    void threeGamesAlong() {
        for (const char* key :
             {"artifact_0", "artifact_3", "artifact_12", "space_0_0", "space_1_0", "space_2_0"})
            prefs->setInt(key, 1);
        prefs->setInt("prestigeU", 3);
        ASSERT_TRUE(prefs->save());
        reload();
    }
    // A game played on the first square and exported there: it holds no artifact and no square.
    saved::StoredGame firstSquareGame() {
        g->clips = 321;
        g->ticks = 6000;
        EXPECT_TRUE(saves->SaveGame(0));
        saved::StoredGame game = saved::takeGame(*prefs);
        for (auto it = game.values.begin(); it != game.values.end();)
            it = it->first.starts_with("artifact_") || it->first.starts_with("space_") ? game.values.erase(it)
                                                                                       : std::next(it);
        game.values["prestigeU"] = 0;
        game.values["prestigeS"] = 0;
        return game;
    }
    std::set<std::string> lastingKeys() const {
        std::set<std::string> keys;
        for (const std::string& k : prefs->keys())
            if (k.starts_with("artifact_") || k.starts_with("space_")) keys.insert(k);
        return keys;
    }
    const platform::Notice* notice(const std::string& title) const {
        for (const platform::Notice& n : engine->notices().shown())
            if (n.title == title) return &n;
        return nullptr;
    }
    // The command line's now: no game of the test's runs on the directory.
    void leaveTheDirectory() {
        engine->setPrefs(nullptr);
        prefs.reset();
        engine.reset();
    }
    static const std::set<std::string>& threeGames() {
        static const std::set<std::string> keys{"artifact_0", "artifact_12", "artifact_3",
                                                "space_0_0",  "space_1_0",   "space_2_0"};
        return keys;
    }
};

// [SECTION] what lasts ------------------------------------------------------------------------------

TEST_F(Lasting, AnImportOverAFreshGameAsksBeforeItTakesAwayWhatLasts) {
    const saved::StoredGame incoming = firstSquareGame();
    saves->DeleteSave(0);
    threeGamesAlong();  // a fresh game, as right after a change of universe
    const auto before = prefs->keys();

    const std::string refused = saves->Import(incoming);
    EXPECT_EQ(refused.rfind(SaveManager::kLosesWhatLasts, 0), 0u) << refused;
    for (const char* named :
         {"artifacts 0, 12 and 3", "(0, 0), (1, 0) and (2, 0)", "world level 4 (it has 1)"})
        EXPECT_NE(refused.find(named), std::string::npos) << refused;
    EXPECT_EQ(prefs->keys(), before) << "nothing was changed";
    EXPECT_FALSE(engine->sceneLoadPending());

    // Asked and answered: it is done, and what lasted is kept in a restore point of its own.
    ASSERT_EQ(saves->Import(incoming, true), "");
    reload();
    EXPECT_EQ(g->clips, 321);
    EXPECT_TRUE(lastingKeys().empty());
    const auto points = saves->ListRestorePoints();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().reason, "before an import");
    EXPECT_EQ(points.front().summary.phase, saved::kNoGamePhase);
    EXPECT_EQ(points.front().problem, "");
    EXPECT_EQ(points.front().summary.artifacts, 3);

    // Restoring it brings them back, on the square it was made on, with no game.
    ASSERT_EQ(saves->Restore(points.front().id), "");
    reload();
    EXPECT_EQ(lastingKeys(), threeGames());
    EXPECT_EQ(g->prestigeU, 3);
    EXPECT_FALSE(saves->HasSavedGame(0));
}

TEST_F(Lasting, ARestoreOverAFreshGameKeepsWhatLastsFirst) {
    g->clips = 50;
    g->ticks = 3000;
    ASSERT_TRUE(saves->SaveGame(0));
    saves->MakeRestorePoint(Reason::Reset);  // a game of the first square, with nothing lasting
    const int32_t early = saves->ListRestorePoints().front().id;
    saves->DeleteSave(0);
    threeGamesAlong();

    ASSERT_EQ(saves->Restore(early), "");
    reload();
    EXPECT_EQ(g->clips, 50);
    EXPECT_TRUE(lastingKeys().empty()) << "the point's game, as it was";
    const auto points = saves->ListRestorePoints();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().reason, "before a restore");
    ASSERT_EQ(saves->Restore(points.front().id), "");
    reload();
    EXPECT_EQ(lastingKeys(), threeGames());
}

TEST_F(Lasting, TheCommandLineImportsOverWhatLastsOnlyWhenTold) {
    const saved::StoredGame incoming = firstSquareGame();
    const fs::path file = dir.parent_path() / (dir.filename().string() + "-first.json");
    ASSERT_EQ(saved::writeExportFile(file, saved::exportText(incoming, "then")), "");
    saves->DeleteSave(0);
    threeGamesAlong();
    leaveTheDirectory();

    const saved::TransferResult refused = saved::importFromCommandLine(dir, file);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.message.find("--replace-lasting"), std::string::npos) << refused.message;
    EXPECT_EQ(platform::PrefStore(dir).getInt("artifact_3", -1), 1) << "nothing was changed";

    const saved::TransferResult done = saved::importFromCommandLine(dir, file, true);
    EXPECT_EQ(done.status, 0) << done.message;
    platform::PrefStore after(dir);
    EXPECT_FALSE(after.hasKey("artifact_3"));
    const auto points = saved::listRestorePoints(after);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().summary.artifacts, 3);
    fs::remove(file);
}

// A child plays on: a change of universe, an import over the fresh game that follows, a restore of
// what lasted, again and again; killed at any moment, the store keeps every artifact and explored
// square it ever held, live or in a restore point.
TEST_F(Lasting, KilledAtAnyMomentAcrossMovesImportsAndRestoresNothingLastingIsLost) {
    SKIP_IN_NODE_BUILD("fork");
    const fs::path file = dir.parent_path() / (dir.filename().string() + "-game.json");
    ASSERT_EQ(saved::writeExportFile(file, saved::exportText(firstSquareGame(), "then")), "");
    saves->DeleteSave(0);
    ASSERT_TRUE(prefs->save());
    engine->setPrefs(nullptr);
    prefs.reset();
    engine.reset();

    auto everLasting = [](const platform::PrefStore& store) {
        std::set<std::string> found;
        for (const std::string& key : store.keys()) {
            std::string_view name = key;
            if (name.starts_with("RESTORE_")) name.remove_prefix(name.find('_', 8) + 1);
            if (name.starts_with("artifact_") || name.starts_with("space_")) found.emplace(name);
        }
        return found;
    };
    std::mt19937_64 rng(26);
    std::uniform_int_distribution<int> delayMicros(0, 400000);
    std::set<std::string> held;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        if (child == 0) {
            platform::setLogToStderr(false);
            platform::PrefStore store(dir);
            platform::Engine e(round + 1);
            e.setPrefs(&store);
            registerGameScenes(e);
            e.loadSceneNow(kGameScene);
            e.startPending();
            const saved::ExportRead read = saved::readExportFile(file);
            for (;;) {
                GameController* game = GameController::game();
                const int u = int(game->prestigeU + 1) % 9;
                game->ticks = 6000;
                game->saveManager->MakeRestorePoint(Reason::NewUniverse);
                store.setInt("prestigeU", u);
                game->GoToNextUniverse(u, 0, game->prestigeU, 0);
                e.frame(0.0f);
                GameController::game()->saveManager->Import(read.file->game, true);
                e.frame(0.0f);
                SaveManager* sm = GameController::game()->saveManager;
                for (const saved::RestorePointInfo& p : sm->ListRestorePoints())
                    if (p.summary.phase == saved::kNoGamePhase) {
                        sm->Restore(p.id);
                        break;
                    }
                e.frame(0.0f);
            }
        }
        usleep(useconds_t(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string error;
        auto store = platform::PrefStore::open(dir, &error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(store->state(), platform::StoreState::Writable);
        const std::set<std::string> now = everLasting(*store);
        for (const std::string& key : held) EXPECT_TRUE(now.count(key)) << key << " was lost";
        held.insert(now.begin(), now.end());
    }
    EXPECT_GE(held.size(), 4u) << "the child moved across the map";
    fs::remove(file);
}

// [SECTION] the smaller faults ---------------------------------------------------------------------

// A game an older Orvandel kept aside as newer is found again by the version that reads it.
TEST_F(Lasting, AGameKeptAsideAsNewerIsTakenBackByTheVersionThatReadsIt) {
    g->clips = 555;
    ASSERT_TRUE(saves->SaveGame(0));
    const std::string kept = "NEWER_FORMAT_20300101-120000_";
    for (const std::string& key : SaveManager::SlotKeys(0)) {
        if (prefs->kindOf(key) == platform::PrefKind::String)
            prefs->setString(kept + key, prefs->getString(key));
        else if (prefs->kindOf(key) == platform::PrefKind::Int)
            prefs->setInt(kept + key, prefs->getInt(key));
    }
    g->clips = 7;  // what the older Orvandel played meanwhile
    g->ticks = 3000;
    ASSERT_TRUE(saves->SaveGame(0));
    reload();
    EXPECT_EQ(g->clips, 555);
    EXPECT_NE(notice("Your saved game is back"), nullptr);
    EXPECT_TRUE(prefs->keysStartingWith("NEWER_FORMAT_").empty());
    const auto points = saves->ListRestorePoints();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().summary.clips, 7);
}

TEST_F(Lasting, AnExportOfASaveThatCannotBeReadLeavesTheStoreAsItIs) {
    g->clips = 9;
    ASSERT_TRUE(saves->SaveGame(0));
    prefs->setString("COMBAT_0", "{not json");
    ASSERT_TRUE(prefs->save());
    const auto before = saved::takeGame(*prefs);
    leaveTheDirectory();
    const fs::path file = dir.parent_path() / (dir.filename().string() + "-out.json");
    const saved::TransferResult r = saved::exportFromCommandLine(dir, file);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.message.find("could not be read"), std::string::npos) << r.message;
    EXPECT_FALSE(fs::exists(file));
    platform::PrefStore after(dir);
    EXPECT_EQ(saved::takeGame(after), before);
    EXPECT_TRUE(after.keysStartingWith("UNREADABLE_").empty());
}

// Earth counts are checked as space counts are, on load and before a save is written.
TEST_F(Lasting, EarthValuesNoGameMakesAreNeitherLoadedNorWritten) {
    g->clips = 40;
    ASSERT_TRUE(saves->SaveGame(0));
    const std::pair<const char*, double> cases[] = {
        {"harvesterLevel", -1e6}, {"wireDroneLevel", -1}, {"farmLevel", -3},   {"batteryLevel", -0.5},
        {"factoryLevel", -2},     {"farmCost", 0},        {"storedPower", -1}, {"giftBits", -1e9},
    };
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(saves->SaveGame(0));
        json record = json::parse(prefs->getString("GAMECONTROLLER_0"));
        record[field] = value;
        prefs->setString("GAMECONTROLLER_0", record.dump());
        reload();
        EXPECT_EQ(g->clips, 0) << "kept aside, and a fresh game begins";
        for (const std::string& key : prefs->keysStartingWith("UNREADABLE_")) prefs->deleteKey(key);
        g->clips = 40;
    }
    // The live game with such a value: the save is refused and the last good one stays.
    g->clips = 41;
    ASSERT_TRUE(saves->SaveGame(0));
    g->clips = 42;
    g->harvesterLevel = -1e6;
    EXPECT_FALSE(saves->SaveGame(0));
    EXPECT_TRUE(saves->lastSaveFailed());
    EXPECT_NE(notice("The game was not saved"), nullptr);
    EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 41);
    g->harvesterLevel = 0;
    EXPECT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 42);
}

// A disk that refuses a write of a store that is open for writing is told in a card, which goes
// once a save works again.
TEST_F(Lasting, AFullDiskIsToldInACardUntilSavingWorksAgain) {
    SKIP_IN_NODE_BUILD("setrlimit");
    g->clips = 1;
    ASSERT_TRUE(saves->SaveGame(0));
    {
        FileSizeLimit limit(1024);
        g->clips = 2;
        EXPECT_FALSE(saves->SaveGame(0));
        EXPECT_FALSE(saves->SaveGame(0));
    }
    const platform::Notice* card = notice("Saving is not possible");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->text.find("could not be written"), std::string::npos) << card->text;
    EXPECT_EQ(engine->notices().shown().size(), 1u) << "told once";
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(notice("Saving is not possible"), nullptr);
    EXPECT_NE(notice("Saving works again"), nullptr);
}

// The cards of a store that could not be written outlive the game that posted them: the next game
// takes them down once saving works.
TEST_F(Lasting, TheNextGameTakesDownTheCardsOfTheLastOnce) {
    SKIP_IN_NODE_BUILD("setrlimit");
    g->clips = 1;
    ASSERT_TRUE(saves->SaveGame(0));
    {
        FileSizeLimit limit(1024);
        g->clips = 2;
        EXPECT_FALSE(saves->SaveGame(0));
        ASSERT_NE(notice("Saving is not possible"), nullptr);
        g->PromptResetGame();
        g->ConfirmReset();
        reload();
    }
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(notice("Saving is not possible"), nullptr) << "no stale card beside the good news";
    EXPECT_NE(notice("Saving works again"), nullptr);
}

// A record of megabytes that no game writes is kept aside whole, by moving it.
TEST_F(Lasting, AHostileRecordIsKeptAsideWhole) {
    ASSERT_TRUE(saves->SaveGame(0));
    std::string numbers = "{\"battleNumbers\":[";
    for (int i = 0; i < 1000000; ++i) numbers += (i ? ",1" : "1");
    numbers += "]}";
    prefs->setString("COMBAT_0", numbers);
    reload();
    const auto kept = prefs->keysStartingWith("UNREADABLE_");
    std::string combatKey;
    for (const std::string& k : kept)
        if (k.ends_with("_COMBAT_0")) combatKey = k;
    ASSERT_FALSE(combatKey.empty());
    EXPECT_TRUE(prefs->holdsString(combatKey, numbers));
    EXPECT_EQ(inFile(combatKey).size(), numbers.size());
}

// An artifact is owned when its key is there: the game counts it so, and an import takes it so.
TEST_F(Lasting, AnArtifactKeyOfAnyValueIsOwnedByTheGameAndByAnImport) {
    prefs->setInt("artifact_3", 2);
    ASSERT_TRUE(prefs->save());
    reload();
    EXPECT_EQ(ArtifactManager::Instance().GetNumberOfArtifactsOfID(3), 1);
    g->clips = 5;
    g->ticks = 600;
    const saved::ExportRead read = saved::readExport(saved::exportText(saves->GameForExport(), "now"));
    ASSERT_TRUE(read.file) << read.problem;
    ASSERT_EQ(saves->Import(read.file->game), "");
    reload();
    EXPECT_EQ(g->clips, 5);
    EXPECT_EQ(ArtifactManager::Instance().GetNumberOfArtifactsOfID(3), 1);
}

// A point the list names as unreadable cannot be chosen by number either.
TEST_F(Lasting, AnUnreadableRestorePointIsNotRestored) {
    g->clips = 60;
    g->ticks = 3000;
    ASSERT_TRUE(saves->SaveGame(0));
    saves->MakeRestorePoint(Reason::Reset);
    const int32_t id = saves->ListRestorePoints().front().id;
    prefs->deleteKey("RESTORE_" + std::to_string(id));  // its description
    ASSERT_EQ(saves->ListRestorePoints().front().problem, "its description is missing");
    g->clips = 61;
    const std::string refused = saves->Restore(id);
    EXPECT_NE(refused.find("cannot be restored"), std::string::npos) << refused;
    EXPECT_FALSE(engine->sceneLoadPending());
    EXPECT_EQ(g->clips, 61);
}

// A store whose newest restore point has the last number there is makes room for the next.
TEST_F(Lasting, RestorePointsNumberedToTheEndAreNumberedAnew) {
    g->clips = 70;
    g->ticks = 3000;
    ASSERT_TRUE(saves->SaveGame(0));
    saves->MakeRestorePoint(Reason::Reset);
    const std::string last = "RESTORE_2147483647";
    for (const std::string& key : prefs->keysStartingWith("RESTORE_1"))
        prefs->renameKey(key, last + key.substr(9));
    ASSERT_EQ(saves->ListRestorePoints().front().id, 2147483647);
    g->clips = 71;
    saves->MakeRestorePoint(Reason::Reset);
    const auto points = saves->ListRestorePoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].summary.clips, 71);
    EXPECT_EQ(points[1].summary.clips, 70);
    EXPECT_TRUE(points[0].problem.empty() && points[1].problem.empty());
    EXPECT_TRUE(prefs->keysStartingWith("RESTORE_-").empty());
    EXPECT_TRUE(prefs->keysStartingWith(last).empty());
}

// The headless import says what the start found and set aside before it.
TEST_F(Lasting, TheCommandLineImportSaysWhatItSetAsideFirst) {
    const saved::StoredGame incoming = firstSquareGame();
    const fs::path file = dir.parent_path() / (dir.filename().string() + "-in.json");
    ASSERT_EQ(saved::writeExportFile(file, saved::exportText(incoming, "then")), "");
    prefs->setString("GAMECONTROLLER_0", "{broken");
    ASSERT_TRUE(prefs->save());
    leaveTheDirectory();
    const saved::TransferResult r = saved::importFromCommandLine(dir, file);
    EXPECT_EQ(r.status, 0) << r.message;
    EXPECT_NE(r.message.find("Your saved game could not be read"), std::string::npos) << r.message;
    fs::remove(file);
}

}  // namespace
