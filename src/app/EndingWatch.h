#pragma once
// The end of a game, made hard to miss. When the drifters' message begins, the log says where to
// read it, and a window too narrow to show the project list posts a notice that points to it.
// After the last clip a card under the log band says what the player can do next, with the two
// ways on: the menu's reset, and the map.
#include <memory>

#include "platform/Notices.h"
#include "platform/ui/Object.h"

class GameController;

namespace app {

class ScreenView;

class EndingWatch {
  public:
    EndingWatch();
    // After each laid-out frame of the game screen: `projectsShown` says whether the project list
    // could be seen in it.
    void update(GameController& g, bool projectsShown, platform::Notices& notices);
    // The card, while the game is over; null otherwise.
    platform::ui::Object* card() { return over_ ? panel_.get() : nullptr; }
    // "EndingReset" and "EndingMap", the card's buttons, for scripts.
    platform::ui::Object* find(std::string_view name) const;

    static constexpr const char* kMessageProject = "projectButton140";

  private:
    std::unique_ptr<platform::ui::Object> panel_, text_, buttons_, reset_, map_;
    bool told_ = false;  // the message's beginning was pointed out
    bool over_ = false;
};

}  // namespace app
