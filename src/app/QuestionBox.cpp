/*
 * Builds the question's panel once and fills in new words for each question. target_ doubles as
 * the open flag: ask sets it, and close or takeTarget clears it.
 */
#include "app/QuestionBox.h"

#include <utility>

#include "view/ScreenLook.h"

namespace app {
namespace {

using platform::ui::Object;

// The parent is given as a raw pointer and the caller keeps the returned object, so both must be
// held as members.
std::unique_ptr<Object> part(std::string name, Object* parent, bool button) {
    auto o = std::make_unique<Object>(std::move(name));
    o->setParent(parent);
    o->hasText = true;
    o->preferredHeight = look::kLineHeight;
    if (button) {
        o->hasButton = o->hasImage = true;
        o->preferredHeight = look::kButtonHeight;
    }
    return o;
}

}  // namespace

QuestionBox::QuestionBox() {
    panel_ = std::make_unique<Object>("Question");
    panel_->arrangement = platform::ui::Arrangement::Stacked;
    panel_->hasImage = true;
    panel_->image.color = look::kPanelBack;
    panel_->padding = 8;
    panel_->spacing = 8;
    text_ = part("QuestionText", panel_.get(), false);
    buttons_ = std::make_unique<Object>("QuestionButtons");
    buttons_->setParent(panel_.get());
    buttons_->arrangement = platform::ui::Arrangement::Row;
    buttons_->spacing = 8;
    cancel_ = part("QuestionCancel", buttons_.get(), true);
    cancel_->text.set("Cancel");
    cancel_->button.addTap([this] { close(); });
    // Unlike Cancel, this button gets no tap here: the box's user acts on it, through takeTarget.
    confirm_ = part("QuestionConfirm", buttons_.get(), true);
    confirm_->image.color = look::kDanger;
    confirm_->text.color = platform::ui::kWhite;
}

void QuestionBox::ask(const Question& question, Object* target, double now) {
    text_->text.set(question.text);
    confirm_->text.set(question.confirm);
    target_ = target;
    // armed counts from here: asked at 12.0, the buttons answer from 12.5 on.
    openedAt_ = now;
}

Object* QuestionBox::takeTarget() {
    return std::exchange(target_, nullptr);
}

Object* QuestionBox::find(std::string_view name) const {
    return panel_->find(name);
}

}  // namespace app
