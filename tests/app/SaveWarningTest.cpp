#include <gtest/gtest.h>

#include "app/SaveWarning.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace app {
namespace {

TEST(SaveWarning, AFailureIsToldOnceAndMarkedUntilASaveSucceeds) {
    platform::setLogToStderr(false);
    platform::Engine engine(1);
    registerGameScenes(engine);
    engine.loadSceneNow(kGameScene);
    engine.startPending();
    GameController* g = GameController::game();
    ASSERT_NE(g, nullptr);
    int told = 0;
    g->messageObserver = [&](const std::string& m) { told += m == SaveWarning::kMessage; };

    SaveWarning warning;
    EXPECT_FALSE(warning.update(false, g));
    EXPECT_TRUE(warning.update(true, g));
    EXPECT_EQ(told, 1);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(warning.update(true, g));
    EXPECT_EQ(told, 1);  // once, however many saves fail in a row
    EXPECT_FALSE(warning.update(false, g));
    EXPECT_TRUE(warning.update(true, g));
    EXPECT_EQ(told, 2);                          // a new run of failures after a good save is told again
    EXPECT_TRUE(warning.update(true, nullptr));  // no game (the start screen): the mark still shows
}

TEST(SaveWarning, AFailureBeforeTheGameBeginsIsToldAfterItsOpeningMessage) {
    platform::setLogToStderr(false);
    platform::Engine engine(1);
    registerGameScenes(engine);
    engine.loadSceneNow(kGameScene);  // made, not yet begun
    GameController* g = GameController::game();
    ASSERT_NE(g, nullptr);
    SaveWarning warning;
    EXPECT_TRUE(warning.update(true, g));
    engine.startPending();
    EXPECT_TRUE(warning.update(true, g));
    EXPECT_EQ(g->textMessage1, SaveWarning::kMessage);
}

}  // namespace
}  // namespace app
