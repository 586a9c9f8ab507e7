// Small widgets: the log's cursor, the fading text, the font rule and the start screen.
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "view/FlashingCursor.h"
#include "view/ObjectController.h"
#include "view/PlayTextAndFade.h"
#include "view/WorldObject.h"

namespace {

using Widgets = GameFixture;

constexpr const char* kVisible = "<color=#FFFFFF>|</color>";
constexpr const char* kHidden = "<color=#000000>|</color>";

TEST_F(Widgets, CursorBlinksEveryQuarterSecondAfterTheLastText) {
    platform::ui::Object& log = *g->readoutElement1;
    FlashingCursor& cursor = *log.get<FlashingCursor>();
    g->initialized = false;  // only the screen runs: no steps write to the log meanwhile
    cursor.cursorOn = false;
    cursor.SetText("a");
    EXPECT_EQ(log.text.str(), std::string("a") + kVisible);
    engine->frame(0.2f);
    cursor.SetText("b");  // within the quarter second: shown with the bar, the wait starts again
    EXPECT_EQ(log.text.str(), std::string("b") + kVisible);
    engine->frame(0.2f);
    EXPECT_EQ(log.text.str(), std::string("b") + kVisible);  // 0.2 s after the later text
    engine->frame(0.06f);
    EXPECT_EQ(log.text.str(), std::string("b") + kHidden);
    EXPECT_TRUE(cursor.cursorOn);
    engine->frame(0.25f);  // exactly a quarter second is not past it
    EXPECT_EQ(log.text.str(), std::string("b") + kHidden);
    engine->frame(0.01f);
    EXPECT_EQ(log.text.str(), std::string("b") + kVisible);
    log.text.set("");  // an empty log does not blink
    engine->frame(1.0f);
    EXPECT_EQ(log.text.str(), "");
}

TEST_F(Widgets, FadingTextShowsThreeSecondsAndFadesOverTwoAndAHalf) {
    platform::ui::Object& display = *g->qCompDisplayElement;
    PlayTextAndFade& fade = *display.get<PlayTextAndFade>();
    g->initialized = false;
    fade.PlayText("Need Photonic Chips");
    EXPECT_EQ(display.text.str(), "Need Photonic Chips");
    EXPECT_EQ(display.text.color, fade.originalColor);
    engine->frame(0.0f);  // a new fade starts in the next frame
    for (int i = 0; i < 29; ++i) engine->frame(0.1f);
    EXPECT_EQ(display.text.color, fade.originalColor);
    engine->frame(0.1f);
    engine->frame(1.25f);
    EXPECT_NEAR(display.text.color.a, 0.5f, 0.05f);
    // The normal text stops the fade and waits its three seconds again, in black.
    fade.PlayNormalText("qOps: 18");
    EXPECT_EQ(display.text.color, platform::ui::kBlack);
    engine->frame(0.0f);
    engine->frame(2.9f);
    EXPECT_EQ(display.text.color, platform::ui::kBlack);
    engine->frame(0.1f);
    engine->frame(2.5f);
    EXPECT_EQ(display.text.color, fade.invisible);
}

TEST_F(Widgets, RemovedTextStopsItsFade) {
    platform::ui::Object* display = g->qCompDisplayElement;
    display->get<PlayTextAndFade>()->PlayText("x");
    const size_t running = engine->sequences().running();
    g->objectController->screen().destroy(display);
    g->qCompDisplayElement = nullptr;
    EXPECT_EQ(engine->sequences().running(), running - 1);
    engine->frame(6.0f);
}

TEST_F(Widgets, FontRuleSetsSizeFifteenUnlessTheTextKeepsItsOwn) {
    ObjectController& oc = *g->objectController;
    platform::ui::Object* number = oc.CreateTextObject(oc.numberTemplate, "label");
    platform::ui::Object* keeper = oc.CreateTextObject(oc.numberTemplate, "keeps");
    platform::ui::Object* kept = oc.CreateTextObject(oc.numberTemplate, "own");
    number->text.fontSize = 30;
    keeper->text.fontSize = 30;
    keeper->text.font = oc.noOverrideFont;
    kept->text.fontSize = 30;
    worldObjectOf(masterOf(kept))->noOverride = true;
    for (auto* e : {number, keeper, kept}) oc.AddObjectToColumn(e, 3);
    oc.DisplayAllColumns();
    engine->frame(0.0f);  // objects start when first shown
    EXPECT_EQ(number->text.fontSize, 15);
    EXPECT_EQ(worldObjectOf(masterOf(number))->myLabel->text.fontSize, 15);
    EXPECT_EQ(keeper->text.fontSize, 30);
    EXPECT_EQ(kept->text.fontSize, 30);
    // Headings are set in the font that keeps its size.
    oc.AddHeadingToColumn(3, "Big");
    oc.DisplayAllColumns();
    engine->frame(0.0f);
    EXPECT_GT(oc.GetColumn(3).back()->text.fontSize, 15);
}

TEST_F(Widgets, StartScreenHandsOverToTheGameAfterTwoAndAHalfSeconds) {
    engine->loadSceneNow(kStartScreenScene);
    EXPECT_EQ(GameController::game(), nullptr);
    engine->frame(1.25f);
    engine->frame(1.25f);  // 2.5 s is not past it
    EXPECT_EQ(engine->currentScene(), kStartScreenScene);
    engine->frame(0.01f);
    EXPECT_EQ(engine->currentScene(), kGameScene);
    engine->frame(0.0f);
    ASSERT_NE(GameController::game(), nullptr);
    EXPECT_EQ(GameController::game()->textMessage1, "Welcome to Orvandel");
}

}  // namespace
