#pragma once
// The look of a button: pressed while a pointer holds it, outlined with black text while usable,
// without outline and with grey text while not. An unusable button does not react to the pointer.
#include <string>

#include "platform/ui/Object.h"

class buttonBehavior : public platform::ui::Component {
  public:
    platform::ui::Text* text = nullptr;   // the button's text
    platform::ui::Image* back = nullptr;  // its background
    std::string unpressed, pressed;       // the background's two pictures
    platform::ui::Button* myButton = nullptr;
    bool outlineIsOn = true;

    static constexpr platform::ui::Color kPressedText{0.3f, 0.3f, 0.3f, 1};
    static constexpr platform::ui::Color kUnusableText{0.4f, 0.4f, 0.4f, 1};

    void start() override;
    void update(float dt) override;
    void pointerDown(const platform::ui::PointerEvent& e) override;
    void pointerUp(const platform::ui::PointerEvent& e) override;

  private:
    // Takes the parts of its own object where none were given.
    void takeOwnParts();
};
