#pragma once
// A text that shows for three seconds and then fades out over two and a half.
#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "platform/ui/Object.h"

class PlayTextAndFade : public platform::ui::Component {
  public:
    explicit PlayTextAndFade(platform::Engine& engine);
    ~PlayTextAndFade() override;

    // Shows the text in the original colour and fades it; an earlier fade keeps running.
    void PlayText(std::string_view newText);
    // Stops any fade, shows the text in black and fades it.
    void PlayNormalText(std::string_view newText);

    platform::ui::Color originalColor{0.55f, 0.1f, 0.1f, 1};
    platform::ui::Color invisible{0, 0, 0, 0};

    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kFadeSeconds = 2.5f;

  private:
    void fadeFrom(platform::ui::Color from);
    // Owns the fades: they end when this component (and so its text) is destroyed.
    std::unique_ptr<platform::Behaviour> fades_;
};
