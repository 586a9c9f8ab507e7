// The Earth's projects: when they are offered, what they do, and the launch of the probes, which
// leaves one solar farm and gives back every clip spent on the Earth's machines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/GameFixture.h"
#include "projects/ProjectList.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

namespace {

// Walks the Earth's projects through real game steps: a test sets the counts and flags a project
// waits for, runs fast(1) so the game can offer it, then checks with shown() or purchases with
// buy(). Each test starts from a new game still in the business phase and clears humanFlag itself.
// Steps and purchases must alternate, because a project is looked up among the active ones as they
// stood after the last step.
class EarthProjects : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        list = g->projectList;
        g->compFlag = 1;
        g->projectsFlag = 1;
        g->layoutManager->ShowComputations();
        g->nextTrust = 1e18;
    }
    // A project that is not on offer has a negative index; index 0 is the first one on offer.
    bool shown(const Project* p) const { return g->GetIndexOfActiveProject(p->id) >= 0; }
    // Pays for and buys a shown project as its button's tap does.
    void buy(Project* p) {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(shown(p)) << p->id;
        // Operations, yomi and creativity are set afresh for each purchase, while clips are added
        // to what is there; 1e30 covers even the launch's 5 oct (5e27).
        g->standardOps = g->operations = 1e9;
        g->yomi = g->creativity = 1e9;
        g->unusedClips += 1e30;
        ASSERT_TRUE(p->affordable(*g, *list)) << p->id;
        p->PressMe();
        ASSERT_EQ(p->flag, 1) << p->id;
    }
    ProjectList* list = nullptr;
};

TEST_F(EarthProjects, TheChainFromTheReleaseToTheFactories) {
    // Marked as bought without being pressed, so that humanFlag alone still holds project18 back.
    list->project17->flag = 1;
    fast(1);
    EXPECT_FALSE(shown(list->project18));  // not while the business phase lasts
    g->humanFlag = 0;
    fast(1);
    buy(list->project18);
    EXPECT_EQ(g->tothFlag, 1);
    EXPECT_EQ(countLog("New capability to build machinery out of clips"), 1);
    fast(1);
    buy(list->project127);
    EXPECT_EQ(countLog("Power grid online"), 1);
    fast(1);
    buy(list->project41);
    EXPECT_EQ(g->wireProductionFlag, 1);
    fast(1);
    // The two kinds of drone are offered in the same step, harvesters above.
    const int harvesters = g->GetIndexOfActiveProject("projectButton43");
    // Both indices are read before either project is bought, since a purchase can change the list.
    const int wireDrones = g->GetIndexOfActiveProject("projectButton44");
    // Without these two checks a missing harvester project, with its negative index, would pass
    // the order check below.
    ASSERT_GE(harvesters, 0);
    ASSERT_GE(wireDrones, 0);
    EXPECT_LT(harvesters, wireDrones);
    buy(list->project43);
    fast(1);
    // One kind of drone is not enough: the factories wait for project44 as well.
    EXPECT_FALSE(shown(list->project45));
    buy(list->project44);
    fast(1);
    buy(list->project45);
    EXPECT_EQ(g->factoryFlag, 1);
    EXPECT_EQ(countLog("Clip factory assembly facilities online"), 1);
    // Their panels, as the player sees them now.
    for (auto* e : {g->unusedClipsDisplayElement, g->performanceElement, g->availableMatterDisplayElement,
                    g->harvesterDivElement, g->wireDroneDivElement, g->factoryLevelDisplayElement,
                    g->nextFactoryUpgradeElement})
        EXPECT_TRUE(e->shown()) << e->name();
    EXPECT_EQ(g->vertUpdate, 2);
}

TEST_F(EarthProjects, UpgradesOfferedAtTheirCountsAndWhatTheyDo) {
    g->humanFlag = 0;
    // `count` is the field that brings the offer once it reaches `at`; `field` must equal `after`
    // once the project is bought.
    struct Case {
        Project* project;
        double GameController::*count;
        double at;
        double GameController::*field;
        double after;
        const char* message;
    };
    // All rows share one game, so their effects build up and their order matters: factoryRate
    // starts at 1e9, project100 makes it 1e11, and project101 multiplies that by 1000 to 1e14.
    const Case cases[] = {
        // (the drones' own first: every later count would offer it too)
        {list->project126, &GameController::harvesterLevel, 200, &GameController::swarmFlag, 1,
         "Swarm computing online."},
        {list->project100, &GameController::factoryLevel, 10, &GameController::factoryRate, 1e11,
         "Factory upgrades complete. Clip creation rate now 100x faster"},
        {list->project101, &GameController::factoryLevel, 20, &GameController::factoryRate, 1e14,
         "Factories now synchronized at hyperspeed. Clip creation rate now 1000x faster"},
        {list->project102, &GameController::factoryLevel, 50, &GameController::factoryBoost, 1000,
         "Self-correcting factories online. Each factory added to the network increases every factory's "
         "output "
         "1,000x."},
        {list->project110, &GameController::harvesterLevel, 500, &GameController::wireDroneRate, 1618033900,
         "Drone repulsion online. Harvesting & wire creation rates are now 100x faster."},
        {list->project111, &GameController::harvesterLevel, 5000, &GameController::harvesterRate,
         2618033700000, "Drone alignment online. Harvesting & wire creation rates are now 1000x faster."},
        {list->project112, &GameController::wireDroneLevel, 50000, &GameController::droneBoost, 2,
         "Adversarial cohesion online. Each drone added to the flock increases every drone's output 2x."},
        {list->project125, &GameController::farmLevel, 30, &GameController::momentum, 1,
         "\"A machine in motion tends to keep making clips.\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project->id);
        // The largest double below the threshold, so an offer even a fraction early fails.
        g->*c.count = std::nextafter(c.at, 0.0);
        fast(1);
        EXPECT_FALSE(shown(c.project));
        g->*c.count = c.at;
        fast(1);
        buy(c.project);
        EXPECT_EQ(g->*c.field, c.after);
        EXPECT_EQ(countLog(c.message), 1);
        // Cleared so that the next row starts without this row's machines.
        g->*c.count = 0;
    }
    EXPECT_EQ(g->vertUpdate, 2);
}

TEST_F(EarthProjects, TheLaunchWaitsForTheLastGramAndLeavesOneSolarFarm) {
    g->humanFlag = 0;
    // The smallest positive double: any matter left at all must hold the launch back.
    g->availableMatter = std::numeric_limits<double>::denorm_min();
    fast(1);
    EXPECT_FALSE(shown(list->project46));
    g->availableMatter = 0;
    fast(1);
    ASSERT_TRUE(shown(list->project46));
    EXPECT_EQ(list->project46->priceTag, "(120,000 ops, 10,000,000 MW-seconds, 5 oct clips)");

    // The Earth's machines, every one paid for.
    g->unusedClips = 1e30;
    g->makeFactory();
    g->makeFactory();
    g->makeHarvester(40);
    g->makeWireDrone(30);
    g->makeFarm(20);
    // At 10,000 MW-seconds each, 1000 batteries hold exactly the launch's 10,000,000. The 20 farms
    // supply 10 a step against 4.7 for two factories and 70 drones, so the step below does not
    // drain them.
    g->makeBattery(1000);
    // Set after the purchases, which would otherwise have spent from it.
    g->unusedClips = 5e27;
    g->storedPower = 1e7 + 5;
    g->memory = 200;
    g->standardOps = g->operations = 120000;
    // Any level but 0 would do; it makes the reset visible.
    g->boredomLevel = 17;
    g->powMod = 0.5;
    fast(1);
    ASSERT_TRUE(list->project46->element->button.usable);
    // Read after the step, which can change the clips, so that only the launch lies between this
    // and the final amount.
    const double clips = g->unusedClips;
    // Copied because the launch sets the bills to 0. The sum below adds them in this order, as
    // another order could round differently and break the exact comparison.
    const double bills[] = {g->factoryBill, g->harvesterBill, g->wireDroneBill, g->farmBill, g->batteryBill};
    list->project46->element->button.tap();

    EXPECT_EQ(g->spaceFlag, 1);
    // This farm is on no bill: farmBill is 0 below although one farm stands.
    EXPECT_EQ(g->farmLevel, 1);
    for (double left :
         {g->batteryLevel, g->storedPower, g->harvesterLevel, g->wireDroneLevel, g->factoryLevel,
          g->factoryBill, g->harvesterBill, g->wireDroneBill, g->farmBill, g->batteryBill})
        EXPECT_EQ(left, 0);
    // The clips of every bill back, in the order of the reboots.
    EXPECT_EQ(g->unusedClips, clips - 5e27 + bills[0] + bills[1] + bills[2] + bills[3] + bills[4]);
    EXPECT_NEAR(g->standardOps, 0.1, 1e-6);  // the step's production is all that is left
    EXPECT_EQ(g->powMod, 1);
    EXPECT_EQ(g->boredomLevel, 0);
    EXPECT_EQ(countLog("Von Neumann Probes online"), 1);
    // The space layout: the exploration column and the probe design.
    EXPECT_TRUE(g->probeDesignDivElement->shown());
    EXPECT_TRUE(g->btnMakeProbe->shown());
    // Index 0 pins the place too: another panel above it in the first column would fail here.
    EXPECT_EQ(g->objectController->GetColumn(0)[0]->name(), "Manufacturing");
}

}  // namespace
