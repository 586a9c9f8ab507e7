// The screen view without a window: layout of the game screen, and pointer input turned into
// taps, drags, pointer events, drop-down choices and slider values on the screen model.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/HeadlessView.h"
#include "app/ScreenView.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"
#include "view/GameScreen.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

namespace app {
namespace {

using platform::ui::Object;

class ScreenViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("orvandel-view-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        h.reset();
        std::filesystem::remove_all(dir_);
    }
    void open(float width, float height, float scale = 1) {
        h = std::make_unique<HeadlessView>(dir_, width, height, 5, scale);
        g = GameController::game();
        ASSERT_NE(g, nullptr);
        h->frame();
    }
    platform::ui::Screen& screen() { return *h->engine().find<platform::ui::Screen>(); }
    Object& root() { return screen().root(); }
    Object& column(int i) { return *root().child(screen_names::kScrollArea)->children()[size_t(i)]; }
    Rect rectOf(const Object* o) {
        const Node* n = h->view().nodeOf(o);
        EXPECT_NE(n, nullptr) << (o ? o->name() : "null");
        return n ? n->rect : Rect{};
    }
    void revealBusiness() {
        g->layoutManager->ShowClippers();
        g->layoutManager->ShowComputations();
        g->layoutManager->ShowInvestmentGrid();
        g->layoutManager->ShowStrategicModeling();
        h->frame();
    }
    // A test object of its own, placed in a column as the game places its objects.
    Object& addToColumn(int i, const std::string& name) {
        Object& o = screen().create(name);
        o.preferredHeight = 26;
        g->objectController->AddObjectToColumn(&o, i);
        g->objectController->DisplayAllColumns();
        return o;
    }
    // A click, and the frames until the game has seen all of it.
    bool tap(const Object* o) {
        if (!h->click(o)) return false;
        settle();
        return true;
    }
    void settle() {
        for (int i = 0; i < 10 && h->view().eventsWaiting(); ++i) h->frame();
        h->frame();
    }

    std::filesystem::path dir_;
    std::unique_ptr<HeadlessView> h;
    GameController* g = nullptr;
};

TEST_F(ScreenViewTest, ColumnsStandSideBySideWhenWideAndStackedWhenNarrow) {
    open(1400, 900);
    revealBusiness();
    ASSERT_TRUE(h->view().wide());
    const Rect a = rectOf(&column(0)), b = rectOf(&column(1)), c = rectOf(&column(2));
    EXPECT_EQ(a.y, b.y);
    EXPECT_GT(b.x, a.right());
    EXPECT_GT(c.x, b.right());
    EXPECT_LE(c.right(), 1400);
    // The clip counter and its button stand above the columns.
    const Rect counter = rectOf(g->clipsElement), make = rectOf(g->btnMakePaperclipElement);
    EXPECT_LT(counter.bottom(), make.bottom());
    EXPECT_LE(make.bottom(), a.y);
    // The log is in the band at the top, above the scrolling area.
    EXPECT_LT(rectOf(g->readoutElement1).bottom(), counter.y);

    h->resize(600, 900);
    h->drawOnly();
    ASSERT_FALSE(h->view().wide());
    const Rect a2 = rectOf(&column(0)), b2 = rectOf(&column(1)), c2 = rectOf(&column(2));
    EXPECT_EQ(a2.x, b2.x);
    EXPECT_GE(b2.y, a2.bottom());
    EXPECT_GE(c2.y, b2.bottom());
    EXPECT_LE(a2.right(), 600);
}

TEST_F(ScreenViewTest, StackedColumnsScrollAsFarAsTheHeightRuleSays) {
    open(600, 700);
    revealBusiness();
    const float rule = root().child(screen_names::kScrollArea)->preferredHeight;
    ASSERT_GT(rule, 0);
    EXPECT_GE(h->view().contentHeight(), rule);
    EXPECT_GT(h->view().scrollRange(), 0);
    // Side by side, the columns need far less than the stacked rule.
    h->resize(1400, 700);
    h->drawOnly();
    EXPECT_LT(h->view().contentHeight(), rule);

    // At twice the scale everything is twice as tall.
    h.reset();
    open(600, 700, 2);
    revealBusiness();
    EXPECT_GE(h->view().contentHeight(), 2 * root().child(screen_names::kScrollArea)->preferredHeight);
    EXPECT_GT(rectOf(g->btnMakePaperclipElement).h, 2 * 20);
}

TEST_F(ScreenViewTest, AClickMakesAPaperclipButADragScrollsInstead) {
    open(600, 500);
    revealBusiness();
    ASSERT_TRUE(tap(g->btnMakePaperclipElement));
    EXPECT_EQ(g->clips, 1);
    ASSERT_TRUE(tap(g->btnMakePaperclipElement));
    EXPECT_EQ(g->clips, 2);

    // Press on the button, drag upward, let go: the area scrolls and no clip is made.
    const Rect r = *h->view().visibleRect(g->btnMakePaperclipElement);
    const float x = r.x + r.w / 2, y = r.y + r.h / 2;
    ASSERT_EQ(h->view().scrollOffset(), 0);
    h->view().pointerMoved(x, y);
    h->view().pointerDown(x, y);
    h->frame();
    for (int i = 1; i <= 10; ++i) {
        h->view().pointerMoved(x, y - float(i) * 10);
        h->frame();
    }
    h->view().pointerUp(x, y - 100);
    h->frame();
    h->frame();
    EXPECT_EQ(g->clips, 2);
    EXPECT_NEAR(h->view().scrollOffset(), 100, 1);

    // The wheel scrolls back, no further than the top.
    h->view().wheel(10);
    h->drawOnly();
    EXPECT_EQ(h->view().scrollOffset(), 0);
}

TEST_F(ScreenViewTest, ReleasingAwayFromAButtonIsNoTapAndAnUnusableButtonLooksGreyAndDoesNothing) {
    open(1400, 900);
    const Rect r = *h->view().visibleRect(g->btnMakePaperclipElement);
    h->view().pointerMoved(r.x + 5, r.y + 5);
    h->view().pointerDown(r.x + 5, r.y + 5);
    h->frame();
    // Within the drag threshold, but outside the button.
    h->view().pointerMoved(r.x - 3, r.y - 3);
    h->view().pointerUp(r.x - 3, r.y - 3);
    h->frame();
    h->frame();
    EXPECT_EQ(g->clips, 0);

    // A button that cannot be used does nothing when tapped, and looks it.
    Object& locked = addToColumn(1, "Locked");
    locked.hasButton = locked.hasText = locked.hasImage = true;
    locked.text.set("Locked");
    int taps = 0;
    locked.button.addTap([&] { ++taps; });
    locked.button.usable = false;
    h->frame();
    ASSERT_TRUE(tap(&locked));
    EXPECT_EQ(taps, 0);
    const Node* look = h->view().nodeOf(&locked);
    ASSERT_TRUE(look && look->text);
    EXPECT_EQ(look->text->pieces[0].color, IM_COL32(102, 102, 102, 255));
    locked.button.usable = true;
    h->frame();
    ASSERT_TRUE(tap(&locked));
    EXPECT_EQ(taps, 1);
    look = h->view().nodeOf(&locked);
    EXPECT_EQ(look->text->pieces[0].color, IM_COL32(0, 0, 0, 255));
}

TEST_F(ScreenViewTest, TheLogShowsGreyLinesAndAWhiteNewestLine) {
    open(1400, 900);
    g->displayMessage("first");
    g->displayMessage("<b>bold</b> news");
    h->frame();
    const Node* log = h->view().nodeOf(g->readoutElement1);
    ASSERT_TRUE(log && log->text);
    bool grey = false, white = false, bold = false;
    ImFont* mono = h->fonts().pick(Face::Mono, 15);
    ImFont* monoBold = h->fonts().pick(Face::MonoBold, 15);
    float lastY = -1;
    int lines = 0;
    for (const TextPiece& p : log->text->pieces) {
        grey |= p.color == IM_COL32(0xAA, 0xAA, 0xAA, 255) && p.text.find("first") != std::string::npos;
        white |= p.color == IM_COL32_WHITE && p.text.find("news") != std::string::npos;
        bold |= p.font == monoBold && p.text.find("bold") != std::string::npos;
        if (p.font != monoBold) {
            EXPECT_EQ(p.font, mono);
        }
        if (p.y != lastY) ++lines;
        lastY = p.y;
    }
    EXPECT_TRUE(grey);
    EXPECT_TRUE(white);
    EXPECT_TRUE(bold);
    EXPECT_EQ(lines, 5);
}

TEST_F(ScreenViewTest, PointerEnterAndExitReachTheObjectUnderThePointerAndItsParents) {
    open(1400, 900);
    Object* row = root().find("fundsElement");
    ASSERT_NE(row, nullptr);
    int enters = 0, exits = 0;
    row->onPointerEnter = [&](const platform::ui::PointerEvent&) { ++enters; };
    row->onPointerExit = [&](const platform::ui::PointerEvent&) { ++exits; };
    const Rect r = *h->view().visibleRect(row);
    h->view().pointerMoved(r.x + 2, r.y + r.h / 2);
    h->frame();
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(row->pointerInside);
    // Moving within it (onto its number) is no new enter.
    h->view().pointerMoved(r.x + 120, r.y + r.h / 2);
    h->frame();
    EXPECT_EQ(enters, 1);
    h->view().pointerMoved(r.x + 2, r.y - 40);
    h->frame();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(row->pointerInside);
    h->view().pointerMoved(r.x + 2, r.y + r.h / 2);
    h->frame();
    h->view().pointerLeft();
    h->frame();
    EXPECT_EQ(exits, 2);
}

TEST_F(ScreenViewTest, ADropDownOpensOnATapAndAnEntryIsChosenWithItsListeners) {
    open(1400, 900);
    revealBusiness();
    Object* risk = g->investRiskElement;
    ASSERT_TRUE(risk && risk->shown());
    int heard = -1;
    risk->dropdown.addListener([&](int v) { heard = v; });
    const int before = risk->dropdown.value();
    ASSERT_TRUE(tap(risk));
    // The list stands below the drop-down, one row per entry; the last entry is chosen.
    const Rect r = *h->view().visibleRect(risk);
    const float y = r.bottom() + 24 * 2.5f;
    h->view().pointerMoved(r.x + 10, y);
    h->view().pointerDown(r.x + 10, y);
    h->frame();
    h->view().pointerUp(r.x + 10, y);
    h->frame();
    EXPECT_EQ(risk->dropdown.value(), 2);
    EXPECT_EQ(heard, 2);
    EXPECT_NE(before, 2);

    // A press outside an open list only closes it.
    ASSERT_TRUE(tap(risk));
    heard = -1;
    h->view().pointerMoved(r.x + 600, r.y);
    h->view().pointerDown(r.x + 600, r.y);
    h->frame();
    h->view().pointerUp(r.x + 600, r.y);
    h->frame();
    EXPECT_EQ(heard, -1);
    EXPECT_EQ(risk->dropdown.value(), 2);
}

TEST_F(ScreenViewTest, ASliderFollowsThePointerAndTellsItsListeners) {
    open(1400, 900);
    Object& slider = addToColumn(1, "TestSlider");
    slider.hasSlider = true;
    float heard = -1;
    slider.slider.addListener([&](float v) { heard = v; });
    h->frame();
    const Rect r = *h->view().visibleRect(&slider);
    const float knob = 7;  // the knob's radius at 100 %
    const float at = r.x + knob + (r.w - 2 * knob) * 0.75f;
    h->view().pointerMoved(at, r.y + r.h / 2);
    h->view().pointerDown(at, r.y + r.h / 2);
    settle();
    EXPECT_NEAR(slider.slider.value(), 0.75f, 0.01f);
    EXPECT_NEAR(heard, 0.75f, 0.01f);
    // Dragged past its end, it stops at the end; the area does not scroll meanwhile.
    h->view().pointerMoved(r.right() + 200, r.y + 40);
    settle();
    h->view().pointerUp(r.right() + 200, r.y + 40);
    settle();
    EXPECT_EQ(slider.slider.value(), 1.0f);
    EXPECT_EQ(h->view().scrollOffset(), 0);
}

TEST_F(ScreenViewTest, ObjectsATapDestroysAreNeverTouchedAgain) {
    open(1400, 900);
    // A box with a button that removes the whole box when tapped, as a bought project does.
    Object& box = addToColumn(1, "Box");
    box.arrangement = platform::ui::Arrangement::Stacked;
    int exits = 0;
    box.onPointerExit = [&](const platform::ui::PointerEvent&) { ++exits; };
    Object& buy = screen().create("Buy", &box);
    buy.hasButton = buy.hasText = buy.hasImage = true;
    buy.text.set("Buy");
    buy.preferredHeight = 26;
    platform::ui::Screen* s = &screen();
    buy.button.addTap([s, &box] { s->destroy(&box); });
    h->frame();
    const Rect r = *h->view().visibleRect(&buy);
    h->view().pointerMoved(r.x + 5, r.y + 5);
    h->frame();
    h->view().pointerDown(r.x + 5, r.y + 5);
    h->frame();
    // The release taps; the moves right after it come before the next layout.
    h->view().pointerUp(r.x + 5, r.y + 5);
    h->view().pointerMoved(r.x + 500, r.y + 300);
    h->view().pointerMoved(r.x + 600, r.y + 300);
    h->frame();
    h->frame();
    EXPECT_EQ(exits, 0);  // the box was gone before the pointer left it
    EXPECT_EQ(root().find("Box"), nullptr);
    // Input still works.
    ASSERT_TRUE(tap(g->btnMakePaperclipElement));
    EXPECT_EQ(g->clips, 1);
}

TEST_F(ScreenViewTest, EscapeTapsTheMenuButtonOrTheMenusCloseButton) {
    open(1400, 900);
    Object* menuButton = root().child(screen_names::kMenuButton);
    Object* menu = root().child(screen_names::kMenu);
    ASSERT_TRUE(menuButton && menu && g->menuXButton);
    int opens = 0, closes = 0;
    menuButton->button.removeAllTaps();
    menuButton->button.addTap([&] {
        ++opens;
        menu->visible = true;
        menu->position = {0, 0};
    });
    g->menuXButton->button.removeAllTaps();
    g->menuXButton->button.addTap([&] {
        ++closes;
        menu->visible = false;
    });
    h->view().toggleMenu();
    h->frame();
    EXPECT_EQ(opens, 1);
    ASSERT_TRUE(menu->shown());
    // The open menu is drawn over the log band at the top right, and hides what is under it.
    const Rect m = rectOf(menu);
    EXPECT_EQ(m.y, 0);
    EXPECT_LE(m.right(), 1400);
    EXPECT_FALSE(h->view().visibleRect(menuButton).has_value());
    h->view().toggleMenu();
    h->frame();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(menu->shown());
    EXPECT_TRUE(h->view().visibleRect(menuButton).has_value());
}

TEST_F(ScreenViewTest, EscapeAnswersTheResetQuestionNoAndTheMenusViewsAreAskedForByName) {
    open(1400, 900);
    g->ShowMenu();
    for (int i = 0; i < 30; ++i) h->frame();
    g->PromptResetGame();
    h->frame();
    ASSERT_TRUE(g->modalParent->shown());
    h->view().toggleMenu();  // Esc
    h->frame();
    EXPECT_FALSE(g->modalParent->shown());
    EXPECT_TRUE(g->menuParent->shown());  // the question is gone, the menu stays
    EXPECT_TRUE(g->nonModalMenuParent->shown());

    // Each view entry closes the menu and asks the window for its view.
    for (const auto& [button, view] :
         {std::pair{"StatisticsButton", "statistics"}, std::pair{"HelpButton", "help"},
          std::pair{"AccessibilityButton", "accessibility"}}) {
        SCOPED_TRACE(button);
        g->ShowMenu();
        for (int i = 0; i < 30; ++i) h->frame();
        ASSERT_TRUE(tap(root().find(button)));
        EXPECT_EQ(h->engine().takeRequestedView(), view);
        EXPECT_EQ(h->engine().takeRequestedView(), "");  // taken once
        for (int i = 0; i < 30; ++i) h->frame();
        EXPECT_FALSE(g->menuParent->shown());
    }
}

TEST_F(ScreenViewTest, TheStartScreenIsDrawnInTheMiddleOfTheWindow) {
    h = std::make_unique<HeadlessView>(dir_, 1000, 700, 5, 1, 0);
    h->frame();
    Object* title = h->engine().find<platform::ui::Screen>()->root().child("Title");
    ASSERT_NE(title, nullptr);
    const Rect r = rectOf(title);
    EXPECT_NEAR(r.x + r.w / 2, 500, 2);
    EXPECT_GT(r.y, 200);
    EXPECT_LT(r.bottom(), 500);
    // After 2.5 s the game screen takes over.
    for (int i = 0; i < 170; ++i) h->frame();
    EXPECT_NE(GameController::game(), nullptr);
    EXPECT_NE(h->view().nodeOf(GameController::game()->btnMakePaperclipElement), nullptr);
}

}  // namespace
}  // namespace app
