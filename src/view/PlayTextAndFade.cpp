/*
 * Runs each fade as an engine sequence owned by a private FadeOwner, so stopping or destroying
 * that owner ends the fades. GameController::playText is the way in: it uses the component when
 * the object has one and otherwise just sets the text, which then stays.
 */
#include "view/PlayTextAndFade.h"

#include "core/GameController.h"

namespace {
class FadeOwner : public platform::Behaviour {
  public:
    using platform::Behaviour::Behaviour;
};

platform::ui::Color mix(platform::ui::Color a, platform::ui::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

PlayTextAndFade::PlayTextAndFade(platform::Engine& engine) : fades_(std::make_unique<FadeOwner>(engine)) {}

PlayTextAndFade::~PlayTextAndFade() = default;

void PlayTextAndFade::fadeFrom(platform::ui::Color from) {
    platform::ui::Object* text = &object();
    // Copied, so a later change of invisible does not touch a fade already waiting or running.
    const platform::ui::Color to = invisible;
    fades_->engine()
        .sequences()
        .start(fades_.get())
        .wait(kShowSeconds)
        .tween(kFadeSeconds, platform::Ease::Linear,
               [text, from, to](float t) { text->text.color = mix(from, to, t); });
}

void PlayTextAndFade::PlayText(std::string_view newText) {
    object().text.set(newText);
    object().text.color = originalColor;
    fadeFrom(originalColor);
}

void PlayTextAndFade::PlayNormalText(std::string_view newText) {
    // Stopped first, as an older tween would go on writing its own colour over the black.
    fades_->engine().sequences().stopAll(fades_.get());
    object().text.set(newText);
    object().text.color = platform::ui::kBlack;
    fadeFrom(platform::ui::kBlack);
}

void GameController::playText(platform::ui::Object* e, const std::string& text, bool normal) {
    if (!e) return;
    if (PlayTextAndFade* fade = e->get<PlayTextAndFade>()) {
        if (normal)
            fade->PlayNormalText(text);
        else
            fade->PlayText(text);
        return;
    }
    e->text.set(text);
}
