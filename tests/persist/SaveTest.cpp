/*
 * Runs saves of a test game and checks the result in up to three places: the strings SaveManager
 * keeps, the store's memory through prefs, and the file through inFile. Saves come either from
 * SaveGame directly or from the slow step, which calls it on a timer. Memory and file are checked
 * apart because a failed write leaves memory ahead of the file until a later save succeeds. Flush
 * counts tell a save that waited for the disk from one that only reached the file. The last tests
 * cover a missing store, clearing everything and records that cannot be read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "PersistFixture.h"
#include "common/NodeBuild.h"
#include "core/Scenes.h"
#include "projects/ProjectList.h"

namespace {

using Save = PersistFixture;
using nlohmann::json;

TEST_F(Save, SlotKeysAndMarker) {
    EXPECT_EQ(SaveManager::GetHasSaveGameKey(0), "HAS_SAVED_GAME_0");
    EXPECT_EQ(SaveManager::GetGameControllerSaveKey(0), "GAMECONTROLLER_0");
    EXPECT_EQ(SaveManager::GetCombatSaveKey(3), "COMBAT_3");
    EXPECT_EQ(SaveManager::GetObjectsSaveKey(0), "OBJECTS_0");
    EXPECT_EQ(SaveManager::GetProjectsSaveKey(12), "PROJECTS_12");
    EXPECT_FALSE(saves->HasSavedGame(0));
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_TRUE(saves->HasSavedGame(0));
    // The marker belongs to one slot, so writing slot 0 must not make slot 1 look saved.
    EXPECT_FALSE(saves->HasSavedGame(1));
    EXPECT_EQ(prefs->getInt("HAS_SAVED_GAME_0"), 1);
    EXPECT_EQ(countLog("Saved data to slot 0"), 1);
    // Each record is kept as written and stored under its key.
    EXPECT_EQ(prefs->getString("GAMECONTROLLER_0"), saves->save);
    EXPECT_EQ(prefs->getString("COMBAT_0"), saves->saveC);
    EXPECT_EQ(prefs->getString("OBJECTS_0"), saves->saveO);
    EXPECT_EQ(prefs->getString("PROJECTS_0"), saves->saveP);
}

TEST_F(Save, RecordShapes) {
    // Of these three values only clips may appear in the record; the other two are set and must
    // still be left out.
    g->clips = 1234;
    g->timer = 0.5f;
    g->textMessage1 = "not saved";
    ASSERT_TRUE(saves->SaveGame(0));

    const json game = json::parse(saves->save);
    EXPECT_EQ(game["clips"], 1234);
    EXPECT_EQ(game["creativityOn"], false);
    EXPECT_EQ(game["threnodyTitle"], "Durenstein 1");
    EXPECT_EQ(game["portfolioSize"], 0);
    EXPECT_EQ(game["placeValue"].size(), 101u);
    ASSERT_EQ(game["qChips"].size(), 10u);
    // Comparing whole objects also catches a member too many or too few in the chip; the order of
    // members does not matter.
    EXPECT_EQ(game["qChips"][3], (json{{"waveSeed", 0.4}, {"value", 0}, {"active", 0}}));
    EXPECT_TRUE(game["stocks"].is_array());
    // The test asks contains because game is const, and operator[] on a const json with an absent
    // key is undefined.
    for (const char* privateField :
         {"timer", "slowTimer", "initialized", "textMessage1", "messageLogFullText"})
        EXPECT_FALSE(game.contains(privateField)) << privateField;
    // No screen element is part of the record.
    for (const char* element : {"clipsElement", "fundsElement", "btnQcomputeElement", "saveManager"})
        EXPECT_FALSE(game.contains(element)) << element;

    const json combat = json::parse(saves->saveC);
    EXPECT_EQ(combat["battleNames"].size(), 105u);
    EXPECT_EQ(combat["battleNames"][11], "Austerlitz");
    // nlohmann::json compares integers and floating-point numbers by value, so 1 and 1.0 are equal
    // here and only the amounts are checked.
    EXPECT_EQ(combat["battleNumbers"], json(std::vector<double>(105, 1.0)));
    EXPECT_EQ(combat["warTrigger"], 1000000);
    EXPECT_EQ(combat["battleEndTimer"], 100);
    EXPECT_EQ(combat["battleName"], "foo");

    // A fresh game's screen: the starting panels in column 0, no reveal made yet.
    json screen = json::parse(saves->saveO);
    ASSERT_EQ(screen["columnAObjectList"].size(), 14u);
    EXPECT_EQ(screen["columnAObjectList"][0], "HEADING: Business");
    EXPECT_EQ(screen["columnBObjectList"], json::array());
    EXPECT_EQ(screen["listOfAllDisplayCalls"], json::array());
    // The whole catalogue, in catalogue order, each project as the record keeps it.
    const json projects = json::parse(saves->saveP).at("projects");
    // This must stop the test on a short list, since indexing a const array past its end below
    // would be undefined.
    ASSERT_EQ(projects.size(), 100u);
    const json first = {{"id", "projectButton1"},
                        {"title", "Improved AutoClippers "},
                        {"priceTag", "(750 ops)"},
                        {"description", "Increases AutoClipper performance 25%"},
                        {"uses", 1},
                        {"flag", 0}};
    EXPECT_EQ(projects[0], first);
    // Index 10 holds the id ending in 10b, so a place in the catalogue is not the number in the
    // id.
    EXPECT_EQ(projects[10]["id"], "projectButton10b");
    // A reveal is recorded, and the columns of the last layout follow it.
    g->funds = 5;
    g->FastLoop();  // the AutoClippers are revealed
    ASSERT_TRUE(saves->SaveGame(0));
    // The second save replaced saveO, so the text has to be parsed again; the object parsed
    // earlier still shows the fresh screen.
    screen = json::parse(saves->saveO);
    EXPECT_EQ(screen["listOfAllDisplayCalls"], json::array({8}));
    EXPECT_EQ(screen["columnAObjectList"].back(), "clipperCostElement");
    // Three of the five members are checked by name in this test; the count catches one added or
    // dropped.
    EXPECT_EQ(screen.size(), 5u);
}

TEST_F(Save, ActiveArtifactsAndLevels) {
    giveArtifacts({42, 7, 19});
    g->prestigeU = 2.0;
    g->prestigeS = 3.9;  // truncated toward zero
    ASSERT_TRUE(saves->SaveGame(0));
    // The three artifacts keep the order they were given in, and the two free places are stored as
    // -1 rather than left out. A missing key would show as the default, 99.
    const int expected[] = {42, 7, 19, -1, -1};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(prefs->getInt("activeArtifact" + std::to_string(i), 99), expected[i - 1]);
    EXPECT_EQ(prefs->getInt("prestigeU", 99), 2);
    EXPECT_EQ(prefs->getInt("prestigeS", 99), 3);

    // A level that is no number, or does not fit, still gives a defined integer.
    const std::pair<double, int32_t> odd[] = {
        {-1.5, -1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min()}};
    // -1.5 is cut to -1, not lowered to -2. NaN gives 0, and values beyond the range stop at its
    // ends. A plain cast of the last three to int32_t would be undefined, so the conversion has to
    // check first.
    for (const auto& [level, stored] : odd) {
        g->prestigeU = level;
        ASSERT_TRUE(saves->SaveGame(0));
        EXPECT_EQ(prefs->getInt("prestigeU", 99), stored) << level;
    }
}

TEST_F(Save, EverySaveWaitsForTheDiskAndTheCounterStillCounts) {
    // Two full rounds of the counter: it runs from 1 to 10, falls to 0 at n = 11, is 1 again at n
    // = 12 and 0 at n = 22. The flush count ignores it and rises by one with each save.
    for (int n = 1; n <= 22; ++n) {
        g->clips = n;
        ASSERT_TRUE(saves->SaveGame(0));
        EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], n) << "save " << n;
        EXPECT_EQ(prefs->flushCount(), unsigned(n)) << "save " << n;
        EXPECT_EQ(saves->mHardSaveCounter, n % 11) << "save " << n;
    }
}

TEST_F(Save, WithoutWaitingEverySaveReachesTheFileAndEveryEleventhPermanentStorage) {
    saves->everySaveWaitsForTheDisk = false;
    for (int n = 1; n <= 10; ++n) {
        g->clips = n;
        ASSERT_TRUE(saves->SaveGame(0));
        // Being in the file and being flushed are separate promises: these ten saves can be read
        // from the file although no flush was made.
        EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], n) << "save " << n;
    }
    EXPECT_EQ(prefs->flushCount(), 0u) << "the 10th save does not wait for the disk";
    EXPECT_EQ(saves->mHardSaveCounter, 10);
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(prefs->flushCount(), 1u) << "the 11th does";
    EXPECT_EQ(saves->mHardSaveCounter, 0);
    // The counter is 0 after the 11th save, so saves 12 to 21 bring it to 10 again and the 22nd is
    // the next to flush.
    for (int n = 12; n <= 21; ++n) {
        g->clips = n;
        ASSERT_TRUE(saves->SaveGame(0));
    }
    EXPECT_EQ(prefs->flushCount(), 1u);
    g->clips = 22;
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(prefs->flushCount(), 2u);
}

TEST_F(Save, SlowStepSavesEveryTwentyFiveSteps) {
    // One step short of the interval nothing is saved; the 25th step saves, and 25 more give the
    // second save.
    slow(24);
    EXPECT_FALSE(saves->HasSavedGame(0));
    slow(1);
    EXPECT_TRUE(saves->HasSavedGame(0));
    EXPECT_EQ(inFile("HAS_SAVED_GAME_0"), "1");
    slow(25);
    EXPECT_EQ(countLog("Saved data to slot 0"), 2);
}

TEST_F(Save, NoSavesOnceTheExileIsAccepted) {
    slow(25);
    EXPECT_EQ(countLog("Saved data to slot 0"), 1);
    g->projectList->project146->flag = 1;
    // At one save in 25 steps these would make four more. The count stays at 1, and saveTimer runs
    // from 0 to 100 without being set back.
    slow(100);
    EXPECT_EQ(countLog("Saved data to slot 0"), 1);
    EXPECT_EQ(g->saveTimer, 100) << "the timer is no longer reset";
}

TEST_F(Save, DeleteSaveRemovesOnlyTheSlot) {
    prefs->setInt("artifact_12", 1);
    prefs->setInt("space_3_0", 1);
    prefs->setInt("soundOn", 0);
    // SaveGame writes the prestige levels and active artifacts under keys without a slot number.
    // They are shared by the slots, so deleting slot 0 must leave them.
    g->prestigeU = 4;
    g->prestigeS = 1;
    giveArtifacts({12});
    ASSERT_TRUE(saves->SaveGame(0));
    ASSERT_TRUE(saves->SaveGame(1));
    saves->DeleteSave(0);
    for (const char* key : {"HAS_SAVED_GAME_0", "GAMECONTROLLER_0", "COMBAT_0", "OBJECTS_0", "PROJECTS_0"}) {
        EXPECT_FALSE(prefs->hasKey(key)) << key;
        EXPECT_EQ(inFile(key), "<absent>") << key << ": the deletion is written at once";
    }
    EXPECT_FALSE(saves->HasSavedGame(0));
    EXPECT_TRUE(saves->HasSavedGame(1));
    const std::pair<const char*, int> kept[] = {
        {"prestigeU", 4}, {"prestigeS", 1},        {"artifact_12", 1},     {"space_3_0", 1},
        {"soundOn", 0},   {"activeArtifact1", 12}, {"activeArtifact5", -1}};
    for (const auto& [key, value] : kept) EXPECT_EQ(prefs->getInt(key, 99), value) << key;
}

TEST_F(Save, FullDiskFailsCleanlyAndTheNextSaveTriesAgain) {
    SKIP_IN_NODE_BUILD("setrlimit");
    g->clips = 100;
    ASSERT_TRUE(saves->SaveGame(0));
    ASSERT_TRUE(prefs->save());  // the journal folded in, so a new write must grow a file
    g->clips = 200;
    {
        // The limit lasts as long as this object, so the closing brace is what makes room on the
        // disk again.
        FileSizeLimit limit(1024);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(saves->SaveGame(0));
            EXPECT_TRUE(saves->lastSaveFailed());
        }
        // The game goes on meanwhile.
        g->clipmakerLevel = 100;
        fast(100);
        // Thirty steps include at least one timed save, which fails as well. That is why the count
        // of messages below is a lower bound.
        slow(30);
    }
    EXPECT_GE(
        countLog(
            "Could not save data to slot 0; the last complete save is kept and the next save tries again"),
        3);
    EXPECT_EQ(countLog("Saved data to slot 0"), 1) << "a failed save never reports success";
    EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 100)
        << "the file keeps the last complete save";
    // The comparison uses g->clips and not 200, because the game kept running after the failed
    // saves. The store's memory takes the new record even when the file cannot.
    EXPECT_EQ(json::parse(prefs->getString("GAMECONTROLLER_0"))["clips"], g->clips)
        << "the game's memory is current";

    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_FALSE(saves->lastSaveFailed());
    EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], g->clips);
}

TEST_F(Save, FailedPermanentWriteIsTriedAgain) {
    SKIP_IN_NODE_BUILD("setrlimit");
    saves->everySaveWaitsForTheDisk = false;
    // Ten saves bring the counter to 10, so the next one is due to wait for the disk.
    for (int n = 1; n <= 10; ++n) {
        g->clips = n;
        ASSERT_TRUE(saves->SaveGame(0));
    }
    {
        FileSizeLimit limit(1024);
        g->clips = 5;
        EXPECT_FALSE(saves->SaveGame(0));  // the 11th
    }
    EXPECT_EQ(prefs->flushCount(), 0u);
    EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 10);
    // The failed 11th save must not use up its turn. The counter may return to 0 only after a
    // flush that worked, otherwise the next permanent write would be eleven saves away.
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(prefs->flushCount(), 1u) << "the 12th is the permanent write the 11th could not make";
    EXPECT_EQ(json::parse(inFile("GAMECONTROLLER_0"))["clips"], 5);
    EXPECT_EQ(saves->mHardSaveCounter, 0);
}

TEST_F(Save, WithoutAStoreSavingFailsLoudlyOnce) {
    engine->setPrefs(nullptr);
    EXPECT_FALSE(saves->SaveGame(0));
    EXPECT_FALSE(saves->SaveGame(0));
    // Both calls return false, but the message is logged once, so a game without a store does not
    // fill the log with it.
    EXPECT_EQ(countLog("Cannot save: no game or no preference store"), 1);
    EXPECT_TRUE(saves->lastSaveFailed());
}

TEST_F(Save, DevelopmentKeyClearsEverythingOnlyInDevelopmentMode) {
    prefs->setInt("artifact_3", 1);
    ASSERT_TRUE(saves->SaveGame(0));
    // Outside development mode the call must refuse before it touches anything: keys, slot and
    // scene are all as they were.
    EXPECT_FALSE(saves->ClearAllData());
    EXPECT_TRUE(prefs->hasKey("artifact_3"));
    EXPECT_TRUE(saves->HasSavedGame(0));
    EXPECT_FALSE(engine->sceneLoadPending());

    engine->setDevelopmentMode(true);
    EXPECT_TRUE(saves->ClearAllData());
    EXPECT_TRUE(prefs->keys().empty());
    EXPECT_EQ(inFile("artifact_3"), "<absent>");
    EXPECT_EQ(countLog("~ ~ ALL DATA CLEARED ~ ~ "), 1);
    EXPECT_TRUE(engine->sceneLoadPending());
    // ClearAllData only asks for the start screen; the change of scene happens in the next frame,
    // even one of zero length.
    engine->frame(0);
    EXPECT_EQ(engine->currentScene(), kStartScreenScene);
}

TEST_F(Save, UnreadableRecordLeavesTheScratchCopiesAlone) {
    g->clips = 42;
    ASSERT_TRUE(saves->SaveGame(0));
    ASSERT_TRUE(saves->ReadSlot(0));
    EXPECT_EQ(saves->gcCopy->clips, 42);
    EXPECT_TRUE(saves->gcCopy->saveGameDummy);

    // clips is valid and stands before the bad funds, so copying members while reading would leave
    // 7 in gcCopy. The record has to be checked whole before the copy changes.
    prefs->setString("GAMECONTROLLER_0", R"({"clips": 7, "funds": "lots"})");
    prefs->deleteKey("COMBAT_0");
    EXPECT_FALSE(saves->ReadSlot(0));
    EXPECT_EQ(saves->gcCopy->clips, 42) << "a record with one bad member is not read at all";
    EXPECT_EQ(
        countLog("Saved record GAMECONTROLLER_0 cannot be read: funds: expected a number, got the string "
                 "\"lots\""),
        1);
    // One call reports both problems, so reading must go on to the combat record after the first
    // record has failed.
    EXPECT_EQ(countLog("Saved record COMBAT_0 is missing"), 1);
}

}  // namespace
