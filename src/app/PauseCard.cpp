/*
 * Builds the pause card once, as a stacked panel holding a text and a "Go on" button, and passes a
 * tap on that button to the handler set through onGoOn.
 */
#include "app/PauseCard.h"

#include "view/ScreenLook.h"

namespace app {

using platform::ui::Object;

PauseCard::PauseCard() {
    panel_ = std::make_unique<Object>("Paused");
    panel_->arrangement = platform::ui::Arrangement::Stacked;
    panel_->hasImage = true;
    panel_->image.color = look::kNoticeBack;
    panel_->padding = 6;
    panel_->spacing = 4;
    text_ = std::make_unique<Object>("PausedText");
    text_->setParent(panel_.get());
    text_->hasText = true;
    text_->text.set(
        "<b>Paused</b>: the game stands still, its tournaments and battles too. P goes on; the game is "
        "saved meanwhile.");
    text_->preferredHeight = look::kLineHeight;
    button_ = std::make_unique<Object>("PausedGoOn");
    button_->setParent(panel_.get());
    button_->hasText = button_->hasButton = button_->hasImage = true;
    button_->text.set("Go on");
    button_->preferredHeight = look::kButtonHeight;
    button_->button.addTap([this] {
        // goOn_ is read at the tap, so the handler may be set later. Until then a tap does
        // nothing. The lambda holds this, so the card must not be moved.
        if (goOn_) goOn_();
    });
}

}  // namespace app
