/*
 * Lays out the start screen and leaves it for the game scene on whichever comes first, the time
 * summed in update or a tap; both go through Next, whose flag lets a single load request out.
 */
#include "view/ClickNextScene.h"

#include "core/Scenes.h"
#include "platform/ui/Screen.h"
#include "view/ScreenLook.h"
#include "view/ScreenTemplates.h"
#include "view/Touchable.h"

void ClickNextScene::update(float dt) {
    timer += dt;
    // The timer is never reset, so this stays true on later frames; at exactly 2.5 the wait still
    // goes on.
    if (timer > kSeconds && !leaving_) Next();
}

void ClickNextScene::Next() {
    if (leaving_) return;
    // Set before the load, so a call made while loadScene runs already returns above.
    leaving_ = true;
    engine().loadScene(kGameScene);
}

void buildStartScreen(platform::Engine& engine) {
    auto& screen = engine.add<platform::ui::Screen>();
    platform::ui::Object& back =
        templates::imagePart(screen, screen.root(), "Backdrop", platform::ui::kBlack);
    back.preferredWidth = 1280;
    back.preferredHeight = 720;
    platform::ui::Object& title = templates::textPart(screen, screen.root(), "Title", "Orvandel");
    title.text.font = std::string(look::kHeadingFont);
    title.text.fontSize = 48;
    title.text.color = platform::ui::kWhite;
    platform::ui::Object& line =
        templates::textPart(screen, screen.root(), "Subtitle", "<color=#AAAAAA>paperclips</color>");
    line.text.color = platform::ui::kWhite;
    // What a tap does here, for a player who would otherwise wait.
    platform::ui::Object& hint = templates::textPart(
        screen, screen.root(), "StartHint", "<color=#AAAAAA>Click or press any key to begin</color>");
    hint.text.color = platform::ui::kWhite;
    hint.text.fontSize = 13;
    // The tap handler holds a reference to this behaviour, which must therefore outlive the
    // button.
    ClickNextScene& next = engine.add<ClickNextScene>();
    // A tap anywhere goes on at once, without waiting for the two and a half seconds.
    makeTouchable(screen, screen.root(), "SkipStartScreen").button.addTap([&next] { next.Next(); });
}
