// The dismantling after "Reject": the projects at their delays, what each recovers, the panels
// each stage takes off the screen, and a game loaded in the middle of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Artifacts.h"
#include "ending/EndingFixture.h"

namespace {

using Numbers = std::vector<std::string>;

class Dismantling : public EndingFixture {
  protected:
    void reject() {
        reachTheEnd();
        readTheMessage();
        take("148");
    }
    bool inContainer(int x, platform::ui::Object* e) {
        const auto& kids = g->objectController->columnContainers[size_t(x)]->children();
        return std::find(kids.begin(), kids.end(), masterOf(e)) != kids.end();
    }
};

struct Stage {
    const char* number;
    int delay;  // fast steps after the project before it (after "Reject" for the first)
    double clips, wire;
    const char* message;
};

TEST_F(Dismantling, ProjectsComeAtTheirDelaysAndRecoverTheirShare) {
    const Stage stages[] = {
        {"210", 1000, 100, 0, "Dismantling probe facilities"},
        {"211", 350, 100, 0, "Dismantling the swarm"},
        {"212", 300, 15, 0, "Dismantling factories"},
        {"213", 150, 0, 50, "Dismantling strategy engine"},
        {"214", 100, 0, 0, "Dismantling photonic chips"},
        {"215", 300, 0, 20, "Dismantling processors"},
        {"216", 150, 0, 20, "Dismantling memory"},
    };
    reject();
    double stage = 0;
    for (const Stage& s : stages) {
        fast(s.delay);
        EXPECT_FALSE(offered(s.number)) << s.number << " too early";
        enoughOps();
        fast(1);
        ASSERT_TRUE(offered(s.number)) << s.number;
        const double clips = g->clips, unused = g->unusedClips, wire = g->wire;
        take(s.number);
        EXPECT_EQ(g->clips - clips, s.clips) << s.number;
        EXPECT_EQ(g->unusedClips - unused, s.clips) << s.number;
        EXPECT_EQ(g->wire - wire, s.wire) << s.number;
        EXPECT_EQ(g->textMessage1, s.message);
        EXPECT_EQ(g->dismantle, ++stage);
    }
    EXPECT_EQ(g->memory, 0);
    EXPECT_EQ(g->processors, 0);
    EXPECT_FALSE(g->creativityOn);
}

struct Ending {
    bool artifacts;
    Numbers last;  // the projects that end the dismantling
    double wire;   // what they recover
};

class HowItEnds : public Dismantling, public ::testing::WithParamInterface<Ending> {};

TEST_P(HowItEnds, ArtifactsAreTakenApartBeforeTheMemory) {
    const Ending& e = GetParam();
    if (e.artifacts) {
        giveArtifacts({7});
        giveArtifacts({3}, false);
    }
    reject();
    for (const char* n : {"210", "211", "212", "213", "214", "215"}) alreadyTaken(n);
    g->dismantle = g->alreadyDismantled = 6;
    fast(150);
    EXPECT_EQ(shown(), Numbers{});
    const double wire = g->wire;
    for (const std::string& n : e.last) {
        fast(1);
        ASSERT_EQ(shown(), Numbers{n}) << "offered at once, free";
        take(n);
    }
    EXPECT_EQ(g->wire - wire, e.wire);
    EXPECT_EQ(g->dismantle, e.artifacts ? 9 : 7);
    EXPECT_EQ(g->memory, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, HowItEnds,
                         ::testing::Values(Ending{false, {"216"}, 20}, Ending{true, {"220", "223"}, 2 + 20}),
                         [](const auto& row) { return row.param.artifacts ? "WithArtifacts" : "Without"; });

TEST_F(Dismantling, AGameWithTooLittleMemoryIsToldWhyOnce) {
    reachTheEnd();
    g->memory = 90;  // sold down by the release of memory
    readTheMessage();
    take("148");
    fast(1200);
    int told = 0;
    for (auto& line : logLines) told += line.second.rfind("Dismantling needs 100,000 operations", 0) == 0;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(g->textMessage1,
              "Dismantling needs 100,000 operations at a time, and memory holds only 90,000. Add memory "
              "first.");
}

// [SECTION] the screen, stage by stage, in frames of 50 ms

TEST_F(Dismantling, ProbesGoAtOnceAndTheirPanelsOneAfterAnother) {
    reachTheEnd();
    ASSERT_EQ(column(0).size(), 34u);
    g->dismantle = 1;
    frames(1);  // the stage begins; its timed steps count from the next frame
    EXPECT_FALSE(inColumn(2, g->probeDesignDivElement));
    EXPECT_TRUE(inColumn(2, g->honorDivElement));
    frames(11);  // 0.55 s
    EXPECT_TRUE(inColumn(2, g->honorDivElement));
    frames(2);  // 0.65 s
    EXPECT_FALSE(inColumn(2, g->honorDivElement));
    EXPECT_EQ(column(0).size(), 34u);
    frames(4);  // 0.85 s: manufacturing and wire production are left
    const Numbers kept = column(0);
    EXPECT_EQ(kept.size(), 17u);
    EXPECT_EQ(kept[6], "HEADING: Wire Production");
    EXPECT_EQ(g->objectController->columnContainers[0]->children().size(), 17u) << "laid out";
}

TEST_F(Dismantling, TheSwarmPanelGoesLast) {
    reachTheEnd();
    g->dismantle = 2;
    frames(16);  // 0.75 s
    EXPECT_TRUE(inColumn(1, g->swarmPanel));
    frames(2);
    EXPECT_FALSE(inColumn(1, g->swarmPanel));
}

TEST_F(Dismantling, FactoriesLeaveOnlyTheWireAndTheStrategyEngineTakesItsUnit) {
    reachTheEnd();
    g->wire = 1234;
    g->dismantle = 3;
    frames(1);
    EXPECT_EQ(column(0), Numbers{masterOf(g->transWireElement)->name()});
    EXPECT_EQ(g->transWireElement->text.str(), "1,234 inches");
    EXPECT_TRUE(g->transWireElement->shown());
    g->dismantle = 4;
    frames(1);
    EXPECT_EQ(column(2), Numbers{});
    EXPECT_EQ(g->transWireElement->text.str(), "1,234");
}

TEST_F(Dismantling, ChipsDimThenGoOutOneByOneEachGivingAnInch) {
    reachTheEnd();
    auto& chips = g->qChipElements;
    ASSERT_EQ(chips.size(), 10u);
    g->dismantle = 5;
    frames(1);  // the quantum steps after the stage leave the chips as it set them
    for (size_t k = 0; k < chips.size(); ++k) {
        EXPECT_EQ(chips[k]->image.color.a, 0.5f) << k;
        EXPECT_EQ(g->qChips[k].value, 0.5) << k;
        EXPECT_TRUE(chips[k]->visible) << k;
    }
    frames(15);  // 0.75 s: the last chip goes first
    EXPECT_FALSE(chips[9]->visible);
    EXPECT_TRUE(chips[8]->visible);
    EXPECT_EQ(g->wire, 1);
    frames(18);  // 1.65 s
    for (size_t k = 0; k < chips.size(); ++k) EXPECT_FALSE(chips[k]->visible) << k;
    EXPECT_EQ(g->wire, 10);
    EXPECT_EQ(g->transWireElement->text.str(), "10 inches");
    platform::ui::Object* panel = g->objectController->qChipsObject;
    EXPECT_TRUE(inColumn(1, panel));
    frames(9);  // 2.1 s: the panel has left its column, and the next frame laid the columns out
    EXPECT_FALSE(inColumn(1, panel));
    EXPECT_FALSE(inContainer(1, panel));
}

TEST_F(Dismantling, ProcessorsLeaveTheirRowAndTheColumnsCloseUp) {
    reachTheEnd();
    const size_t before = column(1).size();
    g->wire = 20;
    g->dismantle = 6;
    frames(2);
    EXPECT_FALSE(inColumn(1, g->processorsElement));
    EXPECT_FALSE(inContainer(1, g->processorsElement));
    EXPECT_TRUE(inColumn(1, g->memoryElement));
    EXPECT_EQ(column(1).size(), before - 1);
    EXPECT_EQ(g->transWireElement->text.str(), "20 inches");
    // A clip made by hand from them keeps the unit.
    g->ClickMakePaperclip();
    EXPECT_EQ(g->transWireElement->text.str(), "19 inches");
}

TEST_F(Dismantling, MemoryAndArtifactsEmptyTheirColumns) {
    for (auto [stage, x] : {std::pair{7, 1}, std::pair{8, 3}, std::pair{9, 1}}) {
        reachTheEnd();
        g->reveal(displayCalls::ShowArtifacts);
        ASSERT_FALSE(column(x).empty());
        g->dismantle = stage;
        frames(1);
        EXPECT_EQ(column(x), Numbers{}) << "stage " << stage;
        EXPECT_EQ(g->objectController->columnContainers[size_t(x)]->children().size(), 0u);
        restart();
    }
}

struct Short {
    int stage;
    int frames;  // until its positional step is due
    int x;
};

class ShortColumn : public Dismantling, public ::testing::WithParamInterface<Short> {};

// A fresh game's columns are shorter than the ones the positions were made for.
TEST_P(ShortColumn, IsLeftAsItIsWithAnError) {
    const Short& s = GetParam();
    const Numbers before = column(s.x);
    g->dismantle = s.stage;
    frames(1 + s.frames);
    EXPECT_EQ(column(s.x), before);
    EXPECT_EQ(countErrors(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stages, ShortColumn,
                         ::testing::Values(Short{1, 17, 0}, Short{5, 41, 1}, Short{6, 0, 1}),
                         [](const auto& row) { return "stage" + std::to_string(row.param.stage); });

// A saved stage is made once more on the rebuilt screen, and none before it.
TEST_F(Dismantling, AGameLoadedAtStageSixMakesOnlyThatStageAgain) {
    reachTheEnd();
    for (const char* n :
         {"140", "141", "142", "143", "144", "145", "146", "148", "210", "211", "212", "213", "214", "215"})
        alreadyTaken(n);
    g->dismantle = 6;
    g->alreadyDismantled = 6;
    Numbers rebuilt = column(1);
    rebuilt.erase(rebuilt.begin() + 3);  // the processors
    ASSERT_TRUE(saves->SaveGame(0));
    restart();
    EXPECT_EQ(g->alreadyDismantled, 0);
    ASSERT_EQ(g->dismantle, 6);
    ASSERT_EQ(column(0).size(), 34u);
    fast(1);
    EXPECT_EQ(g->alreadyDismantled, 6);
    EXPECT_EQ(column(1), rebuilt);
    frames(50);  // long past every timed step of the stages before
    EXPECT_EQ(column(0).size(), 34u) << "stage 1's cut, stage 3's clearing";
    EXPECT_TRUE(inColumn(2, g->strategyEngineElement)) << "stage 4";
    EXPECT_TRUE(inColumn(2, g->probeDesignDivElement)) << "stage 1";
    EXPECT_TRUE(inColumn(1, g->objectController->qChipsObject)) << "stage 5";
    EXPECT_TRUE(inColumn(1, g->swarmPanel)) << "stage 2";
}

}  // namespace
