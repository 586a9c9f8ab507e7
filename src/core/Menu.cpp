// The menu: it slides in from above, holds the reset behind a confirmation, the sound switches
// and a link to the shop page.
#include <cstdlib>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/WebPage.h"

namespace {

constexpr float kSlideSeconds = 0.17f;

void show(platform::ui::Object* o, bool shown) {
    if (o) o->visible = shown;
}

// The shop's address is a setting of the player's machine; without one there is no shop.
const char* shopAddress() {
    const char* address = std::getenv("ORVANDEL_SHOP_URL");
    return address && *address ? address : nullptr;
}

}  // namespace

void GameController::ShowMenu() {
    UpdateSoundRadials();
    show(menuParent, true);
    show(modalParent, false);
    show(nonModalMenuParent, true);
    show(fakeMenuButton, true);
    slideMenu(menuUpPosition, menuDesiredPosition, false);
}

void GameController::CloseMenu() {
    show(fakeMenuButton, false);
    slideMenu(menuDesiredPosition, menuUpPosition, true);
}

void GameController::slideMenu(Vector2 from, Vector2 to, bool hideAtEnd) {
    if (!menuParent) return;
    platform::ui::Object* menu = menuParent;
    menu->position = {from.x, from.y};
    // A newer slide takes over from one still under way.
    const unsigned slide = ++menuSlide_;
    const unsigned* current = &menuSlide_;
    // One position per frame along a smooth step; the last frame lands exactly on the target.
    engine()
        .sequences()
        .start(this)
        .tween(kSlideSeconds, platform::Ease::SmoothStep,
               [menu, from, to, slide, current](float f) {
                   if (*current != slide) return;
                   menu->position = f >= 1.0f ? platform::ui::Vec2{to.x, to.y}
                                              : platform::ui::Vec2{from.x + (to.x - from.x) * f,
                                                                   from.y + (to.y - from.y) * f};
               })
        .call([menu, hideAtEnd, slide, current] {
            if (*current == slide && hideAtEnd) menu->visible = false;
        });
}

bool GameController::hasShop() const {
    return shopAddress() != nullptr;
}

void GameController::UpdateSoundRadials() {
    show(soundOnFilled, soundOn);
    show(soundOffFilled, !soundOn);
}

void GameController::ClickSoundOn() {
    setSound(true);
}

void GameController::ClickSoundOff() {
    setSound(false);
}

void GameController::setSound(bool on) {
    soundOn = on;
    if (platform::PrefStore* prefs = engine().prefs()) {
        prefs->setInt("soundOn", on ? 1 : 0);
        prefs->handOverCommit();
    }
    UpdateSoundRadials();
}

void GameController::ClickGiftShop() {
    const char* address = shopAddress();
    if (!address) {
        platform::logInfo("No shop address is set (ORVANDEL_SHOP_URL)");
        return;
    }
    platform::openWebPage(address);
}

void GameController::PromptResetGame() {
    show(nonModalMenuParent, false);
    show(modalParent, true);
    askInModal(
        "<b>Are you sure?</b> This will reset the game to the\nbeginning and you will lose current progress.",
        "Reset", [this] { ConfirmReset(); }, [this] { CancelReset(); });
}

void GameController::askInModal(const char* question, const char* confirmLabel, std::function<void()> confirm,
                                std::function<void()> cancel) {
    if (modalText) modalText->text.set(question);
    if (modalConfirmText) modalConfirmText->text.set(confirmLabel);
    if (modalConfirmButton) {
        modalConfirmButton->button.removeAllTaps();
        modalConfirmButton->button.addTap(std::move(confirm));
    }
    if (modalCancelButton) {
        modalCancelButton->button.removeAllTaps();
        modalCancelButton->button.addTap(std::move(cancel));
    }
}

void GameController::ConfirmReset() {
    if (saveManager) {
        saveManager->MakeRestorePoint(SaveManager::RestoreReason::Reset);
        saveManager->DeleteSave(0);
    }
    // The deletion reaches the disk now: quitting before the next save must not bring the old game back.
    if (platform::PrefStore* prefs = engine().prefs()) prefs->handOverSave();
    engine().loadScene(kGameScene);
}

void GameController::CancelReset() {
    show(nonModalMenuParent, true);
    show(modalParent, false);
}
