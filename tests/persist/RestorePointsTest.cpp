// Restore points: made at each of their moments, pruned to the newest ten and the newest of each
// phase, listed whatever state they are in, and restored whole or not at all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PersistFixture.h"
#include "common/OrdinaryUser.h"
#include "persist/ExportFile.h"
#include "persist/RestorePoints.h"
#include "persist/StoredGame.h"

namespace {

using nlohmann::json;
using Reason = SaveManager::RestoreReason;

class RestorePoints : public PersistFixture {
  protected:
    // A game some way in, saved.
    void play(double clips, double seconds) {
        g->clips = clips;
        g->ticks = seconds * 100;
        ASSERT_TRUE(saves->SaveGame(0));
    }
    std::vector<saved::RestorePointInfo> points() const { return saved::listRestorePoints(*prefs); }
    saved::StoredGame stored() const { return saved::takeGame(*prefs); }
    // The record of the game a point keeps, parsed.
    json pointRecord(int32_t id) const {
        return json::parse(*saved::takeRestorePoint(*prefs, id).text("GAMECONTROLLER_0"));
    }
};

TEST_F(RestorePoints, EachMomentMakesOneOfTheGameAsItWasThen) {
    // Ten minutes of play: the save that crosses the mark keeps a point, the next one does not.
    play(100, 590);
    EXPECT_TRUE(points().empty());
    play(150, 601);
    play(160, 605);
    ASSERT_EQ(points().size(), 1u);
    EXPECT_EQ(points()[0].reason, "after ten minutes of play");
    EXPECT_EQ(pointRecord(points()[0].id)["clips"], 150);

    // A reset keeps the game of that moment, not of its last save.
    g->clips = 170;
    g->PromptResetGame();
    g->ConfirmReset();
    reload();
    EXPECT_EQ(g->clips, 0);
    ASSERT_EQ(points().size(), 2u);
    EXPECT_EQ(points()[0].reason, "before a reset");
    EXPECT_EQ(points()[0].summary.clips, 170);
    EXPECT_EQ(points()[0].summary.phase, "Business");
    EXPECT_EQ(points()[0].summary.seconds, 605);

    // A restore keeps the game it replaces.
    play(5, 30);
    EXPECT_EQ(saves->Restore(points()[0].id), "");
    reload();
    EXPECT_EQ(g->clips, 170);
    EXPECT_EQ(points()[0].reason, "before a restore");
    EXPECT_EQ(points()[0].summary.clips, 5);

    // An import keeps the game it replaces too.
    const saved::StoredGame other = saved::takeRestorePoint(*prefs, 1);
    g->clips = 180;
    EXPECT_EQ(saves->Import(other), "");
    reload();
    EXPECT_EQ(g->clips, 150);
    EXPECT_EQ(points()[0].reason, "before an import");
    EXPECT_EQ(points()[0].summary.clips, 180);
    EXPECT_EQ(points().size(), 4u);
}

TEST_F(RestorePoints, AReturnOnTheMapKeepsTheGameAtItsOwnSquare) {
    prefs->setInt("prestigeU", 3);
    prefs->setInt("prestigeS", 3);
    prefs->setInt("space_2_5", 1);
    reload();
    play(70, 400);
    g->clips = 75;
    g->PromptPrestigeReturn(2, 5);
    g->modalConfirmButton->button.tap();
    reload();
    EXPECT_EQ(g->prestigeU, 2);
    EXPECT_EQ(g->clips, 0);
    ASSERT_EQ(points().size(), 1u);
    const saved::RestorePointInfo point = points()[0];
    EXPECT_EQ(point.reason, "before a return on the map");
    EXPECT_EQ(point.summary.clips, 75);
    EXPECT_EQ(point.summary.prestigeU, 3);
    EXPECT_EQ(point.summary.prestigeS, 3);
    // Restoring it puts the game back on the square it was played on.
    ASSERT_EQ(saves->Restore(point.id), "");
    reload();
    EXPECT_EQ(g->prestigeU, 3);
    EXPECT_EQ(g->prestigeS, 3);
    EXPECT_EQ(g->clips, 75);
}

TEST_F(RestorePoints, AGameNotYetPlayedNeedsNone) {
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_TRUE(saves->MakeRestorePoint(Reason::Reset));
    EXPECT_TRUE(points().empty());
}

TEST_F(RestorePoints, TheNewestTenAndTheNewestOfEachPhaseAreKept) {
    // Point 1 is the only Earth game, 2 and 3 the only space games, the rest business games.
    for (int i = 1; i <= 15; ++i) {
        g->humanFlag = i == 1 ? 0 : 1;
        g->spaceFlag = i == 2 || i == 3 ? 1 : 0;
        if (i == 2 || i == 3) g->humanFlag = 0;
        play(i, i);
        ASSERT_TRUE(saves->MakeRestorePoint(Reason::NewUniverse));
    }
    std::vector<int32_t> kept;
    for (const auto& p : points()) kept.push_back(p.id);
    EXPECT_EQ(kept, (std::vector<int32_t>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 3, 1}));
    EXPECT_EQ(points().back().summary.phase, "Earth");
    EXPECT_EQ(points()[10].summary.phase, "Space");
    // What a pruned point kept is gone from the store too.
    EXPECT_TRUE(prefs->keysStartingWith("RESTORE_2_").empty());
    EXPECT_FALSE(prefs->hasKey("RESTORE_4"));
    EXPECT_TRUE(prefs->keysStartingWith("RESTORE_5_").empty());
    EXPECT_FALSE(prefs->keysStartingWith("RESTORE_15_").empty());
    // And they reached the store's file.
    EXPECT_NE(inFile("RESTORE_15_GAMECONTROLLER_0"), "<absent>");
    EXPECT_EQ(inFile("RESTORE_4_GAMECONTROLLER_0"), "<absent>");
}

TEST_F(RestorePoints, OneThatCannotBeReadIsNamedAndTheOthersListed) {
    play(10, 60);
    saves->MakeRestorePoint(Reason::Reset);
    play(20, 120);
    saves->MakeRestorePoint(Reason::Reset);
    play(30, 180);
    saves->MakeRestorePoint(Reason::Reset);
    prefs->setString("RESTORE_2", "{\"when\": \"2024-01-0");
    prefs->deleteKey("RESTORE_3_GAMECONTROLLER_0");
    prefs->setString("RESTORE_7_COMBAT_0", "{}");  // parts of a point with no description
    const auto list = points();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].id, 7);
    EXPECT_EQ(list[0].problem, "its description is missing");
    EXPECT_EQ(list[1].problem, "its saved game is missing");
    EXPECT_NE(list[2].problem.find("its description cannot be read"), std::string::npos) << list[2].problem;
    EXPECT_EQ(list[3].problem, "");
    EXPECT_EQ(list[3].summary.clips, 10);
    // None of them can be restored, and trying changes nothing.
    const saved::StoredGame before = stored();
    for (int32_t id : {3, 7, 99}) {
        SCOPED_TRACE(id);
        EXPECT_NE(saves->Restore(id), "");
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(engine->sceneLoadPending());
    }
}

TEST_F(RestorePoints, ARestoreThatFailsLeavesTheGameAsItWas) {
    play(10, 60);
    saves->MakeRestorePoint(Reason::Reset);
    play(20, 120);
    // A point whose game holds what no game makes.
    json record = json::parse(*saved::takeRestorePoint(*prefs, 1).text("GAMECONTROLLER_0"));
    record["funds"] = "NaN";
    prefs->setString("RESTORE_1_GAMECONTROLLER_0", record.dump());
    const saved::StoredGame before = stored();
    const size_t pointsBefore = points().size();
    const std::string problem = saves->Restore(1);
    EXPECT_NE(problem.find("funds: not a number"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Nothing was changed"), std::string::npos) << problem;
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(points().size(), pointsBefore) << "no point of the running game for a restore refused";
    EXPECT_FALSE(engine->sceneLoadPending());
    EXPECT_EQ(g->clips, 20);
}

TEST_F(RestorePoints, AStoreThatCannotBeWrittenRestoresNothing) {
    play(10, 60);
    saves->MakeRestorePoint(Reason::Reset);
    g->clips = 0;
    g->ticks = 0;
    ASSERT_TRUE(saves->SaveGame(0));
    const saved::StoredGame point = saved::takeRestorePoint(*prefs, 1);
    ASSERT_TRUE(prefs->save());
    engine->setPrefs(nullptr);
    prefs.reset();
    asOrdinaryUser(dir, [&] {
        std::filesystem::permissions(dir,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        openStore();
        reload();
        EXPECT_FALSE(saves->SaveGame(0));  // kept in memory, as a game on such a store plays on
        const saved::StoredGame before = stored();
        // A game not yet played needs no restore point: the replacing write itself fails, and what
        // it had changed in memory is taken back.
        for (const std::string& problem : {saves->Restore(1), saves->Import(point)}) {
            EXPECT_NE(problem.find("could not be written"), std::string::npos) << problem;
            EXPECT_EQ(stored(), before);
            EXPECT_FALSE(engine->sceneLoadPending());
        }
        // A played game whose restore point cannot be written is not replaced either.
        g->ticks = 500;
        const std::string problem = saves->Restore(1);
        EXPECT_NE(problem.find("could not be kept in a restore point"), std::string::npos) << problem;
        EXPECT_EQ(json::parse(*stored().text("GAMECONTROLLER_0"))["ticks"], 500) << "the running game's";
        EXPECT_FALSE(engine->sceneLoadPending());
    });
}

TEST_F(RestorePoints, ARestoreBringsBackTheSquareAndTheArtifactsOfItsGame) {
    prefs->setInt("prestigeU", 3);
    prefs->setInt("artifact_12", 1);
    prefs->setInt("space_3_0", 1);
    reload();
    play(40, 300);
    saves->MakeRestorePoint(Reason::NewUniverse);
    // The next universe: another square, one more artifact and explored square.
    saves->DeleteSave(0);
    prefs->setInt("prestigeU", 4);
    prefs->setInt("artifact_13", 1);
    prefs->setInt("space_4_0", 1);
    reload();
    play(2, 20);
    ASSERT_EQ(saves->Restore(1), "");
    reload();
    EXPECT_EQ(g->prestigeU, 3);
    EXPECT_EQ(g->clips, 40);
    EXPECT_TRUE(prefs->hasKey("artifact_12"));
    EXPECT_FALSE(prefs->hasKey("artifact_13"));
    EXPECT_FALSE(prefs->hasKey("space_4_0"));
}

TEST_F(RestorePoints, NoSaveOfTheGameThatEndsUndoesAReset) {
    play(50, 100);
    g->PromptResetGame();
    g->ConfirmReset();
    // The steps of the frame in which the reset was confirmed still run before the new game loads.
    for (int i = 0; i < 30; ++i) g->SlowLoop();
    EXPECT_TRUE(saves->SaveGame(0));
    EXPECT_FALSE(saves->HasSavedGame(0));
    reload();
    EXPECT_EQ(g->clips, 0);
}

}  // namespace
