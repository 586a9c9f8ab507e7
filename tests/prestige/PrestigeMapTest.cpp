/*
 * Opens the prestige map on games prepared through the store and checks what its squares show:
 * return buttons, the player's marker and the pictures of artifacts. Other tests push the map
 * against its bounds and follow drifting squares frame by frame. Levels, owned artifacts and
 * explored squares are set before start(), which reads them; open() then shows the map, and at()
 * reaches its squares. The first prestige level gives x and the second y, and y runs downwards on
 * the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PrestigeFixture.h"

namespace {

using platform::ui::Object;
using platform::ui::PointerEvent;

class MapShown : public PrestigeFixture {
  protected:
    PrestigeGrid& open() {
        g->ShowPrestigeMap();
        PrestigeGrid* grid = g->prestigeGrid();
        EXPECT_NE(grid, nullptr);
        EXPECT_TRUE(g->prestigeMap->shown());
        return *grid;
    }
    PrestigeGridSquare& at(int x, int y) { return *g->prestigeGrid()->squareAt(x, y); }
};

TEST_F(MapShown, AFirstGameHasNoReturnButtonsAndNoMarker) {
    start();
    PrestigeGrid& map = open();
    ASSERT_EQ(map.gridSquares.size(), 100u);
    for (const PrestigeGridSquare* sq : map.gridSquares) {
        EXPECT_FALSE(sq->returnButton->visible);
        EXPECT_FALSE(sq->playerX->visible) << "a player who never saved has no square yet";
    }
    // The index is 10 * x + y, so (3, 7) is square 37.
    EXPECT_EQ(&at(3, 7), map.gridSquares[37]) << "x, then y within it";
    // Squares stand 100 apart and rows go down: x = 3 gives 300, y = 7 gives -700.
    EXPECT_EQ(at(3, 7).object().position, (platform::ui::Vec2{300, -700}));
}

TEST_F(MapShown, AfterLeavingTheStartItHasAReturnAndTheNewSquareTheMarker) {
    // The key marks the square that was left, while the levels name the one the player is on now.
    // Together they make the state after a first prestige.
    prefs->setInt("space_0_0", 1);
    levels(1, 0);
    start();
    open();
    EXPECT_TRUE(at(0, 0).returnButton->visible);
    EXPECT_TRUE(at(0, 0).visited);
    EXPECT_TRUE(at(1, 0).playerX->visible);
    EXPECT_FALSE(at(1, 0).returnButton->visible);
    EXPECT_FALSE(at(0, 1).playerX->visible);
    // Its return asks first.
    at(0, 0).returnButton->button.tap();
    EXPECT_EQ(g->proposedPrestigeReturn.x, 0);
    EXPECT_EQ(g->proposedPrestigeReturn.y, 0);
    EXPECT_TRUE(g->modalParent->visible);
    EXPECT_EQ(
        g->modalText->text.str(),
        "<b>Return to this square?</b> This will reset your\ncurrent game and move you back to this square.");
}

TEST_F(MapShown, OnlyArtifactsStillToBeFoundArePictured) {
    own({2});      // (3, 3)
    levels(5, 4);  // the drifter's tooth is lent for this game: it counts as found
    start();
    open();
    EXPECT_FALSE(at(3, 3).data.hasArtifact);
    // An alpha of 0 hides the picture; the image object itself is still there.
    EXPECT_EQ(at(3, 3).itemImage->image.color.a, 0);
    EXPECT_FALSE(at(5, 4).data.hasArtifact);
    ASSERT_TRUE(at(9, 9).data.hasArtifact);
    EXPECT_EQ(at(9, 9).data.artifactID, 49);
    EXPECT_EQ(at(9, 9).itemImage->image.sprite, "artifact:49");
    EXPECT_EQ(at(9, 9).itemImage->image.color.a, 1);
    // The two that belong to both squares beside the start are shown on both, the last one listed.
    EXPECT_EQ(at(1, 0).data.artifactID, 12);
    EXPECT_EQ(at(0, 1).data.artifactID, 12);
    EXPECT_FALSE(at(0, 0).data.hasArtifact);
}

TEST_F(MapShown, APlacementOffTheMapIsSkippedWithAnError) {
    // Static storage keeps the entries alive past the test body, until TearDown() has replaced the
    // manager.
    static std::vector<PrestigeArtifactTemplate> odd;
    odd = {artifactCatalogue()[1], artifactCatalogue()[2]};
    // 12 is beyond the last column. The other entry has only one -1, so it is not the (-1, -1) of
    // the artifacts beside the start.
    odd[0].squarePlacement = {12, 3};
    odd[1].squarePlacement = {-1, 4};
    start();
    // Set between start() and open(), so that the game starts on the real catalogue and the map is
    // filled from the two odd entries.
    artifacts().artifacts = odd;
    PrestigeGrid& map = open();
    for (const PrestigeGridSquare* sq : map.gridSquares) EXPECT_FALSE(sq->data.hasArtifact);
    int errors = 0;
    for (auto& line : logLines) errors += line.first == platform::LogKind::Error;
    // One error for each odd placement. The count covers the whole log, so starting the game must
    // not have logged an error either.
    EXPECT_EQ(errors, 2);
}

TEST_F(MapShown, ItIsBuiltOnceWithItsLabelsAroundTheGrid) {
    start();
    PrestigeGrid& map = open();
    const size_t parts = map.parent->children().size();
    g->HidePrestigeMap();
    EXPECT_FALSE(g->prestigeMap->visible);
    open();
    // Building the map a second time would add its parts again and raise this count.
    EXPECT_EQ(map.parent->children().size(), parts);
    int world10 = 0, sim10 = 0, sim1 = 0;
    for (const Object* o : map.parent->children()) {
        if (o->tag != "mapLabel") continue;
        world10 += o->text.str() == "WORLD 10";
        sim10 += o->text.str() == "SIM LEVEL 10";
        // The text is compared whole, so "SIM LEVEL 10" is not counted as "SIM LEVEL 1".
        if (o->text.str() == "SIM LEVEL 1") {
            ++sim1;
            EXPECT_EQ(o->rotation, 270);
        }
    }
    EXPECT_EQ(world10, 2);
    EXPECT_EQ(sim10, 2);
    EXPECT_EQ(sim1, 2);
}

TEST_F(MapShown, DraggingFollowsThePointerWithinItsBounds) {
    start();
    PrestigeGrid& map = open();
    Object& p = *map.parent;
    // drag() and update() go together: the pointer's new place and then a frame in which the map
    // can follow it.
    auto dragTo = [&](float x, float y) {
        map.drag(PointerEvent{{x, y}, {}});
        map.update(0.016f);
    };
    map.pointerDown(PointerEvent{{100, -100}, {}});
    dragTo(80, -60);
    // The map moves by the pointer's own way: from (100, -100) to (80, -60) is (-20, 40).
    EXPECT_EQ(p.position, (platform::ui::Vec2{-20, 40}));
    dragTo(5000, -60);
    EXPECT_EQ(p.position.x, 0) << "the right edge";
    dragTo(-5000, 5000);
    EXPECT_EQ(p.position.x, -743) << "the left edge";
    // The bound comes to about 2004. It is written out in float arithmetic because EXPECT_EQ
    // compares exactly.
    EXPECT_EQ(p.position.y, 1280.0f / 720.0f / 0.55f * 620.0f);
    dragTo(-5000, -90000);
    EXPECT_EQ(p.position.y, 0);
    map.pointerUp(PointerEvent{{0, 0}, {}});
    dragTo(-4000, 300);
    // Without a pressed pointer the drag is ignored, so the map keeps the place it had at the last
    // bound.
    EXPECT_EQ(p.position, (platform::ui::Vec2{-743, 0})) << "let go, it stays";
    // A minimized window has no height: nothing moves.
    map.screenHeight = 0;
    map.pointerDown(PointerEvent{{0, 0}, {}});
    dragTo(300, 300);
    // moveBy() moves the map without a pointer, so it has to hold still separately.
    map.moveBy(0, 100);
    EXPECT_EQ(p.position, (platform::ui::Vec2{-743, 0}));
}

TEST_F(MapShown, SquaresWithAnArtifactDriftGentlyAndTheRestStayStill) {
    start();
    open();
    PrestigeGridSquare& drifting = at(9, 9);
    PrestigeGridSquare& still = at(9, 8);
    ASSERT_TRUE(drifting.data.hasArtifact);
    ASSERT_FALSE(still.data.hasArtifact);
    const platform::ui::Vec2 home{900, -900};
    bool moved = false;
    platform::ui::Vec2 last = drifting.object().position;
    // 600 frames of a sixtieth of a second are ten seconds of drifting.
    for (int frame = 0; frame < 600; ++frame) {
        engine->frame(1.0f / 60);
        const platform::ui::Vec2 now = drifting.object().position;
        // At most its first offset and its drift away from home, and never a jump.
        EXPECT_LE(std::fabs(now.x - home.x), 20 + drifting.distance);
        EXPECT_LE(std::fabs(now.y - home.y), 20 + drifting.distance);
        // The first two frames are left out of the step check, so the hop from home to the first
        // offset does not count as a jump.
        if (frame > 1) {
            EXPECT_LT(std::hypot(now.x - last.x, now.y - last.y), 3.0f);
        }
        moved = moved || now != last;
        last = now;
    }
    EXPECT_TRUE(moved);
    // Compared exactly: a square without an artifact must not move at all.
    EXPECT_EQ(still.object().position, (platform::ui::Vec2{900, -800}));
}

}  // namespace
