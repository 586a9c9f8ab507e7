// The battle as the window draws it: the field keeps its shape in the combat panel at any width,
// every live drifter is drawn on it with its outline, and the window knows to draw while it moves.
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include "app/Accessibility.h"
#include "app/BattleView.h"
#include "app/HeadlessView.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "space/CombatManager.h"
#include "view/LayoutManager.h"

namespace app {
namespace {

class BattleViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("orvandel-battle-view-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        h.reset();
        std::filesystem::remove_all(dir_);
    }
    // A space game with a battle of the given sides under way, in a window of this size.
    void open(float width, float height, double left, double right) {
        h = std::make_unique<HeadlessView>(dir_, width, height, 5);
        g = GameController::game();
        ASSERT_NE(g, nullptr);
        LayoutManager& l = *g->layoutManager;
        l.ShowComputations();
        g->humanFlag = 0;
        g->spaceFlag = 1;
        l.ShowExploration();
        l.ShowCombat();
        g->probeCount = g->drifterCount = 1e12;
        g->probeCombat = 6;
        CombatManager& c = *g->combat;
        c.battleLEFTSHIPS = left;
        c.battleRIGHTSHIPS = right;
        c.currentBattle.battleTakingPlace = true;
        c.currentBattle.battleRestart();
        h->frame();
    }
    Rect field() {
        const Node* n = h->view().nodeOf(g->combat->battleBack);
        EXPECT_NE(n, nullptr);
        return n ? n->rect : Rect{};
    }
    // The vertices of the frame drawn in this colour.
    std::vector<ImVec2> drawnIn(ImU32 colour) {
        std::vector<ImVec2> out;
        const ImDrawData* data = ImGui::GetDrawData();
        for (int i = 0; data && i < data->CmdListsCount; ++i)
            for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer)
                if (v.col == colour) out.push_back(v.pos);
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<HeadlessView> h;
    GameController* g = nullptr;
};

TEST_F(BattleViewTest, TheFieldKeepsItsShapeAtEveryWidth) {
    for (float width : {1600.0f, 600.0f, 480.0f}) {
        SCOPED_TRACE(width);
        open(width, 1000, 5, 5);
        h->view().scrollToEnd(true);
        h->frame();
        const Rect r = field();
        EXPECT_GT(r.w, 200);
        EXPECT_NEAR(r.h, r.w * 150 / 310, 1);
        h.reset();
    }
}

TEST_F(BattleViewTest, EveryLiveDrifterIsDrawnOutlinedOnTheField) {
    open(1600, 1000, 60, 40);
    for (int frame = 0; frame < 400 && g->combat->numRightShips > 20; ++frame) h->frame();
    const double alive = g->combat->numRightShips;
    ASSERT_LT(alive, 40) << "drifters died";
    ASSERT_GT(alive, 0);
    // A drifter is a black square on the dark field, so each has a light outline of its own.
    const std::vector<ImVec2> outlines = drawnIn(IM_COL32(185, 185, 195, 255));
    EXPECT_EQ(double(outlines.size()), alive * 4);
    const Rect r = field();
    for (const ImVec2& p : outlines) {
        EXPECT_GE(p.x, r.x - 4);
        EXPECT_LE(p.x, r.right() + 4);
        EXPECT_GE(p.y, r.y - 4);
        EXPECT_LE(p.y, r.bottom() + 4);
    }
}

TEST_F(BattleViewTest, TheColourBlindSafeColoursPaintBothSides) {
    setLook({false, true});
    open(1600, 1000, 30, 20);
    for (int frame = 0; frame < 200; ++frame) h->frame();
    const BattleColours sides = battleColours();
    setLook({});
    auto u32 = [](const platform::ui::Color& c) {
        return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
    };
    EXPECT_EQ(double(drawnIn(u32(sides.probes)).size()), g->combat->numLeftShips * 4);
    EXPECT_EQ(double(drawnIn(u32(sides.drifters)).size()), g->combat->numRightShips * 4);
    EXPECT_GT(g->combat->numLeftShips + g->combat->numRightShips, 0);
}

TEST_F(BattleViewTest, TheWindowDrawsWhileTheBattleMovesAndRestsAfterIt) {
    open(1600, 1000, 10, 10);
    const uint64_t before = battleLook(g);
    h->frame();
    EXPECT_NE(battleLook(g), before);
    g->combat->currentBattle.endBattle();
    g->drifterCount = 0;                      // no new battle
    for (int i = 0; i < 60; ++i) h->frame();  // the last explosions fade
    const uint64_t after = battleLook(g);
    h->frame();
    EXPECT_EQ(battleLook(g), after);
    // A field that is not shown asks for nothing.
    g->combat->battleBack->visible = false;
    EXPECT_EQ(battleLook(g), 0u);
}

}  // namespace
}  // namespace app
