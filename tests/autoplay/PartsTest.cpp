// The pieces the autoplayer's rules stand on: the bet in a tournament, the hands' refusals, the
// snapshot that checks a reload, the difference of two summaries and the probe design's shares.
#include <gtest/gtest.h>

#include "Hands.h"
#include "Player.h"
#include "StateSnapshot.h"
#include "SummaryDiff.h"
#include "TourneyPick.h"
#include "common/GameFixture.h"
#include "space/CombatManager.h"
#include "space/SpaceFixture.h"

namespace {

TEST(TourneyBet, BetsOnTheStrategyTheGridFavours) {
    // Playing B against A pays 10, everything else 1: the one that always plays B wins big.
    const std::vector<std::string> pool = {"RANDOM", "A100", "B100"};
    EXPECT_EQ(bestPick(pool, {1, 1, 10, 1}), 2);
    // Both playing A pays 10: always-A scores most, and beats the rest.
    EXPECT_EQ(bestPick(pool, {10, 1, 1, 1}), 1);
    const auto awards = expectedAwards(pool, {1, 1, 10, 1});
    ASSERT_EQ(awards.size(), 3u);
    EXPECT_GT(awards[2], awards[0]);
    EXPECT_GT(awards[0], awards[1]);
}

TEST(AutoplayHands, TapOnlyUsableButtonsOnScreenAndOncePerFrame) {
    platform::ui::Object parent{"parent"}, a{"a"}, b{"b"};
    for (auto* o : {&a, &b}) {
        o->hasButton = true;
        o->setParent(&parent);
    }
    int taps = 0;
    a.button.addTap([&] { ++taps; });
    b.button.addTap([&] { ++taps; });
    Hands hands;
    hands.newFrame(0);
    a.button.usable = false;
    EXPECT_FALSE(hands.tap(&a));
    a.button.usable = true;
    a.visible = false;
    EXPECT_FALSE(hands.tap(&a));
    a.visible = true;
    EXPECT_FALSE(hands.tap(nullptr));
    EXPECT_TRUE(hands.tap(&a));
    EXPECT_FALSE(hands.tap(&b));  // one tap a frame
    hands.newFrame(10);
    EXPECT_TRUE(hands.tap(&b));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(hands.taps(), 2);
    EXPECT_EQ(hands.maxPerSecond(), 2);  // both in the game's first second
}

TEST(AutoplayHands, ChooseOnlyFromAUsableListOnScreen) {
    platform::ui::Object list{"list"};
    list.hasDropdown = true;
    list.dropdown.options = {"Low", "Med", "High"};
    int heard = -1;
    list.dropdown.addListener([&](int i) { heard = i; });
    Hands hands;
    hands.newFrame(0);
    list.dropdown.usable = false;
    EXPECT_FALSE(hands.select(&list, 2));
    list.dropdown.usable = true;
    EXPECT_FALSE(hands.select(&list, 3));  // no such entry
    EXPECT_TRUE(hands.select(&list, 2));
    EXPECT_EQ(heard, 2);
}

using ReloadSnapshot = GameFixture;

TEST_F(ReloadSnapshot, NamesEveryRestoredChangeAndNothingElse) {
    fast(50);
    const StateSnapshot before = takeSnapshot(*g);
    EXPECT_TRUE(compareSnapshots(before, takeSnapshot(*g)).empty());
    g->funds += 0.01;           // restored
    g->timer += 0.005f;         // not saved: a reload may change it
    g->textMessage1 = "other";  // not saved either
    g->stocks.push_back({"1", "ABC", 5, 10, 50, 0, 0});
    const auto differences = compareSnapshots(before, takeSnapshot(*g));
    ASSERT_EQ(differences.size(), 2u + 7u);  // funds, the list's size and the new holding's seven fields
    EXPECT_EQ(differences[0].name, "funds");
    EXPECT_EQ(differences[1].name, "stocks.size");
    EXPECT_EQ(differences[2].before, "(missing)");
    EXPECT_EQ(differences[2].name, "stocks[0].id");
}

// What the reload in a battle expects is what the end of that battle leaves.
TEST_F(ReloadSnapshot, ABattleEndedAsALoadEndsItInTheSnapshot) {
    g->humanFlag = 0;
    g->spaceFlag = 1;
    g->probeCount = g->drifterCount = 5e8;
    CombatManager& combat = *g->combat;
    combat.createBattle();
    for (int i = 0; i < 300; ++i) combat.battleStep();
    ASSERT_TRUE(combat.currentBattle.battleTakingPlace);
    ASSERT_GT(combat.masterBattleClock, 0);
    StateSnapshot expected = takeSnapshot(*g);
    const auto unchanged = expected;
    endBattleIn(expected);
    const auto ended = compareSnapshots(unchanged, expected);
    ASSERT_EQ(ended.size(), 2u);  // both sides are still above four ships: only the master clock ran
    EXPECT_EQ(ended[0].name, "combat.masterBattleClock");
    EXPECT_EQ(ended[1].name, "combat.battleTakingPlace");
    combat.currentBattle.endBattle();
    const auto differences = compareSnapshots(expected, takeSnapshot(*g));
    for (const auto& d : differences) ADD_FAILURE() << d.name << ": " << d.before << " / " << d.after;
}

TEST(SummaryDifferences, SayWhereAndWhat) {
    const auto expected =
        nlohmann::json::parse(R"({"final":{"clips":5,"time":10},"projects":[{"n":"1"},{"n":"4"}]})");
    auto actual = expected;
    EXPECT_TRUE(summaryDifferences(expected, actual).empty());
    actual["final"]["time"] = 12.5;
    actual["projects"].push_back({{"n", "5"}});
    actual["final"].erase("clips");
    actual["stuck"] = true;
    const auto lines = summaryDifferences(expected, actual);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "final.clips: expected 5, missing");
    EXPECT_EQ(lines[1], "final.time: expected 10, got 12.5");
    EXPECT_EQ(lines[2], "projects[2]: not expected, got {\"n\":\"5\"}");
    EXPECT_EQ(lines[3], "stuck: not expected, got true");
    // Whole numbers read back from a file compare equal to the same value as a double.
    EXPECT_TRUE(
        summaryDifferences(nlohmann::json::parse("{\"t\":3}"), nlohmann::json::parse("{\"t\":3.0}")).empty());
}

}  // namespace

// The autoplayer's design rule: the basics first, then hazards and replication alike, combat a
// fifth of the rest once it can fight, moved over by lowering what stands above its share.
class SpaceDesign : public SpaceFixture {
  protected:
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            hands.newFrame(g->ticks);
            player.play(*g, hands);
            fast(1);
        }
    }
    std::vector<double> design() const {
        return {double(g->probeSpeed), g->probeNav,  g->probeRep,  g->probeHaz,
                g->probeFac,           g->probeHarv, g->probeWire, g->probeCombat};
    }
    Player player;
    Hands hands;
};

TEST_F(SpaceDesign, SpreadsTrustByShares) {
    using Design = std::vector<double>;
    g->probeTrust = 10;
    play(30);
    // speed, exploration, replication, hazards, factories, harvesters, wire, combat
    EXPECT_EQ(design(), (Design{1, 1, 3, 2, 1, 1, 1, 0}));
    projects().project131->flag = 1;
    g->layoutManager->ShowCombatProbeDesign();
    g->probeTrust = 20;
    play(30);
    EXPECT_EQ(design(), (Design{1, 1, 6, 6, 1, 1, 1, 3}));
    // A billion probes: replication gives way to speed and exploration.
    g->probeCount = 2e9;
    play(30);
    EXPECT_EQ(design(), (Design{3, 3, 2, 6, 1, 1, 1, 3}));
}
