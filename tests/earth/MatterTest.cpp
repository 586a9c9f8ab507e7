// Matter gathered by the harvesters and made into wire by the wire drones: the slider's share of
// their work, the power factor, the flock's boost, the last grams, and never less than nothing.
#include <gtest/gtest.h>

#include <limits>

#include "EarthFixture.h"
#include "core/Scenes.h"

namespace {

class Matter : public EarthFixture {
  protected:
    void SetUp() override {
        EarthFixture::SetUp();
        g->harvesterLevel = 10;
        g->wireDroneLevel = 10;
        g->powMod = 1;
        // Amounts small enough for a step's grams to count exactly.
        g->availableMatter = 1e15;
        g->acquiredMatter = 1e12;
    }
};

TEST_F(Matter, TheSliderPowerAndBoostScaleTheDronesWork) {
    struct Case {
        const char* name;
        double sliderPos, powMod, droneBoost;
        double factor;  // of count × rate
    };
    const Case cases[] = {
        {"the middle", 100, 1, 1, 1},
        {"all work", 0, 1, 1, 2},
        {"all thought", 200, 1, 1, 0},
        {"half the power", 0, 0.5, 1, 1},
        {"no power", 0, 0, 1, 0},
        {"the flock's boost", 100, 1, 2, 20},
        {"a factor below nothing", 0, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->sliderPos = c.sliderPos;
        g->powMod = c.powMod;
        g->droneBoost = c.droneBoost;
        const double available = g->availableMatter, acquired = g->acquiredMatter, wire = g->wire;
        g->acquireMatter();
        const double gathered = g->acquiredMatter - acquired;
        EXPECT_DOUBLE_EQ(gathered, 10 * g->harvesterRate * c.factor);
        EXPECT_DOUBLE_EQ(available - g->availableMatter, gathered);
        const double before = g->acquiredMatter;
        g->processMatter();
        EXPECT_DOUBLE_EQ(g->wire - wire, 10 * g->wireDroneRate * c.factor);
        EXPECT_DOUBLE_EQ(before - g->acquiredMatter, g->wire - wire);
    }
}

TEST_F(Matter, TheLastGramsAreAllGatheredAndTheRateShowsThem) {
    g->sliderPos = 100;
    g->availableMatter = 1000;
    g->acquireMatter();
    EXPECT_EQ(g->availableMatter, 0);
    EXPECT_EQ(g->acquiredMatter, 1e12 + 1000);
    EXPECT_EQ(text(g->mapsElement), "(100.00 thousand g per sec)");
    EXPECT_EQ(text(g->availableMatterDisplayElement), "0 g");
    g->acquireMatter();
    EXPECT_EQ(text(g->mapsElement), "(0 g per sec)");
    // Wire drones finish what was gathered in the same way.
    g->acquiredMatter = 250;
    const double wire = g->wire;
    g->processMatter();
    EXPECT_EQ(g->acquiredMatter, 0);
    EXPECT_EQ(g->wire, wire + 250);
    EXPECT_EQ(text(g->wppsElement), "(25.00 thousand inches per sec)");
    g->processMatter();
    EXPECT_EQ(text(g->wppsElement), "(0 inches per sec)");
    EXPECT_EQ(text(g->acquiredMatterDisplayElement), "0 g");
}

TEST_F(Matter, TheStepRunsPowerSwarmAndDronesInOrderAndFactoriesMakeClipsFromTheWire) {
    g->farmLevel = 10;  // enough for the drones and one factory
    g->factoryLevel = 1;
    g->wire = 0;
    g->acquiredMatter = 0;
    fast(1);
    // This step's wire is made into clips at once, up to the factories' rate.
    EXPECT_EQ(g->wire, 0);
    EXPECT_EQ(g->clips, 10 * g->wireDroneRate * 2);
    EXPECT_EQ(g->acquiredMatter, 10 * (g->harvesterRate - g->wireDroneRate) * 2);
    EXPECT_EQ(text(g->nanoWireElement), "0 inches");
}

TEST(MakingClips, NothingIsMadeOfANegativeAmount) {
    platform::setLogToStderr(false);
    platform::Engine engine(1);
    registerGameScenes(engine);
    engine.loadSceneNow(kGameScene);
    engine.startPending();
    GameController& g = *GameController::game();
    g.clipClick(-500);
    EXPECT_EQ(g.clips, 0);
    EXPECT_EQ(g.wire, 1000);
    EXPECT_EQ(g.unusedClips, 0);
    g.clipClick(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(g.clips, 0);
    EXPECT_EQ(g.wire, 1000);
}

}  // namespace
