// The screen view without a window: layout of the game screen, and pointer input turned into
// taps, drags, pointer events, drop-down choices and slider values on the screen model.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ShownScreens.h"
#include "app/HeadlessView.h"
#include "app/ScreenView.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"
#include "prestige/PrestigeMap.h"
#include "projects/Project.h"
#include "view/GameScreen.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"
#include "view/WorldObject.h"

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

TEST_F(ScreenViewTest, TheColumnsUseTheWidthTheyHaveInTheGamesOrder) {
    struct Case {
        float width, scale;
        int columns;
    };
    // Four columns need 4 × 290 units, three gaps of 16 and two margins of 12.
    const Case cases[] = {{1400, 1, 4}, {1232, 1, 4}, {1231, 1, 3}, {1280, 1.1f, 3}, {1000, 1, 3},
                          {900, 1, 2},  {1280, 2, 2}, {620, 1, 2},  {619, 1, 1},     {480, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.scale);
        h.reset();
        open(c.width, 900, c.scale);
        revealBusiness();
        EXPECT_EQ(h->view().columns(), c.columns);
        const Rect a = rectOf(&column(0)), b = rectOf(&column(1)), cc = rectOf(&column(2));
        const Rect counter = rectOf(g->clipsElement), make = rectOf(g->btnMakePaperclipElement);
        // Above the columns: the clip counter, then its button; the log above both.
        EXPECT_LT(rectOf(g->readoutElement1).bottom(), counter.y);
        EXPECT_LT(counter.bottom(), make.bottom());
        EXPECT_LE(make.bottom(), a.y);
        // Read left to right and top to bottom, the game's columns come in their order.
        auto before = [](const Rect& p, const Rect& q) {
            return p.right() <= q.x || (p.x == q.x && p.bottom() <= q.y);
        };
        EXPECT_TRUE(before(a, b));
        EXPECT_TRUE(before(b, cc));
        // Nothing stands beyond the window's edges.
        for (const Rect& r : {a, b, cc}) {
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.right(), c.width);
        }
        // The three business columns stand side by side wherever three fit; stacked, one above
        // another.
        if (c.columns >= 3) {
            EXPECT_LT(a.right(), b.x);
            EXPECT_LT(b.right(), cc.x);
        } else if (c.columns == 1) {
            EXPECT_EQ(a.x, cc.x);
        }
    }
}

TEST_F(ScreenViewTest, StackedColumnsEndWhereTheirContentEnds) {
    open(480, 700);
    revealBusiness();
    ASSERT_EQ(h->view().columns(), 1);
    ASSERT_GT(h->view().scrollRange(), 0);
    // Scrolled to the end, the last column's bottom is a margin above the window's bottom edge.
    h->view().scrollToEnd(true);
    h->drawOnly();
    float bottom = 0;
    for (const Node& n : h->view().nodes())
        if (n.object->isDescendantOf(root().child(screen_names::kScrollArea)))
            bottom = std::max(bottom, n.rect.bottom());
    EXPECT_NEAR(bottom, 700 - 12, 13);

    // At twice the scale everything is twice as tall.
    const float content = h->view().contentHeight();
    h.reset();
    open(960, 700, 2);
    revealBusiness();
    ASSERT_EQ(h->view().columns(), 1);
    EXPECT_NEAR(h->view().contentHeight(), 2 * content, 0.1f * content);
    EXPECT_GT(rectOf(g->btnMakePaperclipElement).h, 2 * 20);
}

TEST_F(ScreenViewTest, TheHoldingsTableKeepsEveryCellInItsOwnColumnAtAnyWidthAndScale) {
    struct Case {
        float width, scale;
    };
    const Case cases[] = {{1400, 1}, {1231, 1}, {1280, 1.5f}, {900, 1}, {620, 1}, {480, 1}, {480, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.scale);
        h.reset();
        open(c.width, 900, c.scale);
        revealBusiness();
        // The longest numbers a holding shows: a million shares (the most one holding buys) at a
        // price risen far, and the loss on them; and a holding beside it with the shortest ones.
        g->stocks = {{"1", "ZZZ", 999999999, 1000000, 999999999000000, -999999999000000, 9},
                     {"2", "AB", 1, 1, 1, 0, 1}};
        g->portfolioSize = 2;
        g->ReDrawStocks();
        h->frame();
        ASSERT_EQ(g->stockProfitElements[0]->text.str(), "-999,999,999,000,000");
        const Object* header = g->stockSymbolElements[0]->parent()->parent()->child("StockHeader");
        ASSERT_NE(header, nullptr);
        std::vector<std::vector<const Node*>> rows(1);
        for (const Object* cell : header->children()) rows[0].push_back(h->view().nodeOf(cell));
        for (int r = 0; r < 5; ++r) {
            rows.emplace_back();
            for (const auto* list : {&g->stockSymbolElements, &g->stockAmountElements, &g->stockPriceElements,
                                     &g->stockTotalElements, &g->stockProfitElements})
                rows.back().push_back(h->view().nodeOf((*list)[size_t(r)]));
        }
        const Rect panel = rectOf(g->investmentEngineElement);
        std::vector<Rect> texts;
        for (const auto& row : rows)
            for (const Node* n : row) {
                ASSERT_NE(n, nullptr);
                if (!n->text) continue;
                const Rect t{n->content.x, n->content.y, n->text->width, n->text->height};
                EXPECT_GE(t.x, panel.x);
                EXPECT_LE(t.right(), panel.right() + 0.5f);
                for (const Rect& other : texts)
                    EXPECT_FALSE(t.overlaps(other)) << n->object->name() << " runs into another cell";
                texts.push_back(t);
            }
        // The titles stand on one line above their columns; the numbers end where their title ends.
        const Node* title = rows[0][0];
        for (const Node* n : rows[0]) {
            EXPECT_EQ(n->content.y, title->content.y);
            EXPECT_EQ(n->text->height, n->text->lineHeight) << n->object->name() << " wraps";
            EXPECT_LE(n->rect.bottom(), rows[1][0]->rect.y);
        }
        for (size_t k = 1; k < 5; ++k) {
            const Node* top = rows[0][k];
            for (size_t r : {1, 2}) {
                const Node* cell = rows[r][k];
                EXPECT_NEAR(cell->content.x + cell->text->width, top->content.x + top->text->width, 0.5f)
                    << cell->object->name();
            }
        }
    }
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
    EXPECT_EQ(h->view().hot(), nullptr);  // the pointer on it: no lit look, no hand
    locked.button.usable = true;
    h->frame();
    EXPECT_EQ(h->view().hot(), &locked);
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

TEST_F(ScreenViewTest, TheWindowKeepsTheLogsHistoryAndShowsItOnDemand) {
    open(1400, 900);
    for (int i = 1; i <= 450; ++i) g->displayMessage("message " + std::to_string(i));
    h->frame();
    LogHistory& history = h->view().history();
    // The game's log still shows five lines; the window keeps the last 400 messages.
    EXPECT_EQ(g->textMessage5, "message 446");
    ASSERT_EQ(history.messages().size(), LogHistory::kKept);
    EXPECT_EQ(history.messages().front(), "message 51");
    EXPECT_EQ(history.messages().back(), "message 450");
    EXPECT_FALSE(h->view().visibleRect(&history.lines()).has_value());

    ASSERT_TRUE(tap(&history.button()));
    ASSERT_TRUE(history.isOpen());
    // The newest line is in view at the bottom, the oldest far above, out of sight.
    const Node* lines = h->view().nodeOf(&history.lines());
    ASSERT_TRUE(lines && lines->text);
    EXPECT_NEAR(lines->rect.bottom(), lines->clip.bottom(), 1);
    EXPECT_LT(lines->rect.y, lines->clip.y - 1000);
    EXPECT_NE(history.lines().text.str().find("message 51\n"), std::string::npos);
    // The wheel scrolls the history, not the columns behind it.
    h->view().wheel(5);
    h->drawOnly();
    EXPECT_EQ(h->view().scrollOffset(), 0);
    EXPECT_GT(h->view().nodeOf(&history.lines())->rect.bottom(), lines->clip.bottom() + 100);
    // A new message while it is open is added at once; Esc closes it.
    g->displayMessage("the newest");
    h->frame();
    EXPECT_NE(history.lines().text.str().find("the newest"), std::string::npos);
    h->view().toggleMenu();
    h->frame();
    EXPECT_FALSE(history.isOpen());
    EXPECT_FALSE(root().child(screen_names::kMenu)->shown());  // Esc closed the history only

    // The store keeps the last 400: after a restart they come first, this run's after them.
    g->saveManager->SaveGame(0);
    h->prefs().save();
    h.reset();
    open(1400, 900);
    const auto& again = h->view().history().messages();
    ASSERT_EQ(again.size(), LogHistory::kKept);
    EXPECT_EQ(again[again.size() - 2], "the newest");
    EXPECT_EQ(again.front(), "message 53");
    EXPECT_NE(again.back(), "the newest");  // the loaded game's welcome
}

TEST_F(ScreenViewTest, TheLogBandTakesAtMostAThirdOfALowWindowAndKeepsTheNewestLineInView) {
    for (const float height : {900.0f, 360.0f}) {
        SCOPED_TRACE(height);
        h.reset();
        open(480, height, 1.5f);
        g->displayMessage("the newest line of the log");
        h->frame();
        const Node* log = h->view().nodeOf(g->readoutElement1);
        ASSERT_TRUE(log && log->text);
        const TextPiece& newest = log->text->pieces.back();
        const float newestBottom = log->content.y + newest.y + log->text->lineHeight;
        EXPECT_LE(newestBottom, log->clip.bottom() + 0.5f);
        EXPECT_GE(log->content.y + newest.y, log->clip.y - 0.5f);
        // The band ends where the scrolling area begins: the clip counter is in view below it.
        const auto counter = h->view().visibleRect(g->clipsElement);
        ASSERT_TRUE(counter.has_value());
        EXPECT_LE(log->clip.bottom(), counter->y);
        if (height < 400) {
            EXPECT_LE(log->clip.bottom(), 0.35f * height);
        }
    }
}

TEST_F(ScreenViewTest, ANoticeStaysUnderTheBandUntilItsDismissButtonIsTapped) {
    open(1400, 900);
    platform::Notices& notices = h->engine().notices();
    notices.post("A saved game was set aside", "It could not be read. A new game began.");
    notices.post("The game cannot be saved", "Free some disk space.");
    h->frame();
    ScreenView& view = h->view();
    Object* first = view.ownObject("NoticeDismiss0");
    Object* second = view.ownObject("NoticeDismiss1");
    ASSERT_TRUE(first && second);
    const Rect card = rectOf(first->parent());
    EXPECT_GE(card.y, rectOf(g->readoutElement1).bottom());
    // The game's screen begins below the notices, not under them.
    EXPECT_GE(rectOf(g->clipsElement).y, rectOf(second->parent()).bottom());
    for (int i = 0; i < 300; ++i) h->frame();  // five seconds: still there
    ASSERT_TRUE(view.visibleRect(first).has_value());

    ASSERT_TRUE(tap(first));
    ASSERT_EQ(notices.shown().size(), 1u);
    EXPECT_EQ(notices.shown()[0].title, "The game cannot be saved");
    // The one left is now the oldest; a new game (a reset) keeps it on screen.
    h->engine().loadScene(kGameScene);
    for (int i = 0; i < 3; ++i) h->frame();
    g = GameController::game();
    Object* left = view.ownObject("NoticeDismiss0");
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(view.visibleRect(left).has_value());
    EXPECT_EQ(view.ownObject("NoticeDismiss1"), nullptr);
    // It moved up under the pointer that stayed where the first was: a press waits half a second.
    for (int i = 0; i < 31; ++i) h->frame();
    ASSERT_TRUE(tap(left));
    EXPECT_TRUE(notices.shown().empty());
    EXPECT_EQ(view.ownObject("NoticeDismiss0"), nullptr);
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

TEST_F(ScreenViewTest, TheArrowKeysMoveTheSliderLastPressed) {
    open(1400, 900);
    Object& slider = addToColumn(1, "TestSlider");
    slider.hasSlider = true;
    Object& button = addToColumn(1, "TestButton");
    button.hasButton = true;
    button.hasText = true;
    button.text.set("Elsewhere");
    float heard = -1;
    slider.slider.addListener([&](float v) { heard = v; });
    h->frame();
    // Without a press on it the slider has no focus.
    h->view().nudgeSlider(1);
    settle();
    EXPECT_EQ(slider.slider.value(), 0);
    const Rect r = *h->view().visibleRect(&slider);
    h->view().pointerMoved(r.x + 1, r.y + r.h / 2);
    h->view().pointerDown(r.x + 1, r.y + r.h / 2);
    settle();
    h->view().pointerUp(r.x + 1, r.y + r.h / 2);
    settle();
    EXPECT_EQ(h->view().focusedSlider(), &slider);
    h->view().nudgeSlider(1);
    settle();
    EXPECT_FLOAT_EQ(slider.slider.value(), 0.05f);
    EXPECT_FLOAT_EQ(heard, 0.05f);
    for (int i = 0; i < 30; ++i) {
        h->view().nudgeSlider(1);
        settle();
    }
    EXPECT_EQ(slider.slider.value(), 1.0f);  // no further than its end
    h->view().nudgeSlider(-2);
    settle();
    EXPECT_FLOAT_EQ(slider.slider.value(), 0.9f);
    // A slider that cannot be used, or a press elsewhere, leaves it where it is.
    slider.slider.usable = false;
    h->view().nudgeSlider(-1);
    settle();
    EXPECT_FLOAT_EQ(slider.slider.value(), 0.9f);
    slider.slider.usable = true;
    ASSERT_TRUE(tap(&button));
    EXPECT_EQ(h->view().focusedSlider(), nullptr);
    h->view().nudgeSlider(-1);
    settle();
    EXPECT_FLOAT_EQ(slider.slider.value(), 0.9f);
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
          std::pair{"AccessibilityButton", "accessibility"}, std::pair{"ExportButton", "export"},
          std::pair{"ImportButton", "import"}, std::pair{"RestorePointsButton", "restorepoints"}}) {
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

TEST_F(ScreenViewTest, TheMenuHidesAShopThatIsNotSetAndAsksWithCancelBeforeARedReset) {
    for (const bool shop : {false, true}) {
        SCOPED_TRACE(shop ? "with a shop" : "without a shop");
        if (shop)
            setenv("ORVANDEL_SHOP_URL", "https://example.org/shop", 1);
        else
            unsetenv("ORVANDEL_SHOP_URL");
        h.reset();
        open(1400, 900);
        ASSERT_TRUE(tap(root().child(screen_names::kMenuButton)));
        for (int i = 0; i < 20; ++i) h->frame();  // the menu slides in
        Object* menu = root().child(screen_names::kMenu);
        ASSERT_TRUE(menu->shown());
        EXPECT_EQ(h->view().visibleRect(root().find("GiftShopButton")).has_value(), shop);
        // The game behind the menu cannot be reached: its button is covered.
        EXPECT_FALSE(h->view().visibleRect(g->btnMakePaperclipElement).has_value());

        ASSERT_TRUE(tap(root().find("ResetButton")));
        const auto cancel = h->view().visibleRect(g->modalCancelButton);
        const auto reset = h->view().visibleRect(g->modalConfirmButton);
        ASSERT_TRUE(cancel && reset);
        EXPECT_LT(cancel->right(), reset->x);  // the safe choice comes first
        EXPECT_EQ(g->modalConfirmButton->text.str(), "Reset");
        EXPECT_NE(g->modalConfirmButton->image.color, g->modalCancelButton->image.color);
        ASSERT_TRUE(tap(g->modalCancelButton));
        EXPECT_TRUE(root().find("nonModalMenuParent")->shown());
    }
    unsetenv("ORVANDEL_SHOP_URL");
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

    // A click anywhere goes on at once.
    h.reset();
    h = std::make_unique<HeadlessView>(dir_, 1000, 700, 5, 1, 0);
    h->frame();
    ASSERT_EQ(GameController::game(), nullptr);
    h->view().pointerMoved(30, 650);
    h->view().pointerDown(30, 650);
    h->view().pointerUp(30, 650);
    for (int i = 0; i < 5; ++i) h->frame();  // far fewer than the 150 frames of 2.5 s
    EXPECT_NE(GameController::game(), nullptr);
}

TEST_F(ScreenViewTest, ALabelMeetsItsNumberWithOneSpaceAndARowWithoutItsValueWaits) {
    open(1400, 900);
    revealBusiness();
    // "Processors: " and "7": the label's own space is the only gap.
    const Node* label = h->view().nodeOf(masterOf(g->processorsElement)->child("Label"));
    const Node* number = h->view().nodeOf(g->processorsElement);
    ASSERT_TRUE(label && label->text && number && number->text);
    EXPECT_NEAR(number->content.x, label->content.x + label->text->naturalWidth, 0.5f);
    // The creativity row shows nothing until creativity runs, and takes no room meanwhile.
    const Object* creativity = masterOf(g->creativityElement);
    ASSERT_TRUE(creativity->shown());
    ASSERT_TRUE(g->creativityElement->text.empty());
    EXPECT_EQ(h->view().nodeOf(creativity), nullptr);
    g->creativityOn = true;
    h->frame();
    EXPECT_NE(h->view().nodeOf(creativity), nullptr);
    EXPECT_EQ(g->creativityElement->text.str(), "0");
}

TEST_F(ScreenViewTest, AProjectBoxFlashingInAfterALoadTakesAClickAtAnyMoment) {
    // A game saved with a payable project on offer, loaded again: its box flashes in, and a click
    // in any frame of the flash buys it.
    open(1400, 900);
    screens::business(*g);
    for (int i = 0; i < 60; ++i) h->frame();
    g->saveManager->SaveGame(0);
    h->prefs().save();
    for (int wait : {1, 4, 8, 12, 16, 20}) {
        SCOPED_TRACE(testing::Message() << wait << " frames after the load");
        h.reset();
        open(1400, 900);
        Project* limerick = nullptr;
        for (Project* p : g->activeProjects)
            if (p->title.starts_with("Limerick")) limerick = p;
        ASSERT_NE(limerick, nullptr);
        for (int i = 1; i < wait; ++i) h->frame();
        ASSERT_TRUE(h->click(limerick->element));
        settle();
        EXPECT_EQ(limerick->flag, 1);
    }
}

TEST_F(ScreenViewTest, TheMapsLabelsStayAtItsEdgesAsItIsDragged) {
    open(480, 800);
    g->ShowPrestigeMap();
    h->frame();
    PrestigeGrid* grid = root().child(screen_names::kPrestigeMap)->get<PrestigeGrid>();
    ASSERT_NE(grid, nullptr);
    grid->moveBy(-600, 500);  // the first row and column far out of the view
    for (int i = 0; i < 3; ++i) h->frame();
    const Node* world = nullptr;
    const Node* sim = nullptr;
    const Node* square = h->view().nodeOf(root().find("mapSquare0_0"));
    for (const Node& n : h->view().nodes())
        if (n.object->tag == "mapLabel") {
            if (n.object->name() == "WORLD 4" && n.object->position.y > 0) world = &n;
            if (n.object->name() == "SIM LEVEL 6" && n.object->position.x < 0) sim = &n;
        }
    ASSERT_TRUE(world && sim && square);
    EXPECT_LT(square->rect.bottom(), world->clip.y) << "the first row should be out of view";
    // Held at the top and the left of the view, where the player can read them.
    EXPECT_NEAR(world->rect.y, world->clip.y, 1);
    EXPECT_NEAR(sim->rect.x + sim->rect.w / 2 - sim->rect.h / 2, sim->clip.x, 1);
}

}  // namespace
}  // namespace app
