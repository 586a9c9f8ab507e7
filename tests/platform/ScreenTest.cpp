// The headless screen model: tree, layout, templates, components, pointer input and mark-up.
#include <gtest/gtest.h>

#include "format/NumberFormat.h"
#include "platform/Engine.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Screen.h"

namespace {

using platform::ui::Arrangement;
using platform::ui::Component;
using platform::ui::Object;
using platform::ui::PointerEvent;
using platform::ui::Screen;

// Each test gets a new fixture object from gtest, so no object tree carries over from one test to
// the next. The engine must stay declared above the reference, because members are initialised in
// declaration order and the screen is made by the engine.
class ScreenModel : public ::testing::Test {
  protected:
    platform::Engine engine{1};
    Screen& screen = engine.add<Screen>();
};

TEST_F(ScreenModel, NewObjectsWaitInTheHoldingAreaWhichIsNeverShown) {
    Object& o = screen.create("o");
    EXPECT_EQ(o.parent(), &screen.holdingArea());
    EXPECT_TRUE(o.visible);
    // An object's own flag is not enough to be shown: the answer also depends on what it hangs
    // under. Here the flag is true and the holding area alone makes the result false.
    EXPECT_FALSE(o.shown());
    o.setParent(&screen.root());
    EXPECT_TRUE(o.shown());
    Object& inner = screen.create("inner", &o);
    o.visible = false;
    EXPECT_FALSE(inner.shown());
    // Hiding a parent leaves the child's flag untouched, so the child comes back by itself once
    // the parent is visible again.
    EXPECT_TRUE(inner.visible);
}

TEST_F(ScreenModel, ReparentingKeepsOrderAndRefusesCycles) {
    Object& a = screen.create("a", &screen.root());
    Object& b = screen.create("b", &a);
    Object& c = screen.create("c", &a);
    Object& d = screen.create("d", &a);
    // A move within the same parent shifts the others along: b, c, d becomes d, b, c, which puts c
    // at index 2.
    d.setParent(&a, 0);
    ASSERT_EQ(a.children().size(), 3u);
    EXPECT_EQ(a.children()[0], &d);
    EXPECT_EQ(a.children()[1], &b);
    EXPECT_EQ(c.siblingIndex(), 2);
    a.setParent(&b);  // would make a loop
    EXPECT_EQ(a.parent(), &screen.root());
    // The search goes below direct children: c is found under a. It also shows that the refused
    // move left the subtree attached.
    EXPECT_EQ(screen.root().find("c"), &c);
}

TEST_F(ScreenModel, StackedContainerReportsTheHeightOfItsVisibleChildren) {
    Object& column = screen.create("column", &screen.root());
    column.arrangement = Arrangement::Stacked;
    column.padding = 4;
    column.spacing = 2;
    column.preferredHeight = 5;
    // Top and bottom padding give 4 + 4 = 8, which beats the preferred 5. The larger of the two is
    // taken, not their sum.
    EXPECT_EQ(column.layout(), 8);  // empty: its padding, at least its own height
    Object& a = screen.create("a", &column);
    a.preferredHeight = 20;
    Object& hidden = screen.create("hidden", &column);
    hidden.preferredHeight = 100;
    // A hidden child must cost neither its 100 nor a gap of its own; the total below has one
    // spacing of 2, between a and the row.
    hidden.visible = false;
    Object& row = screen.create("row", &column);
    row.arrangement = Arrangement::Row;
    Object& tall = screen.create("tall", &row);
    tall.preferredHeight = 30;
    tall.preferredWidth = 50;
    Object& small = screen.create("small", &row);
    small.preferredHeight = 10;
    small.preferredWidth = 20;
    // The row is as high as its tallest child, 30 and not 30 + 10, so the column comes to 60. The
    // call also writes the positions and sizes read below, so it has to come first.
    EXPECT_EQ(column.layout(), 4 + 20 + 2 + 30 + 4);
    EXPECT_EQ(a.position.y, -4);
    // Downwards is negative y: the row starts below the top padding, a's height and one gap, at
    // -26.
    EXPECT_EQ(row.position.y, -(4 + 20 + 2));
    EXPECT_EQ(small.position.x, 50);
    // A row's width is the sum of its children, 50 + 20, and the second child starts where the
    // first one ends.
    EXPECT_EQ(row.size.x, 70);
}

TEST_F(ScreenModel, TemplatesBuildNewSubtreesAndDestroyRemovesThem) {
    screen.registerTemplate("Pair", [](Screen& s, Object& parent) -> Object& {
        Object& root = s.create("Pair", &parent);
        s.create("Left", &root).hasText = true;
        s.create("Right", &root).hasButton = true;
        return root;
    });
    // Taken after the registration, so the difference counts only what the instances add: three
    // objects each, six for both.
    const size_t before = screen.objectCount();
    Object* one = screen.instantiate("Pair");
    Object* two = screen.instantiate("Pair", &screen.root());
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one->child("Left"), two->child("Left"));
    EXPECT_EQ(screen.objectCount(), before + 6);
    // The first copy was made without a parent and so waits in the holding area. Destroying its
    // root takes Left and Right with it, which leaves the three objects of the second copy.
    screen.destroy(one);
    EXPECT_EQ(screen.objectCount(), before + 3);
    EXPECT_EQ(screen.holdingArea().child("Pair"), nullptr);
    EXPECT_EQ(screen.instantiate("Missing"), nullptr);
}

// Counts the calls a component receives, so that a test can tell whether, and how often, the
// engine or an object reached it.
struct Counter : Component {
    int starts = 0, updates = 0, downs = 0, drags = 0;
    Screen* destroyOnUpdate = nullptr;
    void start() override { ++starts; }
    void update(float) override {
        ++updates;
        // The count is raised before this call, so no member is touched once the component's own
        // object has been told to go.
        if (destroyOnUpdate) destroyOnUpdate->destroy(&object());
    }
    void pointerDown(const PointerEvent&) override { ++downs; }
    void drag(const PointerEvent&) override { ++drags; }
};

TEST_F(ScreenModel, ComponentsRunWhileTheirObjectIsVisibleEvenInTheHoldingArea) {
    Object& o = screen.create("o");
    Counter& c = o.add<Counter>();
    o.visible = false;
    engine.frame(0.1f);
    // Even the start is held back while the object is invisible; it comes with the first visible
    // frame.
    EXPECT_EQ(c.starts, 0);
    o.visible = true;
    engine.frame(0.1f);
    engine.frame(0.1f);
    EXPECT_EQ(c.starts, 1);
    // Two visible frames give two updates, so the frame that starts a component also updates it.
    EXPECT_EQ(c.updates, 2);
    EXPECT_EQ(o.get<Counter>(), &c);
    // While nothing of the screen is drawn its components wait, and run on when it shows again.
    engine.setScreenShown(false);
    engine.frame(0.1f);
    EXPECT_EQ(c.updates, 2);
    engine.setScreenShown(true);
    engine.frame(0.1f);
    // The skipped frame is not made up for afterwards: 2 goes to 3, not to 4.
    EXPECT_EQ(c.updates, 3);
}

TEST_F(ScreenModel, AnObjectMayDestroyItselfWhileItsComponentRuns) {
    Object& parent = screen.create("parent", &screen.root());
    Object& o = screen.create("o", &parent);
    // The child carries a component too, so the destruction also removes one that belongs to the
    // same frame's work.
    screen.create("child", &o).add<Counter>();
    o.add<Counter>().destroyOnUpdate = &screen;
    const size_t before = screen.objectCount();
    engine.frame(0.1f);
    // The object and its child are gone by the end of the frame, and the parent stays: two fewer.
    EXPECT_EQ(screen.objectCount(), before - 2);
    EXPECT_TRUE(parent.children().empty());
    engine.frame(0.1f);  // nothing of it runs again
}

TEST_F(ScreenModel, PointerInputReachesHandlersAndComponents) {
    Object& o = screen.create("o", &screen.root());
    Counter& c = o.add<Counter>();
    int handled = 0;
    // Adding up x checks two things at once: a total of 3 means the handler got the event's
    // position and ran once, and that the later drag at x = 5 did not reach it.
    o.onPointerDown = [&](const PointerEvent& e) { handled += int(e.position.x); };
    o.pointerEnter({});
    EXPECT_TRUE(o.pointerInside);
    o.pointerDown({{3, 4}, {}});
    EXPECT_TRUE(o.pointerHeld);
    o.drag({{5, 4}, {2, 0}});
    o.pointerUp({});
    o.pointerExit({});
    EXPECT_EQ(handled, 3);
    EXPECT_EQ(c.downs, 1);
    EXPECT_EQ(c.drags, 1);
    EXPECT_FALSE(o.pointerHeld);
    EXPECT_FALSE(o.pointerInside);
}

TEST_F(ScreenModel, UnusableButtonIgnoresTapsAndControlsNotifyOnlyWhenAsked) {
    Object& o = screen.create("o");
    int taps = 0;
    o.button.addTap([&] { ++taps; });
    o.button.usable = false;
    // The refused tap returns false and calls no listener, so the total after both taps is 1.
    EXPECT_FALSE(o.button.tap());
    o.button.usable = true;
    EXPECT_TRUE(o.button.tap());
    EXPECT_EQ(taps, 1);
    int heard = -1;
    o.dropdown.addListener([&](int v) { heard = v; });
    // With false as the second argument the value is stored but the listener stays silent; without
    // that argument, as further down, it is told.
    o.dropdown.setValue(2, false);
    EXPECT_EQ(heard, -1);
    EXPECT_EQ(o.dropdown.value(), 2);
    o.dropdown.setValue(1);
    EXPECT_EQ(heard, 1);
}

TEST(TextPart, NumbersAreFormattedWhenReadAndUnchangedWritesChangeNothing) {
    platform::ui::Text t;
    t.setNumberPair(format::appendWithCommas, 1234, 2000, 0, "Ops: ", "/");
    const auto v = t.version();
    t.setNumberPair(format::appendWithCommas, 1234, 2000, 0, "Ops: ", "/");
    // The second identical write leaves the version as it was, so an equal version means there is
    // no new text to take over.
    EXPECT_EQ(t.version(), v);
    EXPECT_EQ(t.str(), "Ops: 1,234/2,000");
    t.setNumberPair(format::appendWithCommas, 1234, 3000, 0, "Ops: ", "/");
    EXPECT_EQ(t.str(), "Ops: 1,234/3,000");
    t.setNumber(format::appendWithCommas, 5, 2, "$");
    // The third argument is the number of decimals: 2 makes 5 into 5.00, while the pairs above
    // pass 0.
    EXPECT_EQ(t.str(), "$5.00");
    t.set("<b>plain</b>");
    EXPECT_EQ(t.str(), "<b>plain</b>");
    // Reading the text keeps the tags as written; only the plain form drops them.
    EXPECT_EQ(t.plain(), "plain");
}

TEST(Markup, RunsKeepBoldAndColourAndLeaveStrayTagsAsText) {
    // Splits into a, bold b, bold and coloured c, and the rest. Closing the colour leaves bold on
    // until its own closing tag.
    auto runs = platform::ui::parseMarkup("a<b>b<color=#FF000080>c</color></b><i>d</color>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "c");
    ASSERT_TRUE(runs[2].color.has_value());
    EXPECT_EQ(runs[2].color->r, 1);
    EXPECT_NEAR(runs[2].color->a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[3].text, "<i>d");  // an unknown tag is text; an unmatched closing tag is dropped
    EXPECT_FALSE(runs[3].color.has_value());
    // Five digits make no colour, so the opening tag stays as text. That leaves its closing tag
    // without a partner, and it is dropped.
    EXPECT_EQ(platform::ui::stripMarkup("<color=#12345>x</color>"), "<color=#12345>x");
    EXPECT_FALSE(platform::ui::parseHexColor("#GG0000"));
}

}  // namespace
