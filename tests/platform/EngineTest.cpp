/*
 * Checks the engine's scene loading and object lifetimes, its notices and timed sequences, the
 * random source and on-screen text. The scene tests register builders that add Probe objects,
 * drive the engine by hand with frame(dt), and compare a shared journal in which each probe
 * records its creation, start, updates and destruction. The order of those lines is what they
 * test, so the fixture empties the journal before each one. The tests outside that fixture leave
 * the journal alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"

namespace {

// Global because it must outlive the probes: their destructors write to it even while the
// fixture's engine is torn down after a test body.
std::vector<std::string> journal;

struct Probe : platform::Behaviour {
    Probe(platform::Engine& e, std::string label) : platform::Behaviour(e), name(std::move(label)) {
        journal.push_back("create " + name);
    }
    ~Probe() override { journal.push_back("destroy " + name); }
    void start() override { journal.push_back("start " + name); }
    void update(float dt) override {
        // The cast cuts the time to whole milliseconds, so 0.016f is recorded as 16.
        journal.push_back("update " + name + " " + std::to_string(int(dt * 1000)));
        if (reloadOnUpdate >= 0) engine().loadScene(reloadOnUpdate);
    }
    std::string name;
    // Scene numbers start at 0, so -1 stands for no reload.
    int reloadOnUpdate = -1;
};

class EngineScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        journal.clear();
        engine.registerScene(0, [](platform::Engine& e) { e.add<Probe>("title"); });
        // reloadTo is read when the scene is built, not when it is registered. A test may
        // therefore set it after SetUp, but must do so before it loads scene 1.
        engine.registerScene(1, [this](platform::Engine& e) {
            auto& p = e.add<Probe>("game");
            p.reloadOnUpdate = reloadTo;
        });
    }
    platform::Engine engine;
    int reloadTo = -1;
};

TEST_F(EngineScenes, ObjectsStartBeforeTheirFirstFrame) {
    engine.loadSceneNow(0);
    // Loading only constructs the objects; start waits for the first frame and is not repeated in
    // the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"create title"}));
    engine.frame(0.016f);
    engine.frame(0.032f);
    EXPECT_EQ(journal, (std::vector<std::string>{"create title", "start title", "update title 16",
                                                 "update title 32"}));
}

TEST_F(EngineScenes, LoadAskedInsideAFrameWaitsForItsEnd) {
    reloadTo = 0;
    engine.loadSceneNow(1);
    engine.frame(0.01f);  // the game object asks for scene 0 during its update
    EXPECT_EQ(engine.currentScene(), 0);
    // The new title is created at the end of this frame but neither started nor updated in it.
    EXPECT_EQ(journal, (std::vector<std::string>{"create game", "start game", "update game 10",
                                                 "destroy game", "create title"}));
}

TEST_F(EngineScenes, ReloadMakesEveryObjectAnew) {
    engine.loadSceneNow(0);
    engine.frame(0.01f);
    // Asking for the scene that is already loaded still counts as a load, and the old object goes
    // before the new one is made.
    engine.loadScene(0);
    EXPECT_TRUE(engine.sceneLoadPending());
    engine.frame(0.01f);
    EXPECT_FALSE(engine.sceneLoadPending());
    EXPECT_EQ(journal.back(), "create title");
    EXPECT_EQ(journal[journal.size() - 2], "destroy title");
}

// A load asked for by a tap between frames: the next frame runs nothing of the old scene, not
// its objects, not its timed steps, and ends with the new one.
TEST_F(EngineScenes, LoadAskedBetweenFramesRunsNothingOfTheOldScene) {
    engine.loadSceneNow(1);
    engine.frame(0.01f);
    auto* game = engine.find<Probe>();
    bool stepRan = false;
    engine.sequences().start(game).call([&] { stepRan = true; });
    // Cleared after the first frame, so the comparison sees only what the frame with the pending
    // load does.
    journal.clear();
    engine.loadScene(0);
    engine.frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy game", "create title"}));
    EXPECT_FALSE(stepRan);
    engine.frame(0.01f);
    EXPECT_EQ(journal.back(), "update title 10");
}

// Asked for inside a frame, the objects after the one that asked are not updated in it.
TEST_F(EngineScenes, ObjectsAfterTheOneThatAskedWait) {
    engine.registerScene(2, [](platform::Engine& e) {
        e.add<Probe>("first").reloadOnUpdate = 0;
        e.add<Probe>("second");
    });
    engine.loadSceneNow(2);
    journal.clear();
    engine.frame(0.01f);
    // Both probes start before either is updated, and they are destroyed in reverse order of
    // creation. The missing "update second" is the point of the test.
    EXPECT_EQ(journal, (std::vector<std::string>{"start first", "start second", "update first 10",
                                                 "destroy second", "destroy first", "create title"}));
}

TEST_F(EngineScenes, MusicGoesToThePlayerTheFrontEndSet) {
    engine.playMusic();  // no player: the game is silent
    int played = 0;
    engine.setMusicPlayer([&] { ++played; });
    engine.playMusic();
    EXPECT_EQ(played, 1);
    // The count is of requests, so it includes the first call, which reached no player.
    EXPECT_EQ(engine.musicPlays(), 2u);
}

TEST_F(EngineScenes, NoticesOutliveAReloadAndGoOnlyWhenDismissed) {
    engine.loadSceneNow(0);
    const uint64_t kept = engine.notices().post("Save kept aside", "It could not be read.");
    EXPECT_EQ(engine.notices().post("Save kept aside", "It could not be read."), kept);  // not twice
    const uint64_t other = engine.notices().post("Saving failed", "The disk is full.");
    engine.loadScene(0);
    engine.frame(0.01f);
    ASSERT_EQ(engine.notices().shown().size(), 2u);
    // Taken just before the two dismissals of one id: the first raises the version by 1, the
    // second must leave it alone.
    const uint64_t before = engine.notices().version();
    engine.notices().dismiss(kept);
    engine.notices().dismiss(kept);  // a second dismissal changes nothing
    ASSERT_EQ(engine.notices().shown().size(), 1u);
    EXPECT_EQ(engine.notices().shown()[0].id, other);
    EXPECT_EQ(engine.notices().version(), before + 1);
}

TEST_F(EngineScenes, RequestsOfAPhoneAreRecorded) {
    engine.setNeverSleep(true);
    engine.setTargetFrameRate(60);
    EXPECT_TRUE(engine.neverSleep());
    EXPECT_EQ(engine.targetFrameRate(), 60);
}

TEST(Sequences, TweenReachesItsEndOnTheEasedCurve) {
    platform::Engine engine;
    struct Owner : platform::Behaviour {
        using platform::Behaviour::Behaviour;
    };
    auto& owner = engine.add<Owner>();
    std::vector<float> seen;
    bool done = false;
    engine.sequences()
        .start(&owner)
        .tween(0.1f, platform::Ease::SmoothStep, [&](float t) { seen.push_back(t); })
        .call([&] { done = true; });
    // Four frames of 0.025 s fill the 0.1 s tween. After the second, t is 0.5 and the smooth step
    // 3t² - 2t³ gives 0.75 - 0.25 = 0.5. The end is compared exactly, so it may not carry the
    // rounding of the summed times, and the call must run in that same fourth frame.
    for (int i = 0; i < 4; ++i) engine.frame(0.025f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[1], 0.5f, 1e-5f);  // halfway on a smooth step is half
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(done);
}

TEST(RandomSource, DeterministicUnderASeed) {
    platform::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float va = a.value();
        EXPECT_EQ(va, b.value());
        // One difference in 1000 draws is enough, since two seeds may agree on single values.
        differs = differs || va != c.value();
    }
    EXPECT_TRUE(differs);
    a.reseed(7);
    b.reseed(7);
    EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(RandomSource, ValueStaysInTheClosedUnitRange) {
    platform::Random r(1);
    double sum = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 200000 even draws strays by about 0.00065, so 0.01 leaves some fifteen times
    // that.
    EXPECT_NEAR(sum / 200000, 0.5, 0.01);
}

TEST(RandomSource, WholeRangeExcludesTheUpperEnd) {
    platform::Random r(5);
    int seen[5] = {};
    for (int i = 0; i < 50000; ++i) {
        const int v = r.range(2, 7);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 7);
        ++seen[v - 2];
    }
    // Each of the five values is expected 10000 times, give or take about 89, so 9000 is far
    // outside chance.
    for (int count : seen) EXPECT_GT(count, 9000);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(4, 1), 4);
    // The width of this range, 4294967295, does not fit a signed 32-bit integer.
    const int wide = r.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

// Doubles the number so that 42 on the screen for 21 shows this formatter was really used.
void appendTwice(std::string& out, double v, int) {
    out += std::to_string(int(v * 2));
}

TEST(ScreenText, NumbersBecomeCharactersOnlyWhenRead) {
    platform::ui::Text t;
    t.setNumber(appendTwice, 21, 0, "$", " clips");
    const auto v1 = t.version();
    t.setNumber(appendTwice, 21, 0, "$", " clips");  // unchanged: not a change
    EXPECT_EQ(t.version(), v1);
    EXPECT_EQ(t.str(), "$42 clips");
    t.setNumber(appendTwice, 22, 0, "$", " clips");
    EXPECT_GT(t.version(), v1);
    EXPECT_EQ(t.str(), "$44 clips");
    t.set("plain");
    EXPECT_EQ(t.str(), "plain");
    // Comparing only with the last number would call this unchanged and leave "plain" standing.
    t.setNumber(appendTwice, 22, 0, "$", " clips");  // same number as before the plain text
    EXPECT_EQ(t.str(), "$44 clips");
}

}  // namespace
