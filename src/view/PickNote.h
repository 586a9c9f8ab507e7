#pragma once
// The strategy panel's note on the pick: a picked strategy that has not joined the tournament
// pool is still named in the picker, and the note says why a tournament so run earns no yomi.
// It only shows what the game state says; the tournament's rules are untouched.
#include "platform/ui/Object.h"

class GameController;

class PickNote : public platform::ui::Component {
  public:
    PickNote(GameController& game, platform::ui::Object& note) : game_(game), note_(note) {}
    void update(float dt) override;

    // The note for a pick, or empty when the pick plays in the tournament (or nothing is picked).
    static std::string textFor(const GameController& game);

  private:
    GameController& game_;
    platform::ui::Object& note_;
};
