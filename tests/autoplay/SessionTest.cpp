// The autoplayer's session apart from the rules: a game that does not move is reported stuck with
// where it stood, and a data directory holding a saved game is refused rather than continued.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Autoplayer.h"
#include "common/ScratchDir.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace {

namespace fs = std::filesystem;

TEST(AutoplaySession, AGameWithNoTapsIsStuckAndSaysWhere) {
    platform::setLogToStderr(false);
    AutoplayOptions options;
    options.idle = true;
    options.stuckAfter = 600;
    Autoplayer player(options);
    const auto summary = player.run();
    EXPECT_EQ(player.exitCode(), Autoplayer::kStuck);
    EXPECT_FALSE(summary["reached"].get<bool>());
    ASSERT_TRUE(summary.contains("stuck")) << summary.dump(2);
    EXPECT_EQ(summary["stuck"]["reason"], "no new milestone or project");
    EXPECT_EQ(summary["stuck"]["time"], 600);
    EXPECT_EQ(summary["stuck"]["lastProgress"], 0);
    EXPECT_EQ(summary["stuck"]["wire"], 1000);
    EXPECT_TRUE(summary["milestones"].empty());
    EXPECT_EQ(summary["taps"]["total"], 0);
    EXPECT_EQ(summary["final"]["clips"], 0);
}

TEST(AutoplaySession, RefusesADirectoryThatHoldsASavedGame) {
    platform::setLogToStderr(false);
    const fs::path dir = makeScratchDir("autoplay-test");
    ASSERT_FALSE(dir.empty());
    {
        platform::PrefStore store(dir);
        store.setInt(SaveManager::GetHasSaveGameKey(0), 1);
        ASSERT_TRUE(store.save());
    }
    {
        AutoplayOptions options;
        options.dataDir = dir;
        Autoplayer player(options);
        EXPECT_NE(player.startError().find("holds a saved game"), std::string::npos) << player.startError();
        EXPECT_TRUE(player.run().contains("error"));
        platform::PrefStore store(dir);
        EXPECT_TRUE(store.hasKey(SaveManager::GetHasSaveGameKey(0)));  // left as it was
    }
    fs::remove_all(dir);
}

}  // namespace
