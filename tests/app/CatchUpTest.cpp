// A game made to catch up on an hour away must stand where a game given that hour frame by frame
// stands, and save once at the end rather than all the way through.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CatchUp.h"
#include "common/GameFixture.h"
#include "platform/PrefStore.h"
#include "platform/Record.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class CatchUpTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        dir = fs::temp_directory_path() / ("orvandel-catchup-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        store = std::make_unique<platform::PrefStore>(dir);
        store->setWaitForTheDisk(false);
        engine->setPrefs(store.get());
        g->clipmakerLevel = 4;  // a game that makes and sells clips by itself
        g->funds = 50;
    }
    void TearDown() override {
        GameFixture::TearDown();
        store.reset();
        fs::remove_all(dir);
    }
    // A clock that moves a millisecond each time it is read.
    std::function<Clock::time_point()> tickingClock(
        std::chrono::microseconds each = std::chrono::milliseconds(1)) {
        return [t = Clock::time_point{}, each]() mutable { return t += each; };
    }
    std::string state() { return platform::record::write(*g); }

    fs::path dir;
    std::unique_ptr<platform::PrefStore> store;
};

TEST_F(CatchUpTest, AnHourMadeUpInBatchesEqualsTheHourFrameByFrame) {
    app::CatchUp catchUp;
    catchUp.owe(3600);
    const std::string saved = "Saved data to slot 0";
    int drawnFrames = 0;
    auto clock = tickingClock();
    while (catchUp.active()) {
        catchUp.run(*engine, std::chrono::milliseconds(10), clock);
        ++drawnFrames;
        if (catchUp.active()) {
            EXPECT_EQ(countLog(saved), 0) << "a save during the catch-up";
        }
    }
    EXPECT_GT(drawnFrames, 100) << "an hour in one frame would stall the page";
    EXPECT_EQ(countLog(saved), 1) << "one save at the end";
    EXPECT_FALSE(engine->savesHeld());
    const std::string caughtUp = state();
    EXPECT_GT(g->ticks, 359000);

    TearDown();
    SetUp();
    for (int i = 0; i < 36000; ++i) engine->frame(0.1f);
    EXPECT_EQ(caughtUp, state());
}

TEST_F(CatchUpTest, AtMostADayIsMadeUpAndALongOneShowsItsProgress) {
    app::CatchUp catchUp;
    catchUp.owe(20 * 3600);
    catchUp.owe(20 * 3600);
    EXPECT_FALSE(catchUp.worthShowing());
    // Slow frames: 5 ms a game frame, so the rest would take far longer than half a second.
    catchUp.run(*engine, std::chrono::milliseconds(10), tickingClock(std::chrono::milliseconds(5)));
    EXPECT_TRUE(catchUp.worthShowing());
    EXPECT_NEAR(catchUp.progress(), 0.2 / app::CatchUp::kMostSeconds, 1e-9);

    app::CatchUp small;
    small.owe(2);
    small.run(*engine, std::chrono::milliseconds(10), tickingClock(std::chrono::microseconds(10)));
    EXPECT_FALSE(small.active());
    EXPECT_FALSE(small.worthShowing());
    EXPECT_EQ(small.progress(), 1);
}

}  // namespace
