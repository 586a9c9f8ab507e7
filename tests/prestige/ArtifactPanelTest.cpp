/*
 * Works the artifact panel as a player does, by tapping tiles and the context button, and checks
 * the result in the panel's object tree, the manager's lists and the store. A tap on a tile
 * selects it and fills the description and the button; the button then activates or deactivates
 * the artifact and moves its tile between its section and the active row. That row is filled up to
 * five places with dummies. What is owned and the current square are set before start(), which
 * builds the tiles from them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PrestigeFixture.h"
#include "persist/SaveManager.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

namespace {

using Panel = PrestigeFixture;
using platform::ui::Object;

// Keeps the order and any repeated names, so a comparison also checks where a tile stands and how
// many dummies follow it.
std::vector<std::string> names(const Object* parent) {
    std::vector<std::string> out;
    for (const Object* c : parent->children()) out.push_back(c->name());
    return out;
}

void tap(Object* o) {
    // A failed ASSERT leaves only this helper, so the null pointer is not used, while the calling
    // test runs on with the failure recorded.
    ASSERT_NE(o, nullptr);
    o->button.tap();
}

TEST_F(Panel, SectionsGrowARowForEverySixthInactiveArtifactOfTheirType) {
    struct Case {
        std::initializer_list<int> owned;
        float alien, compression, extra;
    };
    // Alien: 19, 20, 25, 26, 30, 33, 34; compression: 0 to 5.
    const Case cases[] = {
        {{}, 56, 56, 0},
        {{19, 20, 25, 26, 30}, 56, 56, 0},
        {{19, 20, 25, 26, 30, 33}, 112, 56, 56},
        {{19, 20, 25, 26, 30, 33, 0, 1, 2, 3, 4, 5}, 112, 112, 112},
    };
    for (const Case& c : cases) {
        // The store outlives the restart within the loop, so without this the artifacts of the
        // previous case would still be owned.
        prefs->deleteAll();
        own(c.owned);
        start();
        SCOPED_TRACE(std::to_string(c.owned.size()) + " owned");
        EXPECT_EQ(panel().alienPanel->preferredHeight, c.alien);
        EXPECT_EQ(panel().compressionPanel->preferredHeight, c.compression);
        EXPECT_EQ(g->addedArtifactHeight, c.extra);
        EXPECT_EQ(panel().contextButtonY, panel().regularPosY - c.extra);
        // The growth pushes the lower edge and the button down, towards smaller y: with 112 extra
        // the edge is at -167.12.
        EXPECT_EQ(panel().backgroundBottom, -55.12f - c.extra);
    }
}

TEST_F(Panel, TilesStandFiveToARow) {
    own({0, 1, 2, 3, 4, 5, 6});
    start();
    const auto& tiles = panel().inactiveCompressionArtifactParent->children();
    ASSERT_EQ(tiles.size(), 7u);
    // Places are 56 apart in both directions: index 4 is the last of its row at 4 * 56 = 224, and
    // index 5 starts the next one at x = 0.
    EXPECT_EQ(tiles[4]->position, (platform::ui::Vec2{224, 0}));
    EXPECT_EQ(tiles[5]->position, (platform::ui::Vec2{0, -56}));
    // The tallest section's rows are what the column sees.
    EXPECT_EQ(g->addedArtifactHeight, 56);
}

TEST_F(Panel, ATapSelectsATileAndASecondTapLetsItGo) {
    own({1, 2});
    start();
    Object* spring = panel().tileOf(1);
    tap(spring);
    EXPECT_EQ(
        panel().artifactDesc->text.str(),
        "<b>Self-Tightening Spring</b>\nIt winds itself when nobody is looking. AutoClippers make 50% more "
        "clips.");
    EXPECT_TRUE(panel().contextButton->visible);
    EXPECT_EQ(panel().contextButton->text.str(), "Activate");
    // A reference, not a copy: the checks after the next tap must see the same tile's data change.
    const ArtifactObjectData& d = *ArtifactObject::dataOf(spring);
    EXPECT_TRUE(d.selectedObject && d.blackBox && !d.outlineBox);
    EXPECT_EQ(spring->image.color, platform::ui::kWhite) << "in its own colours";
    // Another tile takes the selection over.
    tap(panel().tileOf(2));
    EXPECT_FALSE(d.selectedObject);
    EXPECT_EQ(spring->image.color, platform::ui::kBlack) << "a silhouette again";
    EXPECT_EQ(panel().selectedArtifactID, 2);
    tap(panel().tileOf(2));
    // -1 stands for no selection; the button and the description go away with it.
    EXPECT_EQ(panel().selectedArtifactID, -1);
    EXPECT_FALSE(panel().contextButton->visible);
    EXPECT_EQ(panel().artifactDesc->text.str(), "");
}

TEST_F(Panel, ActivatingPutsTheTileFirstInTheActiveRow) {
    own({3, 8, 21});
    start();
    tap(panel().tileOf(8));
    tap(panel().contextButton);
    // The second tile goes behind the active ones and in front of the dummies, so the row reads 8,
    // 3 in order of activation.
    tap(panel().tileOf(3));
    tap(panel().contextButton);
    EXPECT_EQ(names(panel().activeArtifactParent),
              (std::vector<std::string>{"artifactTile8", "artifactTile3", "artifactDummy", "artifactDummy",
                                        "artifactDummy"}));
    EXPECT_EQ(ids(artifacts().playerActiveArtifacts), (std::vector<int>{8, 3}));
    const ArtifactObjectData& d = *ArtifactObject::dataOf(panel().tileOf(8));
    // Activating also ends the selection, which is why the button is hidden again and the next
    // artifact has to be tapped first.
    EXPECT_TRUE(d.activeObject && d.outlineBox && !d.selectedObject);
    EXPECT_FALSE(panel().contextButton->visible);
    // The change is on disk at once, as the drifters' offer stops the saves.
    EXPECT_EQ(inFile("activeArtifact2"), "3");
    // Deactivating sends it back to its section and frees a place.
    tap(panel().tileOf(8));
    EXPECT_EQ(panel().contextButton->text.str(), "Deactivate");
    tap(panel().contextButton);
    EXPECT_EQ(names(panel().activeArtifactParent),
              (std::vector<std::string>{"artifactTile3", "artifactDummy", "artifactDummy", "artifactDummy",
                                        "artifactDummy"}));
    EXPECT_EQ(names(panel().inactiveCompressionArtifactParent).back(), "artifactTile8");
}

// A game beyond the first square, saved and started again: the panel is revealed by the load and
// by the start, and stands in its column once, with its tiles and the active artifact.
TEST_F(Panel, ALoadedGameOnALaterSquareShowsThePanelOnce) {
    levels(1, 0);
    start();
    // Artifact 12 is only lent by this square. It can come back as active after the restart
    // because the start collects it again.
    tap(panel().tileOf(12));
    tap(panel().contextButton);
    ASSERT_TRUE(g->saveManager->SaveGame(0));
    start();
    const auto& column = g->objectController->GetColumn(3);
    EXPECT_EQ(std::count(column.begin(), column.end(), masterOf(g->objectController->artifactsObject)), 1);
    EXPECT_EQ(ids(artifacts().playerActiveArtifacts), std::vector<int>{12});
    EXPECT_EQ(names(panel().activeArtifactParent),
              (std::vector<std::string>{"artifactTile12", "artifactDummy", "artifactDummy", "artifactDummy",
                                        "artifactDummy"}));
    // Saved and loaded again, the list of reveals does not grow.
    const auto reveals = g->objectController->listOfAllDisplayCalls;
    ASSERT_TRUE(g->saveManager->SaveGame(0));
    start();
    EXPECT_EQ(g->objectController->listOfAllDisplayCalls, reveals);
}

TEST_F(Panel, ASixthActivationIsRefusedAndSaysWhy) {
    own({0, 1, 2, 3, 4, 5});
    start();
    for (int id : {0, 1, 2, 3, 4}) {
        tap(panel().tileOf(id));
        tap(panel().contextButton);
    }
    tap(panel().tileOf(5));
    EXPECT_FALSE(panel().contextButton->button.usable) << "the button shows it cannot act";
    EXPECT_NE(panel().artifactDesc->text.str().find("Five artifacts are active"), std::string::npos);
    // Calling the handler directly gets past the unusable button, which would ignore a tap. The
    // handler must therefore check the limit itself, and it logs the reason for refusing.
    panel().ClickContextButton();  // as if it could be pressed anyway
    EXPECT_EQ(artifacts().playerActiveArtifacts.size(), 5u);
    EXPECT_EQ(countLog("Five artifacts are active. Deactivate one to make room."), 1);
    EXPECT_TRUE(panel().artifactDummies.empty());
    // One out, and the sixth goes in.
    tap(panel().tileOf(2));
    tap(panel().contextButton);
    tap(panel().tileOf(5));
    EXPECT_TRUE(panel().contextButton->button.usable);
    tap(panel().contextButton);
    EXPECT_TRUE(artifacts().IsArtifactActive(5));
    // The place freed by 2 was filled by a dummy, and 5 took it over; a leftover dummy would make
    // six children.
    EXPECT_EQ(panel().activeArtifactParent->children().size(), 5u);
}

TEST_F(Panel, ARowWithoutEmptyPlacesTakesAnotherArtifactWithoutFailing) {
    own({0, 1, 2, 3, 4, 5});
    start();
    // This way in does not keep to the limit. The sixth tile finds no dummy to replace, and the
    // row simply grows to six.
    for (int id : {0, 1, 2, 3, 4, 5}) panel().ForceArtifactActive(id);
    EXPECT_EQ(panel().activeArtifactParent->children().size(), 6u);
    EXPECT_TRUE(panel().artifactDummies.empty());
}

TEST_F(Panel, PercentagesOfTheBonusesAreWrittenWhole) {
    struct Case {
        float value;
        const char* text;
    };
    // The value times 100 with no decimals: 1.005 becomes 100%, neither 100.5% nor 101%.
    for (const Case& c : {Case{0.5f, "50%"}, Case{5, "500%"}, Case{0.2f, "20%"}, Case{0.07f, "7%"},
                          Case{1.005f, "100%"}, Case{0, "0%"}})
        EXPECT_EQ(ArtifactObject::ToPercentage(c.value), c.text) << c.value;
    // The marks stand for bonuses, &2 for 0.5 and &3 for 5, and are written as percentages. &2
    // appears twice because every occurrence has to be replaced.
    EXPECT_EQ(ArtifactObject::ProcessArtifactDesc("&2 and &3, &2"), "50% and 500%, 50%");
}

}  // namespace
