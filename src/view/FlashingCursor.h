#pragma once
// The blinking cursor after the message log: a white bar that turns black (invisible on the
// black log) and back every quarter second. The black bar keeps the text from shifting.
#include <string>
#include <string_view>

#include "platform/ui/Object.h"

class FlashingCursor : public platform::ui::Component {
  public:
    static constexpr std::string_view lineString = "<color=#FFFFFF>|</color>";
    static constexpr std::string_view spaceString = "<color=#000000>|</color>";

    void SetText(std::string_view newText);
    void AddCursor();
    void RemoveCursor();
    void update(float dt) override;

    const std::string& savedText() const { return savedText_; }
    bool cursorOn = false;
    float timer = 0;

  private:
    void show(std::string_view cursor);
    std::string savedText_;
    std::string shown_;  // reused, so a blink makes no new string once it has room
};
