#include <gtest/gtest.h>

#include <cmath>

#include "EconomyFixture.h"
#include "view/ObjectController.h"
#include "view/PlayTextAndFade.h"

namespace {

// On the game screen's own quantum panel: its ten chip images and its fading display.
class Quantum : public EconomyFixture {
  protected:
    platform::ui::Object* chip(int i) { return g->objectController->GetQChipObject(i); }
    // Sets every chip's value directly, all switched on.
    void chipValues(double value) {
        for (auto& chip : g->qChips) {
            chip.active = 1;
            chip.value = value;
        }
    }
    const std::string& shown() { return g->qCompDisplayElement->text.str(); }
};

TEST_F(Quantum, TenChipsAreMadeAtTheStartOfAGame) {
    ASSERT_EQ(g->qChips.size(), 10u);
    const double seeds[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(g->qChips[i].waveSeed, seeds[i]);
        EXPECT_EQ(g->qChips[i].value, 0);
        EXPECT_EQ(g->qChips[i].active, 0);
    }
    g->qChips.clear();
    g->quantumCompute();  // a missing list is made again
    EXPECT_EQ(g->qChips.size(), 10u);
}

TEST_F(Quantum, FirstChipAloneGivesEighteenAfterHalfASecond) {
    g->qChips[0].active = 1;
    g->qFlag = 1;
    for (int i = 0; i < 50; ++i) g->FastLoop();
    EXPECT_NEAR(g->qClock, 0.5, 1e-12);
    EXPECT_EQ(g->qChips[0].value, std::sin(g->qClock * 0.1 * 1));
    EXPECT_NEAR(g->qChips[0].value, 0.05, 1e-4);
    for (size_t i = 1; i < 10; ++i) EXPECT_EQ(g->qChips[i].value, 0);
    // The chip's image shows the value as its alpha, keeping its colour; the others are transparent.
    ASSERT_NE(chip(9), nullptr);
    EXPECT_EQ(chip(10), nullptr);
    EXPECT_EQ(chip(0)->image.color, (platform::ui::Color{0.2f, 0.4f, 1, float(g->qChips[0].value)}));
    EXPECT_EQ(chip(1)->image.color.a, 0.0f);

    g->qComp();
    EXPECT_EQ(g->standardOps, 18);
    EXPECT_EQ(shown(), "qOps: 18");
    EXPECT_EQ(g->qCompDisplayElement->text.color, platform::ui::kBlack) << "a result shows in black";
    // It fades out after three seconds and two and a half more.
    for (int i = 0; i < 56; ++i) engine->frame(0.1f);
    EXPECT_EQ(g->qCompDisplayElement->text.color.a, 0.0f);
}

TEST_F(Quantum, NegativeValuesAreAlphaToo) {
    g->qChips[9].active = 1;
    g->qClock = 4.5;  // sin(4.51) < 0
    g->quantumCompute();
    EXPECT_LT(g->qChips[9].value, 0);
    EXPECT_EQ(chip(9)->image.color.a, float(g->qChips[9].value));
}

TEST_F(Quantum, NegativeBurstTakesOperationsAwayUnlessTheArtifactTurnsIt) {
    chipValues(-0.5);  // sum -5: a burst of -1800
    g->standardOps = 300;
    g->qComp();
    EXPECT_EQ(g->standardOps, -1500);
    EXPECT_EQ(shown(), "qOps: -1,800");

    giveArtifacts({47});
    g->standardOps = 0;
    g->qComp();
    // The size test comes before the turn, so the turned burst can pass the limit for one step.
    EXPECT_EQ(g->standardOps, 1800);
    EXPECT_EQ(g->tempOps, 0);
    EXPECT_EQ(shown(), "qOps: 1,800");
    g->calculateOperations();
    EXPECT_EQ(g->operations, 1800);
    EXPECT_EQ(g->standardOps, 1000);
}

struct BurstCase {
    double standardOps, tempOps;
    double expectTempOps;
};

TEST_F(Quantum, BurstAboveFreeMemoryBecomesTemporaryOperations) {
    const BurstCase cases[] = {
        {900, 0, 1800 / 5 - 100},     // 100 free: 360 shrunk, minus the room
        {900, 500, 500 + 180 - 100},  // temporary operations held shrink the next burst more
        {0, 0, 1800 / 5 - 1000},      // the shrink can leave less than the room: negative
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "standard " << c.standardOps << " temp " << c.tempOps);
        chipValues(0.5);  // sum 5: a burst of 1800
        g->standardOps = c.standardOps;
        g->tempOps = c.tempOps;
        g->opFade = 3;
        g->opFadeTimer = 900;
        g->qComp();
        EXPECT_EQ(g->tempOps, c.expectTempOps);
        EXPECT_EQ(g->standardOps, 1000);
        EXPECT_EQ(g->opFade, 0.01);
        EXPECT_EQ(g->opFadeTimer, 0) << "the fade starts over after 800 steps";
        EXPECT_EQ(shown(), "qOps: 1,800");
    }
}

TEST_F(Quantum, QopsMultiplierScalesTheSum) {
    artifacts().qopsMult = 1.5f;
    chipValues(0.25);  // sum 2.5, times 1.5: 1350
    g->qComp();
    EXPECT_EQ(g->standardOps, 1000);
    EXPECT_EQ(g->tempOps, std::ceil(1350 / 5.0) - 1000);
    EXPECT_EQ(shown(), "qOps: 1,350");
}

TEST_F(Quantum, TapWithoutChipsChangesNothing) {
    g->qChips[1].active = 1;  // only the first chip counts for the test
    g->qChips[1].value = 0.9;
    g->standardOps = 10;
    g->qComp();
    EXPECT_EQ(shown(), "Need Photonic Chips");
    EXPECT_EQ(g->qCompDisplayElement->text.color,
              g->qCompDisplayElement->get<PlayTextAndFade>()->originalColor);
    EXPECT_EQ(g->standardOps, 10);
    EXPECT_EQ(g->tempOps, 0);
    g->qChips.clear();
    g->qComp();
    EXPECT_EQ(g->standardOps, 10);
}

}  // namespace
