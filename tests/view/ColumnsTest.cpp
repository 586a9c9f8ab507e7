// The four columns: placing, inserting, hiding by grid position and the height of the layout.
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "core/InitialValues.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

namespace {

using platform::ui::Object;

// Works on the column lists of the controller and on the containers they are drawn in. Placing
// changes a list, while DisplayAllColumns brings the drawn children, the recorded grid positions
// and the name lists into line with it. Tests that check drawing or positions therefore lay out
// the columns first.
class Columns : public GameFixture {
  protected:
    // The base SetUp must run first because it provides the game that the controller is read from.
    // A failed ASSERT here keeps the test body from running with a null controller.
    void SetUp() override {
        GameFixture::SetUp();
        oc = g->objectController;
        ASSERT_NE(oc, nullptr);
    }
    // Makes a row with an empty label that is in no column yet. The name is what the tests
    // recognise it by.
    Object* row(const char* name) {
        Object* o = oc->CreateObject(oc->numberTemplate, "");
        o->setName(name);
        return o;
    }
    // Reads the controller's list and not the container's children, so it shows a placement even
    // before the next layout.
    std::vector<std::string> names(int column) {
        std::vector<std::string> out;
        for (Object* o : oc->GetColumn(column)) out.push_back(o->name());
        return out;
    }
    ObjectController* oc = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(Columns, FreshGameStartsWithTheFourteenBusinessEntries) {
    EXPECT_EQ(names(0), (Names{"HEADING: Business", "fundsElement", "unsoldClipsElement",
                               "btnLowerPriceElement", "demandElement", "SPACER", "marketingLvlElement",
                               "adCostElement", "SPACER", "HEADING: Manufacturing", "clipmakerRateElement",
                               "SPACER", "wireElement", "wireCostElement"}));
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(oc->GetColumn(c).empty());
    // The name list of the layout agrees with the column, which shows that the starting entries
    // have already been laid out.
    EXPECT_EQ(oc->columnAObjectList, names(0));
    // The starting entries are placed without being counted as reveals.
    EXPECT_TRUE(oc->listOfAllDisplayCalls.empty());
    // Drawn in the first container, in order, and seen by the player.
    ASSERT_EQ(oc->columnContainers[0]->children().size(), 14u);
    // Index 0 is the heading. The child is the whole row, hence masterOf.
    EXPECT_EQ(oc->columnContainers[0]->children()[1], masterOf(g->fundsElement));
    EXPECT_TRUE(g->fundsElement->shown());
    EXPECT_FALSE(g->trustElement->shown());
}

TEST_F(Columns, FreshGameTextsShowTheStartingValues) {
    // A null label means that the label of that row is not checked.
    struct Case {
        Object* element;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {g->fundsElement, "Available Funds: $", "0.00"}, {g->unsoldClipsElement, "Unsold Inventory: ", "0"},
        {g->marginElement, "Price per Clip: ", "$0.25"}, {g->demandElement, "Public Demand: ", "50%"},
        {g->adCostElement, "Cost: $", "100.00"},         {g->clipmakerRateElement, "Clips per second: ", "0"},
        {g->wireElement, nullptr, "1,000 inches"},       {g->wireCostElement, "Cost: $", "20.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.element->text.str(), c.text) << c.element->name();
        WorldObject* w = worldObjectOf(masterOf(c.element));
        if (c.label) {
            EXPECT_EQ(w->myLabel->text.str(), c.label);
        }
    }
    // The no-break space keeps the word and the number on one line.
    EXPECT_EQ(g->clipsElement->text.str(), "Clips:\u00A00");
}

TEST_F(Columns, AGameOverAfterTheFinalMessageShowsOnlyItsWire) {
    // Has to be set before BeginNewGame, which picks the starting rows by it.
    g->milestoneFlag = 16;  // as a loaded game would have it
    g->initialValues->BeginNewGame(0);
    EXPECT_EQ(names(0), (Names{"wireProductionDivElement"}));
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(oc->GetColumn(c).empty());
    EXPECT_TRUE(g->wireProductionDivElement->shown());
    EXPECT_FALSE(g->fundsElement->shown());
}

TEST_F(Columns, PlacingInsertsAtTheRowOrAppendsBeyondTheEnd) {
    Object *a = row("a"), *b = row("b"), *c = row("c"), *d = row("d");
    // The column grows in this order: a; then a, b; then a, c, b; then d at the end.
    oc->PlaceObjectAtPosition(a, 1, 0);  // row 0 of an empty column appends
    oc->PlaceObjectAtPosition(b, 1, 5);  // beyond the end appends
    oc->PlaceObjectAtPosition(c, 1, 1);  // inside: b moves down
    oc->AddObjectToColumn(d, 1);
    EXPECT_EQ(names(1), (Names{"a", "c", "b", "d"}));
    // The x of a grid position is the column and the y is the row, both counted from 0.
    EXPECT_EQ(worldObjectOf(c)->gridPosition, (platform::ui::Vec2{1, 1}));
    // A text element places its whole row; a plain object gets a record of its own.
    oc->PlaceObjectAtPosition(g->trustElement, 1, 0);
    Object& plain = oc->screen().create("plain");
    oc->PlaceObjectAtPosition(&plain, 7, 0);  // any column past 2 is the last
    EXPECT_EQ(names(1).front(), "trustElement");
    EXPECT_EQ(worldObjectOf(&plain)->masterObject, &plain);
    EXPECT_EQ(names(3), (Names{"plain"}));
    // Inserting trustElement at row 0 moved the others down, and the layout renumbers every row to
    // its index in the list.
    oc->DisplayAllColumns();
    for (int col = 0; col < 4; ++col)
        for (size_t r = 0; r < oc->GetColumn(col).size(); ++r)
            EXPECT_EQ(worldObjectOf(oc->GetColumn(col)[r])->gridPosition,
                      (platform::ui::Vec2{float(col), float(r)}));
}

TEST_F(Columns, HidingRemovesTheRowOfTheLastLayout) {
    Object *a = row("a"), *b = row("b"), *c = row("c");
    for (Object* o : {a, b, c}) oc->AddObjectToColumn(o, 2);
    oc->DisplayAllColumns();
    // The number inside b is passed, and the controller finds the row it belongs to.
    oc->HideScreenObject(worldObjectOf(b)->myNumber);  // a part hides its row
    EXPECT_EQ(names(2), (Names{"a", "c"}));
    // Hidden rows are moved to the holding container and not destroyed, so pointers to them stay
    // usable.
    EXPECT_EQ(b->parent(), oc->temporaryContainer);
    EXPECT_EQ(oc->columnCObjectList, (Names{"a", "c"}));
    // Inserted above since the last layout: the row it had then is what goes, by index.
    oc->PlaceObjectAtPosition(row("x"), 2, 0);
    oc->HideScreenObject(c);  // c stood at row 1 at the last layout; row 1 now holds a
    EXPECT_EQ(names(2), (Names{"x", "c"}));
    // Not in the column its position names: only moved away and laid out again.
    oc->HideScreenObject(a);
    EXPECT_EQ(names(2), (Names{"x", "c"}));
    EXPECT_EQ(a->parent(), oc->temporaryContainer);
    // Missing objects and objects without a record are ignored.
    oc->HideScreenObject(nullptr);
    // Created straight in the container, so it has no record and no place in the list. Being
    // ignored means that it keeps its parent.
    Object& bare = oc->screen().create("bare", oc->columnContainers[2]);
    oc->HideScreenObject(&bare);
    EXPECT_EQ(bare.parent(), oc->columnContainers[2]);
}

TEST_F(Columns, ScrollingHeightFollowsTheColumns) {
    for (int x = 0; x < 4; ++x) oc->ClearColumn(x);
    g->addedArtifactHeight = 56;
    oc->DisplayAllColumns();
    // Cleared columns may still have a height, so it is measured and not taken as 0.
    float empty = 0;
    for (Object* c : oc->columnContainers) empty += c->size.y;
    const float clip = g->clipsElement->size.y;
    EXPECT_GT(clip, 0);
    // The column heights are summed, enlarged by a tenth, and the fixed parts added. With columns
    // of 200 in total that is 220 + 70 + 56 = 346, plus the height of the clip counter.
    EXPECT_FLOAT_EQ(oc->draggableArea->size.y, empty * 1.1f + 70.0f + clip + 56.0f);

    oc->AddObjectToColumn(row("a"), 0);
    oc->AddSpacerToColumn(3, true);
    oc->DisplayAllColumns();
    float total = 0;
    for (Object* c : oc->columnContainers) total += c->size.y;
    EXPECT_GT(total, empty);
    EXPECT_FLOAT_EQ(oc->draggableArea->size.y, total * 1.1f + 70.0f + clip + 56.0f);
}

TEST_F(Columns, GapsAndHeadingsAreNamedAsTheyArePlaced) {
    oc->AddSpacerToColumn(3, true);
    oc->AddSpacerToColumn(3, false);
    // Goes in at row 0, and the heading below then pushes it to row 1. Its name keeps the place
    // where it was made, so "SPACER (3, 0)" is found at index 1.
    oc->CreateSpacer(3, 0);
    oc->CreateAndPlaceHeading(3, 0, "Top");
    oc->AddHeadingToColumn(3, "Bottom");
    EXPECT_EQ(names(3), (Names{"Top", "SPACER (3, 0)", "SPACERLINE", "SPACER", "HEADING: Bottom"}));
    // The flag of AddSpacerToColumn decides whether the gap has a line: true gives it a Rule
    // child, false leaves it blank.
    EXPECT_NE(oc->GetColumn(3)[2]->child("Rule"), nullptr);
    EXPECT_EQ(oc->GetColumn(3)[3]->child("Rule"), nullptr);
    EXPECT_EQ(worldObjectOf(oc->GetColumn(3)[0])->myLabel->text.str(), "Top");
    // Takes out the numbered gap at index 1, which leaves four of the five entries.
    oc->RemoveObjectFromColumnAndRow(3, 1);
    oc->RemoveObjectFromColumnAndRow(3, 99);  // no such row: nothing
    EXPECT_EQ(names(3).size(), 4u);
    oc->ClearColumn(3);
    EXPECT_TRUE(oc->columnContainers[3]->children().empty());
}

// The list keeps both entries, but an object can have one parent and one place among its children.
// The later entry wins, so a is drawn after b and records row 2 of the list although it is child 1
// of the container.
TEST_F(Columns, AnObjectListedTwiceIsDrawnOnceAtItsLastEntry) {
    Object* a = row("a");
    oc->AddObjectToColumn(a, 3);
    oc->AddObjectToColumn(row("b"), 3);
    oc->AddObjectToColumn(a, 3);
    oc->DisplayAllColumns();
    EXPECT_EQ(oc->columnDObjectList, (Names{"a", "b", "a"}));
    ASSERT_EQ(oc->columnContainers[3]->children().size(), 2u);
    EXPECT_EQ(oc->columnContainers[3]->children()[1], a);
    EXPECT_EQ(worldObjectOf(a)->gridPosition, (platform::ui::Vec2{3, 2}));
}

TEST_F(Columns, EveryElementFieldIsMadeAndTheQuantumPanelHasTenChips) {
    std::vector<std::string> missing;
// The element list applies this macro to each of its fields, and #field turns the field into its
// name for the message. A field added to the list is checked here without further work.
#define ORVANDEL_CHECK_MADE(field) \
    if (!g->field) missing.push_back(#field);
    ORVANDEL_SCREEN_ELEMENTS(ORVANDEL_CHECK_MADE)
#undef ORVANDEL_CHECK_MADE
    // Named by the rules but shown nowhere in this game.
    EXPECT_EQ(missing, (Names{"clipPerSecond_PostHypno", "hazardBodyCountElement"}));
    ASSERT_NE(oc->qChipsObject, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_NE(oc->GetQChipObject(i), nullptr);
    // The chips are numbered 0 to 9; an index past the end gives null instead of a bad read.
    EXPECT_EQ(oc->GetQChipObject(10), nullptr);
    for (auto* list : {&g->stockSymbolElements, &g->stockAmountElements, &g->stockPriceElements,
                       &g->stockTotalElements, &g->stockProfitElements})
        EXPECT_EQ(list->size(), 5u);
    // The names count from 0, so the number in a name equals its index in the list.
    EXPECT_EQ(g->stockSymbolElements[1]->name(), "Symbol1");
    EXPECT_EQ(g->stockProfitElements[4]->name(), "Profit4");
    EXPECT_EQ(g->yomiDisplayElement->tag, "yomiDisplayElement");
    // Placeholders stay in the holding area whatever happens to them.
    oc->HideScreenObject(g->spaceDivElement);
    EXPECT_FALSE(g->spaceDivElement->shown());
}

TEST_F(Columns, TemplateButtonsAreBoundToTheirOperations) {
    // Covers the $100 cost of the first marketing level.
    g->funds = 1000;
    ASSERT_TRUE(buttonObjectOf(g->btnExpandMarketingelement)->button.tap());
    EXPECT_EQ(g->marketingLvl, 2);
    // No step runs in this test, so the tap itself has to update the shown level.
    EXPECT_EQ(g->marketingLvlElement->text.str(), "2");
    buttonObjectOf(g->marginElement)->button.tap();  // the row's button is the lower one
    // One tap moves the price by a cent. The comparison allows for rounding, since 0.01 has no
    // exact binary form.
    EXPECT_DOUBLE_EQ(g->margin, 0.24);
    masterOf(g->marginElement)->child("raise")->button.tap();
    EXPECT_DOUBLE_EQ(g->margin, 0.25);
    g->btnMakePaperclipElement->button.tap();
    EXPECT_EQ(g->clips, 1);
}

}  // namespace
