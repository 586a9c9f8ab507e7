// The probe design: trust bought with yomi and honor, the design points, the launch.
#include <gtest/gtest.h>

#include "SpaceFixture.h"

namespace {

using ProbeDesign = SpaceFixture;

TEST_F(ProbeDesign, TrustPointsCostYomiAtARisingPrice) {
    // The sum of the first three prices. The first point costs 500, so 4,398 yomi drops to 3,898,
    // and the third purchase leaves exactly 0.
    g->yomi = 500 + 1385 + 2513;
    g->increaseProbeTrust();
    EXPECT_EQ(g->probeTrust, 1);
    // The field holds the price of the next point, not of the one just bought.
    EXPECT_EQ(g->probeTrustCost, 1385);
    EXPECT_EQ(g->yomiDisplayElement->text.str(), "3,898");
    g->increaseProbeTrust();
    EXPECT_EQ(g->probeTrustCost, 2513);
    g->increaseProbeTrust();
    EXPECT_EQ(g->probeTrustCost, 3837);
    EXPECT_EQ(g->yomi, 0);
    g->increaseProbeTrust();  // no yomi left
    EXPECT_EQ(g->probeTrust, 3);
    // Three purchases, three warnings: the refused fourth call logs nothing.
    EXPECT_EQ(countLog("WARNING: Risk of value drift increased"), 3);

    fast(1);
    // Points spent, points owned, then the maximum.
    EXPECT_EQ(g->probeTrustDisplayElement->text.str(), "0 / 3 (20 Max)");
    EXPECT_EQ(g->probeTrustCostDisplayElement->text.str(), "3,837 yomi");
    EXPECT_FALSE(usable(g->btnIncreaseProbeTrustElement));
}

TEST_F(ProbeDesign, TheLastPointBelowTheMaximumGreysTheButton) {
    // One point below the maximum with far more yomi than the price, so the maximum alone can grey
    // the button.
    g->maxTrust = 2;
    g->probeTrust = 1;
    g->probeTrustCost = 1385;
    g->yomi = 1e6;
    fast(1);
    ASSERT_TRUE(usable(g->btnIncreaseProbeTrustElement));
    buttonObjectOf(g->btnIncreaseProbeTrustElement)->button.tap();
    EXPECT_EQ(g->probeTrust, 2);
    fast(1);
    EXPECT_FALSE(usable(g->btnIncreaseProbeTrustElement));
    // Called past the greyed button: the method checks the maximum itself.
    g->increaseProbeTrust();
    EXPECT_EQ(g->probeTrust, 2);
}

TEST_F(ProbeDesign, HonorRaisesTheMaximumByTen) {
    g->honor = 100000;
    g->increaseMaxTrust();
    EXPECT_EQ(g->maxTrust, 30);
    EXPECT_DOUBLE_EQ(g->honor, 100000 - 91117.99);
    // Unlike the price of a trust point, this one stays the same after a purchase.
    EXPECT_EQ(g->maxTrustCost, 91117.99);
    EXPECT_EQ(g->honorDisplayElement->text.str(), "Honor: 8,882");
    EXPECT_EQ(countLog("Maximum trust increased, probe design space expanded"), 1);
    // 8,882.01 honor is left, below the price of 91,117.99.
    g->increaseMaxTrust();  // not enough honor
    EXPECT_EQ(g->maxTrust, 30);

    // The button waits for named battles and enough honor.
    fast(1);
    EXPECT_FALSE(g->increaseMaxTrustDivElement->visible);
    EXPECT_EQ(g->honorDisplayElement->text.str(), "");
    buy(projects().project121);
    // Honor equal to the price is enough, where a probe launch needs more clips than its cost.
    g->honor = 91117.99;
    fast(1);
    EXPECT_TRUE(g->increaseMaxTrustDivElement->shown());
    EXPECT_TRUE(usable(g->btnIncreaseMaxTrustElement));
    // The fraction is cut off, not rounded: 91,117.99 would round to 91,118.
    EXPECT_EQ(g->maxTrustCostDisplay->text.str(), "91,117 honor");
}

TEST_F(ProbeDesign, PointsAreSharedOutAndTakenBack) {
    // Without trust nothing can be raised.
    g->raiseProbeSpeed();
    g->raiseProbeNav();
    EXPECT_EQ(g->probeSpeed, 0);
    EXPECT_EQ(g->probeNav, 0);

    // Taps faster than a step: each raise spends its point at once, so the third finds none.
    g->probeTrust = 2;
    g->raiseProbeNav();
    g->raiseProbeRep();
    g->raiseProbeHaz();
    EXPECT_EQ(g->probeNav, 1);
    EXPECT_EQ(g->probeRep, 1);
    EXPECT_EQ(g->probeHaz, 0);
    EXPECT_EQ(g->probeUsedTrust, 2);
    fast(1);
    EXPECT_EQ(g->probeUsedTrust, 2);
    // A raise button needs a free point, while a lower button depends on its own value: 1 for nav,
    // 0 for haz.
    EXPECT_FALSE(usable(g->btnRaiseProbeSpeedElement));
    EXPECT_TRUE(usable(g->btnLowerProbeNavElement));
    EXPECT_FALSE(usable(g->btnLowerProbeHazElement));
    EXPECT_EQ(g->probeTrustDisplayElement->text.str(), "2 / 2 (20 Max)");

    // A lower gives its point back at once; below zero is refused.
    g->lowerProbeNav();
    // Nav is already 0 here, so this call must not free a second point: the points used go from 2
    // to 1, not to 0.
    g->lowerProbeNav();
    EXPECT_EQ(g->probeNav, 0);
    EXPECT_EQ(g->probeUsedTrust, 1);
    g->raiseProbeFac();
    EXPECT_EQ(g->probeFac, 1);
    // Haz was never raised, so the refused lower leaves the 2 points used as they are.
    g->lowerProbeHaz();
    EXPECT_EQ(g->probeHaz, 0);
    EXPECT_EQ(g->probeUsedTrust, 2);
}

TEST_F(ProbeDesign, ValuesShowTheirArtifactBonus) {
    ArtifactManager& a = ArtifactManager::Instance();
    // Despite their names the bonuses are added to the points: one point shows as 1 + 0.1, 1 + 2
    // and 1 + 1.
    a.probeSpeedMult = 0.1f;
    a.probeExplorationMult = 2;
    a.probeCombatMult = 1;
    // Without this project the combat raise below would be refused.
    buy(projects().project131);
    g->probeTrust = 8;
    g->raiseProbeSpeed();
    g->raiseProbeNav();
    g->raiseProbeFac();
    g->raiseProbeCombat();
    EXPECT_EQ(g->probeSpeedDisplayElement->text.str(), "1.1");  // single precision
    EXPECT_EQ(g->probeExplorationElement->text.str(), "3");
    EXPECT_EQ(g->probeFacDisplayElement->text.str(), "1");  // no bonus for production
    EXPECT_EQ(g->probeCombatDisplayElement->text.str(), "2");
    g->lowerProbeSpeed();
    // The bonus remains at zero points, and the text changes without a fast step.
    EXPECT_EQ(g->probeSpeedDisplayElement->text.str(), "0.1");
}

TEST_F(ProbeDesign, CombatNeedsItsResearchFirst) {
    // A point is free, so the missing research is the sole reason for the refusal.
    g->probeTrust = 1;
    g->raiseProbeCombat();
    EXPECT_EQ(g->probeCombat, 0);
    EXPECT_EQ(g->probeUsedTrust, 0);
    EXPECT_EQ(countLog("Research combat capabilities first"), 1);
    EXPECT_FALSE(g->combatProbeDesignDivElement->visible);
    buy(projects().project131);
    // Buying in these tests just sets the project's flag, so the panel is shown by a call of its
    // own.
    g->layoutManager->ShowCombatProbeDesign();
    EXPECT_TRUE(g->combatProbeDesignDivElement->shown());
    buttonObjectOf(g->btnRaiseProbeCombatElement)->button.tap();
    EXPECT_EQ(g->probeCombat, 1);
}

TEST_F(ProbeDesign, ALaunchNeedsOneClipMoreThanTheCost) {
    g->probeCost = 1000;
    g->unusedClips = 1000;
    fast(1);
    EXPECT_FALSE(usable(g->btnMakeProbe));
    // The method refuses an exact match too, not just the button.
    g->makeProbe();
    EXPECT_EQ(g->probeCount, 0);
    g->unusedClips = 1001;
    // The button's state is renewed by the fast step, so it must run before the tap.
    fast(1);
    ASSERT_TRUE(usable(g->btnMakeProbe));
    buttonObjectOf(g->btnMakeProbe)->button.tap();
    EXPECT_EQ(g->probeCount, 1);
    EXPECT_EQ(g->probeLaunchLevel, 1);
    EXPECT_EQ(g->unusedClips, 1);
    EXPECT_EQ(g->probeCost, 1000);  // the price does not rise
    EXPECT_EQ(g->probesLaunchedDisplayElement->text.str(), "1");
    EXPECT_EQ(g->probeCostDisplayElement->text.str(), "1.00 thousand clips");
}

}  // namespace
