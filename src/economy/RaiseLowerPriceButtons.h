#pragma once
#include "platform/ui/Object.h"

// The two price buttons of the price row. Every frame the lower button is usable only above one cent.
class RaiseLowerPriceButtons : public platform::ui::Component {
  public:
    RaiseLowerPriceButtons(platform::ui::Object* lowerButton, platform::ui::Object* raiseButton)
        : lowerButton_(lowerButton), raiseButton_(raiseButton) {}
    void update(float dt) override;
    void raisePrice();
    void lowerPrice();
    platform::ui::Object* lowerButton() const { return lowerButton_; }
    platform::ui::Object* raiseButton() const { return raiseButton_; }

  private:
    platform::ui::Object* lowerButton_;
    platform::ui::Object* raiseButton_;
};
