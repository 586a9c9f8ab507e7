/*
 * Checks the delayed-action calls, the loop guard and two small helpers for ranges and lists. The
 * delay tests share one engine, one owning behaviour and a counter, and game time passes only when
 * a test calls engine.frame with a time step, so each result is read off the counter between
 * frames. The guard test listens to the log, because the guard reports there as well as through
 * its return value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/Helpers.h"
#include "support/MonoExtensions.h"

namespace {

struct Owner : platform::Behaviour {
    using platform::Behaviour::Behaviour;
};

class DelayedActions : public ::testing::Test {
  protected:
    platform::Engine engine;
    // Members are initialised in the order they are declared, so the engine has to stand above the
    // owner it creates.
    Owner* owner = &engine.add<Owner>();
    int runs = 0;
    MonoExtensions::Action count = [this] { ++runs; };
};

TEST_F(DelayedActions, CallActionRunsNowOnlyWhenEnabled) {
    MonoExtensions::CallAction(owner, count);
    EXPECT_EQ(runs, 1);
    owner->enabled = false;
    MonoExtensions::CallAction(owner, count);
    MonoExtensions::CallAction(owner, nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedActions, ZeroDelayRunsInTheNextFrameNeverTheSame) {
    MonoExtensions::CallActionDelayed(owner, count);
    EXPECT_EQ(runs, 0);
    engine.frame(0.016f);
    EXPECT_EQ(runs, 1);
    engine.frame(0.016f);
    EXPECT_EQ(runs, 1);
}

// A delay started from inside a frame (as a tap or a step would) also waits for the next frame.
struct StartsInUpdate : platform::Behaviour {
    using platform::Behaviour::Behaviour;
    // Must be set before the delayed action runs, since the action increments through it.
    int* runs = nullptr;
    // Keeps update from queuing a new action in each frame, which would make the count grow
    // without end.
    bool started = false;
    void update(float) override {
        if (started) return;
        started = true;
        MonoExtensions::CallActionDelayed(
            this, [this] { ++*runs; }, 0.0f);
    }
};

TEST_F(DelayedActions, ZeroDelayFromInsideAFrame) {
    auto& b = engine.add<StartsInUpdate>();
    b.runs = &runs;
    engine.frame(0.016f);
    EXPECT_EQ(runs, 0);
    engine.frame(0.016f);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedActions, DelayCountsGameTime) {
    MonoExtensions::CallActionDelayed(owner, count, 0.05f);
    engine.frame(0.02f);
    engine.frame(0.02f);
    // Two frames make 0.04, short of 0.05; the third reaches 0.06 and the action runs.
    EXPECT_EQ(runs, 0);
    engine.frame(0.02f);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedActions, DisabledOwnerDropsTheActionForGood) {
    MonoExtensions::CallActionDelayed(owner, count, 0.1f);
    owner->enabled = false;
    // The delay of 0.1 runs out within this frame while the owner is disabled. Enabling it
    // afterwards must not bring the action back.
    engine.frame(0.2f);
    owner->enabled = true;
    engine.frame(0.2f);
    engine.frame(0.2f);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedActions, RepeatRunsAtZeroDelayTwiceDelay) {
    MonoExtensions::CallActionRepeat(owner, count, 0.1f);
    EXPECT_EQ(runs, 1);  // now
    engine.frame(0.05f);
    EXPECT_EQ(runs, 1);
    engine.frame(0.05f);
    EXPECT_EQ(runs, 2);  // at 0.1
    // Ten frames of exactly one period each add ten runs to the two so far.
    for (int i = 0; i < 10; ++i) engine.frame(0.1f);
    EXPECT_EQ(runs, 12);
    MonoExtensions::StopDelayedActions(owner);
    engine.frame(1.0f);
    EXPECT_EQ(runs, 12);
}

TEST_F(DelayedActions, SeveralActionsOfOneOwnerRunIndependently) {
    std::vector<int> order;
    MonoExtensions::CallActionDelayed(
        owner, [&] { order.push_back(2); }, 0.2f);
    MonoExtensions::CallActionDelayed(
        owner, [&] { order.push_back(1); }, 0.1f);
    MonoExtensions::CallActionDelayed(
        owner, [&] { order.push_back(3); }, 0.3f);
    // The delays are queued out of order, and four frames reach 0.4, past the longest of them, so
    // the list shows the order of falling due.
    for (int i = 0; i < 4; ++i) engine.frame(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DelayedActions, DestroyedOwnerEndsItsActionsUnrun) {
    MonoExtensions::CallActionDelayed(owner, count, 0.1f);
    MonoExtensions::CallActionRepeat(owner, count, 0.1f);
    EXPECT_EQ(runs, 1);
    engine.destroy(owner);
    engine.frame(0.5f);
    engine.frame(0.5f);
    EXPECT_EQ(runs, 1);
    // An unchanged count could also mean actions that wait for ever; this shows that nothing is
    // left running.
    EXPECT_EQ(engine.sequences().running(), 0u);
}

TEST(GuardedLoop, TrueForNineThousandNineHundredNinetyNineTicks) {
    platform::setLogToStderr(false);
    int insane = 0;
    const int handle =
        platform::addLogListener([&](platform::LogKind, const std::string& m, const std::string&) {
            insane += m == "Insanity in while loop";
        });
    Helpers::StartWhileLoopCounter();
    for (int i = 0; i < 9999; ++i) ASSERT_TRUE(Helpers::WhileLoopTick(true)) << i;
    EXPECT_EQ(insane, 0);
    EXPECT_FALSE(Helpers::WhileLoopTick(true));
    EXPECT_EQ(insane, 1);
    // Past the limit even a false condition is reported, so the count of messages goes up again.
    EXPECT_FALSE(Helpers::WhileLoopTick(false));
    EXPECT_EQ(insane, 2);  // and at every call after
    Helpers::StartWhileLoopCounter();
    EXPECT_TRUE(Helpers::WhileLoopTick(true));
    platform::removeLogListener(handle);
}

TEST(Utilities, KeepBetween) {
    // Each row is value, low, high and expected result: 5 in 0 to 3 gives 3, and -2 gives 0.
    const int cases[][4] = {{5, 0, 3, 3}, {-2, 0, 3, 0}, {2, 0, 3, 2}, {0, 0, 0, 0}};
    for (auto& c : cases) EXPECT_EQ(Helpers::KeepBetween(c[0], c[1], c[2]), c[3]);
}

TEST(Utilities, SpliceList) {
    std::vector<std::string> list{"A", "B", "C", "D"};
    EXPECT_EQ(Splice::SpliceList(list, 1, 1), (std::vector<std::string>{"B"}));
    EXPECT_EQ(list, (std::vector<std::string>{"A", "C", "D"}));
    // Asking for five when two are left takes those two; a start past the end, as below, takes
    // nothing and leaves the list alone.
    EXPECT_EQ(Splice::SpliceList(list, 1, 5), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(list, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(Splice::SpliceList(list, 3, 1).empty());
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
