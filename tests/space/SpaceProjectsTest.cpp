// The space phase's projects: when they are offered, and what buying them does beyond paying
// (each price against its tag is held by the catalogue's price test).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SpaceFixture.h"
#include "common/Artifacts.h"
#include "strategy/Strats.h"

namespace {

// Puts the space game in a state where projects can be offered, and gives the tests the player's
// route to buying one: payFor sets the balances to the current price, then tap steps the game and
// presses the box. Nothing here sets a project's own flag; tests use buy for that when a project
// is only a precondition.
class SpaceProjects : public SpaceFixture {
  protected:
    // The base SetUp comes first because g is set there. Some tests call TearDown and SetUp again
    // to get a fresh game for each case, so all preparation belongs here, not in a constructor.
    void SetUp() override {
        SpaceFixture::SetUp();
        g->compFlag = 1;
        g->projectsFlag = 1;
        g->layoutManager->ShowComputations();
    }
    // A negative index means the project is not on offer. Offers change in the game's step, so a
    // test that has just changed a condition runs fast(1) before asking.
    bool shown(const Project* p) const { return g->GetIndexOfActiveProject(p->id) >= 0; }
    // A tap on the project's box, as the player makes it; false when there was no box to tap.
    bool tap(Project* p) {
        // This step lets the offers and the button follow the values the test has just set, so no
        // step is needed between payFor and tap.
        fast(1);
        if (!shown(p) || !p->element) return false;
        return p->element->button.tap();
    }
    // Replaces the balances with exactly the price instead of adding to them, so a test that wants
    // another balance sets it after this call. The price is read at the moment of the call, which
    // matters for a project that gets dearer with each purchase.
    void payFor(const Project* p) {
        const Price price = p->priceNow(*g);
        g->memory = std::max(g->memory, 1000.0);
        g->standardOps = g->operations = price.ops;
        g->creativity = price.creat;
        g->yomi = price.yomi;
        g->unusedClips = price.clips;
    }
};

// Walks a chain of offers: one lost probe offers project131, ten million offer project121, and
// buying those two opens project120 and then project134 and project132. Each stage also checks
// that the next is still closed, so an offer made too early fails here.
TEST_F(SpaceProjects, LossesToTheDriftersUnlockCombatNamesAndTheRest) {
    ProjectList& p = projects();
    g->probesLostCombat = 1;
    fast(1);
    EXPECT_TRUE(shown(p.project131));
    EXPECT_FALSE(shown(p.project121));
    // One below the limit of 10,000,000, to pin the exact boundary.
    g->probesLostCombat = 9999999;
    fast(1);
    EXPECT_FALSE(shown(p.project121));
    g->probesLostCombat = 10000000;
    fast(1);
    EXPECT_TRUE(shown(p.project121));
    EXPECT_FALSE(shown(p.project120)) << "the OODA loop waits for combat";
    EXPECT_FALSE(shown(p.project134));
    payFor(p.project131);
    ASSERT_TRUE(tap(p.project131));
    EXPECT_TRUE(g->combatProbeDesignDivElement->visible);
    fast(1);
    EXPECT_TRUE(shown(p.project120));
    payFor(p.project121);
    ASSERT_TRUE(tap(p.project121));
    EXPECT_EQ(g->battleNameFlag, 1);
    fast(1);
    EXPECT_TRUE(shown(p.project134));
    EXPECT_TRUE(shown(p.project132));
    EXPECT_FALSE(shown(p.project133)) << "the probes' trust is not all allocated";
}

// The artifact and the flag for an earlier doubling decide the yomi: 1000 stays 1000 without the
// plinth, becomes 2000 with it, and stays 1000 if the doubling has already happened. Honor goes
// from 7 to 50007 in each case.
TEST_F(SpaceProjects, MonumentAddsFiftyThousandHonorAndDoublesYomiOnceWithThePlinth) {
    struct Case {
        bool plinth;
        bool doubledBefore;
        double yomiAfter;
    };
    for (const Case c : {Case{false, false, 1000}, Case{true, false, 2000}, Case{true, true, 1000}}) {
        SCOPED_TRACE(testing::Message() << "plinth " << c.plinth << ", doubled before " << c.doubledBefore);
        // Ends the game begun by the previous round, or by the test framework for the first. The
        // last SetUp is matched by the framework's own TearDown, so the calls stay paired.
        TearDown();
        SetUp();
        // Must come after SetUp, which saves the artifacts; given earlier, the plinth would be
        // saved too and outlast the case.
        if (c.plinth) giveArtifacts({16});
        ProjectList& p = projects();
        buy(p.project121);
        g->doubleYomiHappened = c.doubledBefore;
        g->honor = 7;
        payFor(p.project132);
        // Overrides the yomi set by payFor, so that a doubling can be seen.
        g->yomi = 1000;
        ASSERT_TRUE(tap(p.project132));
        EXPECT_EQ(g->honor, 50007);
        EXPECT_EQ(g->yomi, c.yomiAfter);
        EXPECT_EQ(g->unusedClips, 0);
        fast(1);
        EXPECT_FALSE(shown(p.project132)) << "the monument is built once";
    }
}

// Each purchase adds 10,000 creativity and 4,000 yomi to the price, and the project comes back
// while the design uses all 20 trust. Honor and the count of music plays are read anew each round,
// so each purchase is checked on its own.
TEST_F(SpaceProjects, ThrenodyIsOfferedAgainDearerWhileAllTrustIsAllocated) {
    ProjectList& p = projects();
    buy(p.project121);
    g->probeTrust = g->maxTrust = 20;
    g->probeSpeed = 19;  // the availability pass sums the design into probeUsedTrust
    fast(1);
    EXPECT_FALSE(shown(p.project133));
    // Brings the allocation from 19 to 20, equal to the trust.
    g->probeNav = 1;
    g->threnodyTitle = "Ulm 4";
    const double prices[][2] = {{50000, 20000}, {60000, 24000}, {70000, 28000}};
    g->soundOn = true;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double honor = g->honor;
        const unsigned long plays = engine->musicPlays();
        fast(1);
        ASSERT_TRUE(shown(p.project133));
        EXPECT_EQ(p.project133->priceNow(*g).creat, prices[i][0]);
        EXPECT_EQ(p.project133->priceNow(*g).yomi, prices[i][1]);
        g->creativity = prices[i][0];
        // One yomi below the price leaves the project listed but its button off; the exact price
        // is enough.
        g->yomi = prices[i][1] - 1;
        fast(1);
        EXPECT_FALSE(p.project133->element->button.usable) << "a yomi short";
        g->yomi = prices[i][1];
        ASSERT_TRUE(tap(p.project133));
        EXPECT_EQ(g->creativity, 0);
        EXPECT_EQ(g->yomi, 0);
        EXPECT_EQ(g->honor, honor + 10000);
        EXPECT_EQ(engine->musicPlays(), plays + 1) << "the threnody is heard";
        EXPECT_EQ(p.project133->title, "Threnody for the Heroes of Ulm 4 ");
    }
    // The tag already shows the fourth price: 50,000 + 3 × 10,000 and 20,000 + 3 × 4,000.
    EXPECT_EQ(p.project133->priceTag, "(80,000 creat, 32,000 yomi)");
    g->probeNav = 0;  // trust no longer all allocated: not offered again
    fast(2);
    EXPECT_FALSE(shown(p.project133));
}

TEST_F(SpaceProjects, ThrenodyHonorFollowsTheMourningBellInSinglePrecision) {
    giveArtifacts({39});
    const float mult = g->artifacts().threnodyHonorMult;
    // With a factor of 1 the test would pass even if the artifact were ignored.
    ASSERT_NE(mult, 1.0f);
    ProjectList& p = projects();
    buy(p.project121);
    g->probeTrust = g->maxTrust = 1;
    g->probeRep = 1;
    g->honor = 0.25;
    g->soundOn = false;
    payFor(p.project133);
    ASSERT_TRUE(tap(p.project133));
    // The product is rounded to float before it is widened and added. With a factor of 1.1f, for
    // example, the float product is exactly 11000, while the same product in double is about
    // 11000.00024, so the exact comparison would fail.
    EXPECT_EQ(g->honor, 0.25 + double(mult * 10000.0f));
    EXPECT_EQ(engine->musicPlays(), 0ul) << "silent with the sound off";
}

TEST_F(SpaceProjects, MemoryReleaseWhenNoProbeIsLeftAndNoneCanBeLaunched) {
    // Read from the first game and used in the table for the later ones, which start at the same
    // price.
    const double cost = g->probeCost;
    struct Case {
        double probes, clips, milestone;
        bool offered;
    } cases[] = {
        {0, 0, 0, true},
        {0.5, cost, 0, true},                        // a fraction of a probe, exactly one probe's price
        {0, std::nextafter(cost, 1e300), 0, false},  // one probe can be launched
        {1, 0, 0, false},
        {0, 0, 15, false},  // the universe is clips
    };
    // The rows vary one condition at a time around the offer: less than one whole probe, clips not
    // above the price, and a milestone other than 15. Clips equal to the price still count as
    // stuck; the next larger double does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probes << " probes, " << c.clips << " clips");
        TearDown();
        SetUp();
        g->probeCount = c.probes;
        g->unusedClips = c.clips;
        g->milestoneFlag = c.milestone;
        fast(1);
        EXPECT_EQ(shown(projects().project135), c.offered);
    }
}

// Each release takes 10 memory and gives 1e22 clips, so 25 goes to 15 and then 5. Setting the
// clips back to zero makes the game stuck again, which is what brings the offer back.
TEST_F(SpaceProjects, MemoryReleaseGivesClipsForMemoryAsOftenAsItIsStuck) {
    Project* release = projects().project135;
    g->memory = 25;
    for (double memoryLeft : {15.0, 5.0}) {
        g->unusedClips = 0;
        ASSERT_TRUE(tap(release));
        EXPECT_EQ(g->unusedClips, 1e22);
        EXPECT_EQ(g->memory, memoryLeft);
        g->unusedClips = 0;
        fast(1);
        EXPECT_TRUE(shown(release)) << "offered again";
    }
    fast(1);
    EXPECT_FALSE(release->element->button.usable) << "five memory left";
}

TEST_F(SpaceProjects, SwarmStrategyAndLimerickTriggers) {
    ProjectList& p = projects();
    // The two levels count together: 1.5 + 0.4 is not enough, 1.5 + 0.5 is.
    g->harvesterLevel = 1.5;
    g->wireDroneLevel = 0.4;
    fast(1);
    EXPECT_FALSE(shown(p.project130));
    g->wireDroneLevel = 0.5;
    fast(1);
    EXPECT_TRUE(shown(p.project130));

    while (g->s->strats.size() < 8) g->s->strats.push_back(g->s->allStrats[0]);
    // Here the pool holds eight entries, some of them repeats of the first strategy, since the
    // number of entries is what matters. Yomi equal to the trust price holds the offer back, and
    // one less brings it.
    g->yomi = g->probeTrustCost;
    fast(1);
    EXPECT_FALSE(shown(p.project128)) << "trust is still affordable";
    g->yomi = g->probeTrustCost - 1;
    fast(1);
    EXPECT_TRUE(shown(p.project128));

    g->creativity = 999999;
    fast(1);
    EXPECT_FALSE(shown(p.project218));
    // The limit is also the price: the whole million is spent. No separate step is needed, as tap
    // runs one before it looks for the box.
    g->creativity = 1000000;
    ASSERT_TRUE(tap(p.project218));
    EXPECT_EQ(g->creativity, 0);
}

}  // namespace
