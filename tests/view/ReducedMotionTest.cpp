// Reduced motion: the menu stands where it ends without sliding, a fading text is shown and then
// gone without a fade, and what blinks holds still; the game's timing stays as it was.
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "platform/Sequence.h"
#include "platform/ui/Screen.h"
#include "view/Blink.h"
#include "view/FlashingCursor.h"
#include "view/PlayTextAndFade.h"

namespace {

class ReducedMotion : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::setReducedMotion(true);
        g->initialized = false;  // only the screen runs
    }
    void TearDown() override {
        platform::setReducedMotion(false);
        GameFixture::TearDown();
    }
};

TEST_F(ReducedMotion, TheMenuStandsOpenAtOnceAndClosesAtOnce) {
    g->ShowMenu();
    engine->frame(0.0f);
    engine->frame(0.01f);  // one frame, a small part of the slide
    EXPECT_EQ(g->menuParent->position.x, g->menuDesiredPosition.x);
    EXPECT_EQ(g->menuParent->position.y, g->menuDesiredPosition.y);
    g->CloseMenu();
    engine->frame(0.0f);
    engine->frame(0.01f);
    EXPECT_FALSE(g->menuParent->visible);
}

TEST_F(ReducedMotion, AFadingTextShowsItsTimeAndThenIsGoneWithoutAFade) {
    platform::ui::Object& display = *g->qCompDisplayElement;
    PlayTextAndFade& fade = *display.get<PlayTextAndFade>();
    fade.PlayText("Need Photonic Chips");
    engine->frame(0.0f);
    for (int i = 0; i < 29; ++i) engine->frame(0.1f);
    EXPECT_EQ(display.text.color, fade.originalColor);
    engine->frame(0.1f);
    engine->frame(0.01f);
    EXPECT_EQ(display.text.color, fade.invisible);
}

TEST_F(ReducedMotion, TheCursorAndABlinkingBoxHoldStill) {
    platform::ui::Object& log = *g->readoutElement1;
    log.get<FlashingCursor>()->SetText("a");
    for (int i = 0; i < 12; ++i) {
        engine->frame(0.13f);
        EXPECT_EQ(log.text.str(), "a<color=#FFFFFF>|</color>");
    }
    platform::ui::Object& box = engine->find<platform::ui::Screen>()->create("box");
    Blink& blink = box.add<Blink>();
    blink.thingToFlash = &box;
    blink.NormalBlink();
    for (int i = 0; i < 40; ++i) {
        blink.update(0.05f);
        EXPECT_TRUE(box.visible);
    }
    EXPECT_FALSE(blink.blinking);  // it ends when it would have ended
}

}  // namespace
