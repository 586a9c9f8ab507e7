// The panel reveals: what each records and places, and the replay of a saved list.
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

namespace {

using Names = std::vector<std::string>;
using Calls = std::vector<int32_t>;

// Each test calls reveals on the `LayoutManager` and then checks two results: the names in the
// `ObjectController`'s four columns, and `listOfAllDisplayCalls`, the numbers the reveals record
// in call order. Columns are compared as lists of names, so a wrong position fails just as a
// missing row does. `oc` and `lm` are borrowed from the game made in `SetUp`, and a test that
// loads another scene must fetch them again. The last test feeds a recorded list back through
// `ReplayDisplayCalls`, which ties the two results together.
class Reveals : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        oc = g->objectController;
        lm = g->layoutManager;
        // A fatal failure here keeps gtest from running the test body, which uses `lm` unchecked.
        ASSERT_NE(lm, nullptr);
    }
    Names names(int column) {
        Names out;
        for (auto* o : oc->GetColumn(column)) out.push_back(o->name());
        return out;
    }
    // A snapshot by value of the four columns, so a test can show that a call changed none of
    // them.
    std::array<Names, 4> all() { return {names(0), names(1), names(2), names(3)}; }
    ObjectController* oc = nullptr;
    LayoutManager* lm = nullptr;
};

TEST_F(Reveals, ComputingFillsColumnOne) {
    lm->ShowComputations();
    EXPECT_EQ(oc->listOfAllDisplayCalls, (Calls{5}));
    // A spacer's name carries the row it was asked for, not where it ended up: "SPACER (1, 20)"
    // stands at index 10.
    EXPECT_EQ(names(1), (Names{"Computational Resources", "trustElement", "nextTrustElement", "SPACER (1, 3)",
                               "SwarmGiftsElement", "processorsElement", "memoryElement", "SPACER (1, 7)",
                               "operationsElement", "creativityElement", "SPACER (1, 20)", "Projects",
                               "projectsDivElement", "SPACER (1, 23)"}));
    EXPECT_TRUE(g->trustElement->shown());
}

TEST_F(Reveals, ClippersAndMegaClippersAppendToColumnZero) {
    lm->ShowClippers();
    lm->ShowMegaClippers();
    lm->ShowRevTracker();
    const Names column = names(0);
    // Fourteen rows are there from the start, each clipper reveal adds three and the revenue
    // tracker two. The tracker's pair goes in at rows 2 and 3, so the clippers' six are still the
    // last ones.
    ASSERT_EQ(column.size(), 14u + 6u + 2u);
    EXPECT_EQ(column[2], "avgRevElement");
    EXPECT_EQ(column[3], "avgSalesElement");
    EXPECT_EQ(Names(column.end() - 6, column.end()),
              (Names{"SPACER", "autoClipperDivElement", "clipperCostElement", "SPACER",
                     "megaClipperLevelElement", "megaClipperCostElement"}));
    EXPECT_EQ(oc->listOfAllDisplayCalls, (Calls{8, 9, 1}));
}

// The guard in strategic modeling covers only the recording: two calls leave one 6 in the list but
// still place its rows twice.
TEST_F(Reveals, RepeatedRevealsRecordTwiceExceptStrategicModeling) {
    lm->ShowStrategicModeling();
    lm->ShowStrategicModeling();
    lm->ShowToth();
    lm->ShowToth();
    EXPECT_EQ(oc->listOfAllDisplayCalls, (Calls{6, 3, 3}));
    EXPECT_EQ(names(0)[2], "unusedClipsDisplayElement");
    EXPECT_EQ(names(0)[3], "unusedClipsDisplayElement");
    // Row 4 lies beyond the end of column 2 both times, so the second copy follows the first.
    EXPECT_EQ(names(2),
              (Names{"strategyEngineElement", "SPACER (2, 5)", "strategyEngineElement", "SPACER (2, 5)"}));
    EXPECT_FALSE(g->btnAutoTourneyControl->visible);
    // Pick 0 shows as dropdown entry 1, so the entries run one ahead of the strategy numbers here.
    g->pick = 0;  // the first strategy was picked before
    lm->ShowStrategicModeling();
    EXPECT_EQ(g->stratPickerElement->dropdown.value(), 1);
    lm->ShowAutoTourneysButton();
    lm->ShowAutoTourneysButton();
    EXPECT_TRUE(g->btnAutoTourneyControl->visible);
    EXPECT_EQ(g->btnAutoTourneyControl->button.tapCount(), 1u);  // bound once however often shown
    // The check is that one tap changes the status, whatever its values. With a toggle bound
    // twice, the second handler would undo the first.
    const double status = g->autoTourneyStatus;
    g->btnAutoTourneyControl->button.tap();
    EXPECT_NE(g->autoTourneyStatus, status);
}

TEST_F(Reveals, PowerStuffWaitsOnNothingInSpace) {
    g->spaceFlag = 1;
    const auto before = all();
    // In space the call must neither place a row nor record its number; a recorded number would be
    // replayed from a save later.
    lm->ShowPowerStuff();
    EXPECT_EQ(all(), before);
    EXPECT_TRUE(oc->listOfAllDisplayCalls.empty());
    g->spaceFlag = 0;
    lm->ShowPowerStuff();
    EXPECT_EQ(names(1),
              (Names{"HEADING: Power", "performanceElement", "SPACER", "consumptionPanel",
                     "powerProductionRateElement", "btnMakeFarmElement", "farmUpDown", "btnFarmRebootElement",
                     "farmCostElement", "SPACER", "maxStorageElement", "btnMakeBatteryElement",
                     "batteryUpDown", "btnBatteryRebootElement", "batteryCostElement", "SPACER"}));
}

TEST_F(Reveals, SwarmStandsTwoRowsLowerWithQuantumComputing) {
    lm->ShowComputations();
    // Position 50 shows as 0.25 on the slider, that is 50 / 200.
    g->sliderPos = 50;
    lm->ShowSwarm();
    EXPECT_EQ(names(1)[9], "swarmPanel");
    EXPECT_EQ(names(1)[10], "SPACER (1, 10)");
    EXPECT_EQ(g->swarmSliderDivElement->slider.value(), 0.25f);
    EXPECT_EQ(worldObjectOf(masterOf(g->swarmGiftsElement))->myLabel->text.str(), "Swarm Gifts:");
    oc->ClearColumn(1);
    lm->ShowComputations();
    // The flag is set only after `ShowComputations`, so both halves start from the same column and
    // the shift from row 9 to row 11 comes from `ShowSwarm` alone.
    g->qFlag = 1;
    lm->ShowSwarm();
    EXPECT_EQ(names(1)[11], "swarmPanel");
    EXPECT_EQ(names(1)[12], "SPACER (1, 12)");
}

TEST_F(Reveals, InvestmentGridShowsTheRiskWithoutChoosingIt) {
    int heard = 0;
    // Registered before the first reveal, so a dropdown change that notified its listeners would
    // be counted.
    g->investRiskElement->dropdown.addListener([&](int) { ++heard; });
    const std::pair<double, int> cases[] = {{1, 2}, {5, 1}, {7, 0}, {3, 0}};  // 3: left as it was
    for (auto [riskiness, entry] : cases) {
        g->riskiness = riskiness;
        lm->ShowInvestmentGrid();
        EXPECT_EQ(g->investRiskElement->dropdown.value(), entry) << riskiness;
    }
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(names(2)[0], "investmentEngineElement");
}

// The event records its own 10 and then the 6 of the strategic modeling it reveals. Column one
// drops from fourteen rows to twelve, and the strategy engine takes the investment engine's place
// in column two.
TEST_F(Reveals, HypnoDronesRebuildManufacturingAndHideTrust) {
    lm->ShowComputations();
    lm->ShowInvestmentGrid();
    lm->HypnoDroneEvent();
    EXPECT_EQ(names(0),
              (Names{"Manufacturing", "clipmakerRateElement", "SPACER", "wireProductionDivElement"}));
    EXPECT_EQ(names(2), (Names{"strategyEngineElement", "SPACER (2, 5)"}));
    EXPECT_FALSE(g->trustElement->shown());
    EXPECT_EQ(names(1).size(), 12u);
    EXPECT_EQ(oc->listOfAllDisplayCalls, (Calls{5, 4, 10, 6}));
}

TEST_F(Reveals, ExplorationRecordsItsNestedReveals) {
    g->qFlag = 1;
    lm->ShowExploration();
    // The outer reveal records its 18 before the reveals it calls add theirs.
    EXPECT_EQ(oc->listOfAllDisplayCalls, (Calls{18, 5, 17, 2}));
    const Names column = names(0);
    ASSERT_GE(column.size(), 30u);
    EXPECT_EQ(column.front(), "Manufacturing");
    EXPECT_EQ(column.back(), "SPACER");
    EXPECT_EQ(g->mdpsElement->text.str(), "(0 g per sec)");
    EXPECT_EQ(g->probesLostHazardsDisplayElement->text.str(), "0)");
    EXPECT_EQ(names(2), (Names{"probeDesignDivElement", "SPACER (2, 12)"}));
    // Trust and its next level were taken out again, so the later rows moved up by two.
    const Names computing = names(1);
    // Fourteen computing rows less two for trust leave twelve; four more come in, among them the
    // chips at 9 and the swarm panel with its spacer.
    ASSERT_EQ(computing.size(), 16u);
    EXPECT_EQ(computing[1], "SPACER (1, 3)");
    EXPECT_EQ(computing[9], "qChipsObject");
    EXPECT_EQ(computing[11], "swarmPanel");
    EXPECT_FALSE(g->trustElement->shown());
    lm->ShowCombat();
    EXPECT_EQ(g->combatBodyCountElement->text.str(), "0)");
    EXPECT_EQ(names(2), (Names{"probeDesignDivElement", "SPACER (2, 12)", "combatPanel",
                               "honorDisplayElement", "SPACER (2, 4)"}));
    // Column zero is read again because `column` is a copy from before `ShowCombat`.
    EXPECT_EQ(names(0)[28], "combatBodyCountElement");
    lm->ShowCombatProbeDesign();
    EXPECT_TRUE(g->combatProbeDesignDivElement->visible);
}

TEST_F(Reveals, ArtifactsGoToTheEndOfTheLastColumn) {
    oc->AddHeadingToColumn(3, "first");
    lm->ShowArtifacts();
    // Row 1000 lies past the end, so the spacer is appended at index 2 and keeps the requested row
    // in its name.
    EXPECT_EQ(names(3), (Names{"HEADING: first", "artifactsObject", "SPACER (3, 1000)"}));
    EXPECT_FALSE(oc->artifactsObject->shown());  // no layout until the next redraw
}

TEST_F(Reveals, ReplayOfASavedListRebuildsTheSameColumns) {
    lm->ShowClippers();
    lm->ShowComputations();
    lm->ShowClippers();
    lm->ShowWireBuyer();
    lm->LOADING_ExecuteDisplayCall(13);  // nothing
    lm->LOADING_ExecuteDisplayCall(22);  // nothing
    lm->LOADING_ExecuteDisplayCall(-1);  // nothing
    // A copy, because the list's owner belongs to the screen that is about to be replaced.
    const Calls saved = oc->listOfAllDisplayCalls;
    EXPECT_EQ(saved, (Calls{8, 5, 8, 0}));

    // A new game screen replays each value once, in the order of first appearance.
    engine->loadSceneNow(kGameScene);
    engine->startPending();
    // The pointers from `SetUp` belong to the previous screen, so all three are fetched anew
    // before the replay.
    g = GameController::game();
    oc = g->objectController;
    lm = g->layoutManager;
    lm->ReplayDisplayCalls(saved);
    // Replaying records as well, so the new list holds the saved one without its repeats: 8, 5, 8,
    // 0 becomes 8, 5, 0.
    EXPECT_EQ(oc->listOfAllDisplayCalls, (Calls{8, 5, 0}));
    const Names column = names(0);
    // Fourteen starting rows, three for the clippers, placed once although 8 was saved twice, and
    // one for the wire buyer.
    ASSERT_EQ(column.size(), 14u + 3u + 1u);
    EXPECT_EQ(column[14], "wireBuyerDivElement");  // placed at row 14 after the clippers were appended
    EXPECT_EQ(column[15], "SPACER");
    EXPECT_EQ(names(1).size(), 14u);
}

}  // namespace
