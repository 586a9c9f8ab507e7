// Playing with the keys alone: Tab and Shift+Tab move a ring over the usable controls in reading
// order, Return and Space take the focused one as a click would, the arrows move a focused
// slider and choose in an open drop-down list.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ShownScreens.h"
#include "app/HeadlessView.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"
#include "projects/Project.h"
#include "view/GameScreen.h"

namespace app {
namespace {

using platform::ui::Object;

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("orvandel-keys-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        h.reset();
        std::filesystem::remove_all(dir_);
    }
    void open(float width, float height, void (*setUp)(GameController&)) {
        h = std::make_unique<HeadlessView>(dir_, width, height, 5);
        g = GameController::game();
        setUp(*g);
        for (int i = 0; i < 30; ++i) h->frame();
    }
    void settle() {
        for (int i = 0; i < 10 && h->view().eventsWaiting(); ++i) h->frame();
        h->frame();
    }
    const Object* tab(bool backwards = false) {
        h->view().focusNext(backwards);
        settle();
        return h->view().focused();
    }
    // Tab until `target` has the focus; false when a whole round never reaches it.
    bool tabTo(const Object* target) {
        for (int i = 0; i < 300 && h->view().focused() != target; ++i) tab();
        return h->view().focused() == target;
    }
    Object& root() { return h->engine().find<platform::ui::Screen>()->root(); }
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessView> h;
    GameController* g = nullptr;
};

TEST_F(KeyboardTest, TabGoesThroughEveryUsableControlInReadingOrderAndReturnBuysAProject) {
    open(1600, 1000, screens::business);
    // Limerick costs 10 creativity, which the game has.
    Project* limerick = nullptr;
    for (Project* p : g->activeProjects)
        if (p->title.starts_with("Limerick")) limerick = p;
    ASSERT_NE(limerick, nullptr);
    ASSERT_TRUE(limerick->element->button.usable);
    const double creativity = g->creativity;

    // The first press reaches the make-paperclip button, and the ring is shown.
    EXPECT_EQ(tab(), g->btnMakePaperclipElement);
    EXPECT_TRUE(h->view().focusShown());
    // Then the columns in order, every control usable and drawn; the project box on the way.
    std::vector<const Object*> seen{g->btnMakePaperclipElement};
    int presses = 1;
    while (h->view().focused() != limerick->element && presses < 200) {
        const Object* o = tab();
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->hasSlider || o->hasDropdown || o->button.usable) << o->name();
        seen.push_back(o);
        ++presses;
    }
    ASSERT_EQ(h->view().focused(), limerick->element) << "Tab never reached the project";
    // Reading order: a control of the first column before any of the second, and so on.
    auto columnOf = [&](const Object* o) {
        const Object* area = root().child(screen_names::kScrollArea);
        for (size_t i = 0; i < area->children().size(); ++i)
            if (o->isDescendantOf(area->children()[i])) return int(i);
        return -1;
    };
    int last = -1;
    for (const Object* o : seen) {
        const int c = columnOf(o);
        if (c < 0) continue;
        EXPECT_GE(c, last) << o->name() << " comes before a control of an earlier column";
        last = c;
    }
    // Return buys it, as a click would.
    EXPECT_TRUE(h->view().activateFocused());
    settle();
    EXPECT_EQ(limerick->flag, 1);
    EXPECT_LT(g->creativity, creativity);
    // The ring goes to what took the box's place, and Tab goes on from there.
    const Object* after = h->view().focused();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(h->view().focusShown());
    EXPECT_NE(after, g->btnMakePaperclipElement);
    EXPECT_NE(tab(), after);

    // Backwards from the first control wraps to the log's buttons, the last in the order.
    ASSERT_TRUE(tabTo(g->btnMakePaperclipElement));
    EXPECT_EQ(tab(true)->name(), "LogHistoryButton");
    EXPECT_EQ(tab(true)->name(), std::string(screen_names::kMenuButton));
}

TEST_F(KeyboardTest, TheMenuHoldsTheFocusWhileItIsOpenAndSpaceTakesTheFocusedControl) {
    open(1600, 1000, screens::business);
    ASSERT_TRUE(tabTo(root().child(screen_names::kMenuButton)));
    EXPECT_TRUE(h->view().activateFocused());  // Space or Return on the menu button opens it
    for (int i = 0; i < 20; ++i) h->frame();
    Object* menu = root().child(screen_names::kMenu);
    ASSERT_TRUE(menu->shown());
    for (int i = 0; i < 12; ++i) {
        const Object* o = tab();
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->isDescendantOf(menu)) << o->name() << " lies behind the menu";
    }
}

TEST_F(KeyboardTest, TheArrowsMoveAFocusedSliderAndChooseInAnOpenList) {
    open(1600, 1000, screens::space);
    Object* slider = g->swarmSliderDivElement;
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(tabTo(slider));
    const float before = slider->slider.value();
    h->view().nudgeSlider(1);
    settle();
    EXPECT_FLOAT_EQ(slider->slider.value(), std::min(1.0f, before + 0.05f));
    // A slider is not taken by Return: Space still makes a paperclip there.
    EXPECT_FALSE(h->view().activateFocused());

    h.reset();
    std::filesystem::remove_all(dir_);
    open(1600, 1000, screens::business);
    Object* risk = g->investRiskElement;
    ASSERT_TRUE(tabTo(risk));
    const int chosen = risk->dropdown.value();
    EXPECT_TRUE(h->view().activateFocused());  // opens the list
    settle();
    EXPECT_TRUE(h->view().moveInList(chosen == 0 ? 1 : -1));
    EXPECT_TRUE(h->view().activateFocused());  // picks the entry
    settle();
    EXPECT_EQ(risk->dropdown.value(), chosen == 0 ? 1 : chosen - 1);
    EXPECT_FALSE(h->view().moveInList(1));  // the list is closed again
}

}  // namespace
}  // namespace app
