// A game saved in space: the same screen and state after loading, no battle carried over, and
// battle names that go on counting.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/DisplayCalls.h"
#include "core/Scenes.h"
#include "persist/PersistFixture.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "view/ObjectController.h"

namespace {

using nlohmann::json;

// Builds a space game with its combat panels open, saves it, and reloads it through the base
// fixture. A reload replaces the game, so pointers taken from the old one, such as its
// CombatManager, must be fetched again from g.
class SpaceSaves : public PersistFixture {
  protected:
    void SetUp() override {
        PersistFixture::SetUp();
        // The panels in the order a game reveals them: computing and the swarm long before space.
        g->reveal(displayCalls::ShowComputations);
        g->reveal(displayCalls::ShowStrategicModeling);
        g->reveal(displayCalls::HypnoDroneEvent);
        g->reveal(displayCalls::ShowSwarm);
        g->humanFlag = 0;
        g->spaceFlag = 1;
        g->reveal(displayCalls::ShowExploration);
        g->reveal(displayCalls::ShowCombat);
        // The flags mark the projects as bought without running what a purchase does, so the
        // combat row of the probe design has to be revealed by hand below.
        g->projectList->project121->flag = 1;
        g->projectList->project131->flag = 1;
        g->reveal(displayCalls::ShowCombatProbeDesign);
    }
    // Collects what the player would see into one JSON value: the objects of the four columns in
    // order, the texts, and whether two rows are shown. One comparison then covers everything, and
    // a failure prints both screens.
    json screen() const {
        json out = json::object();
        for (int c = 0; c < 4; ++c)
            for (auto* o : g->objectController->GetColumn(c)) out["columns"][c].push_back(o->name());
        using G = GameController;
        // The table holds pointers to members, not objects, so the same rows read whichever game g
        // points to, before or after a reload. A new display needs only a row with a name of its
        // own, since a repeated name would overwrite the earlier text.
        for (auto [name, field] : std::initializer_list<std::pair<const char*, platform::ui::Object * G::*>>{
                 {"total", &G::probesTotalDisplayElement},
                 {"born", &G::probesBornDisplayElement},
                 {"launched", &G::probesLaunchedDisplayElement},
                 {"cost", &G::probeCostDisplayElement},
                 {"hazards", &G::probesLostHazardsDisplayElement},
                 {"drift", &G::probesLostDriftDisplayElement},
                 {"combat", &G::combatBodyCountElement},
                 {"killed", &G::driftersKilledElement},
                 {"drifters", &G::drifterCountElement},
                 {"honor", &G::honorDisplayElement},
                 {"trust", &G::probeTrustDisplayElement},
                 {"trustCost", &G::probeTrustCostDisplayElement},
                 {"speed", &G::probeSpeedDisplayElement},
                 {"nav", &G::probeExplorationElement},
                 {"rep", &G::probeRepDisplayElement},
                 {"haz", &G::probeHazDisplayElement},
                 {"fac", &G::probeFacDisplayElement},
                 {"harv", &G::probeHarvDisplayElement},
                 {"wire", &G::probeWireDisplayElement},
                 {"combatPoints", &G::probeCombatDisplayElement},
                 {"explored", &G::colonizedDisplayElement},
                 {"matter", &G::availableMatterDisplayElement},
                 {"factories", &G::factoryLevelDisplaySpaceElement},
             })
            out[name] = (g->*field)->text.str();
        out["battleName"] = g->combat->battleNameText->text.str();
        out["scale"] = g->combat->scaleText->text.str();
        out["combatRowShown"] = g->combatProbeDesignDivElement->shown();
        out["maxTrustRowShown"] = g->increaseMaxTrustDivElement->shown();
        return out;
    }
};

// Compares two screens that each stand one step after the save. The design spends 1 + 2 + 1 + 1 +
// 1 + 2 points, exactly the 8 trust, so the state is one that play could reach.
TEST_F(SpaceSaves, ASpaceGameLoadsBackToTheSameScreen) {
    g->probeCount = 5e9;
    g->drifterCount = 5e5;  // below the battles' trigger, so no step draws a random number
    g->probeTrust = 8;
    g->probeSpeed = 1;
    g->probeNav = 2;
    g->probeRep = 1;
    g->probeHaz = 1;
    g->probeFac = 1;
    g->probeCombat = 2;
    g->probeLaunchLevel = 3;
    g->honor = 777;
    g->yomi = 1234;
    g->unusedClips = 1e30;
    CombatManager& c = *g->combat;
    // One lost ship counts for a whole unit, so this odd size puts 12,345 into the combat losses,
    // which the display rounds to 12.35 thousand. The size is set to its final value further down.
    c.unitSize = 12345;
    c.shipLost(0);  // probes lost in combat, and their text
    g->probeCount = 5e9;
    c.battleID = 3;
    c.battleName = "Wagram 2";
    c.unitSize = 5e6;
    c.driftersKilled = 4e6;
    g->refresh();  // the texts as play would have written them
    fast(1);
    ASSERT_TRUE(saves->SaveGame(0));
    // The loaded game also runs one step before its screen is read. Without this step the original
    // would be one step behind, and whatever a step changes would show as a difference.
    fast(1);
    const json before = screen();
    // Kept as numbers too, because the displayed texts are rounded and would hide a small loss of
    // precision.
    const double probes = g->probeCount, drifters = g->drifterCount;

    reload();
    fast(1);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(g->probeCount, probes);
    EXPECT_EQ(g->drifterCount, drifters);
    // These check the first screen itself, so that two equally blank screens cannot pass as a
    // match.
    EXPECT_EQ(before["battleName"], "Wagram 2");
    EXPECT_EQ(before["combat"], "12.35 thousand)");
}

// Separates what belongs to the running battle from what belongs to the game: ships, clocks and
// honorCount start again from nothing, while the battle number, the name counters and the bonus
// honor survive.
TEST_F(SpaceSaves, ABattleRunningAtTheSaveIsGoneAfterLoading) {
    g->initialized = false;  // only what the test does draws from the random source
    g->probeCount = g->drifterCount = 1e9;
    CombatManager* c = g->combat;
    c->createBattle();
    for (int i = 0; i < 20; ++i) c->battleStep();
    // Set to values other than zero, so that the zeros after loading prove a reset and not just a
    // battle that had not got that far.
    c->honorCount = 1;
    c->battleClock = 50;
    c->battleEndDelay = 20;
    // Copies, since the manager they come from is gone after the reload.
    const DoubleList numbers = c->battleNumbers;
    const double id = c->battleID;
    const double bonus = c->bonusHonor = 30;
    ASSERT_TRUE(saves->SaveGame(0));

    reload();
    // The old pointer belonged to the game that was replaced.
    c = g->combat;
    EXPECT_FALSE(c->currentBattle.battleTakingPlace);
    EXPECT_TRUE(c->currentBattle.ships().empty());
    EXPECT_EQ(c->battleClock, 0);
    EXPECT_EQ(c->battleEndDelay, 0);
    EXPECT_EQ(c->masterBattleClock, 0);
    EXPECT_EQ(c->honorCount, 0);
    EXPECT_EQ(c->battleID, id);
    EXPECT_EQ(c->battleNumbers, numbers);
    EXPECT_EQ(c->bonusHonor, bonus);

    // The next battle books its honor as any other.
    g->probeCount = g->drifterCount = 1e9;
    // The number goes on from the saved one.
    c->createBattle();
    EXPECT_EQ(c->battleID, id + 1);
    // With no right-hand ships left the check ends the battle. Honor starts at zero, so it becomes
    // the right side's ship count plus the saved bonus of 30, and honorCount goes from 0 to 1.
    c->numRightShips = 0;
    c->currentBattle.checkForBattleEnd();
    EXPECT_EQ(c->honorCount, 1);
    EXPECT_EQ(g->honor, c->battleRIGHTSHIPS + bonus);
}

// Starts from a real record and shortens only the one list, so nothing else in it can affect the
// load. Given 4 and 5, the loaded list keeps them at the front and has 1 in the places after them,
// up to 105 entries.
TEST_F(SpaceSaves, AShortListOfNumbersIsFilledUpWithOnes) {
    ASSERT_TRUE(saves->SaveGame(0));
    json record = json::parse(prefs->getString("COMBAT_0"));
    record["battleNumbers"] = {4, 5};
    prefs->setString("COMBAT_0", record.dump());
    reload();
    const DoubleList& numbers = g->combat->battleNumbers;
    ASSERT_EQ(numbers.size(), 105u);
    EXPECT_EQ(numbers[0], 4);
    EXPECT_EQ(numbers[1], 5);
    EXPECT_EQ(numbers[104], 1);
}

}  // namespace
