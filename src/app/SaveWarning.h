#pragma once
// A save that fails is told to the player once, as a line of the message log, and a small mark
// stays on screen until a save succeeds again.
class GameController;

namespace app {

class SaveWarning {
  public:
    // Called once per frame with whether the last save failed; answers whether the mark shows.
    bool update(bool lastSaveFailed, GameController* game);

    static constexpr const char* kMessage = "<color=#FF7070>The game could not be saved to disk.</color>";

  private:
    bool told_ = false;
};

}  // namespace app
