#pragma once
#include <string>

class GameController;

// One strategy of the repeated two-choice game. A move is 1 (choice A) or 2 (choice B).
class Strat {
  public:
    // A move rule reads the game's payoffs and previous moves; `self` tells its seat.
    using MoveRule = double (*)(const Strat& self, GameController& g);

    Strat(std::string stratName, MoveRule rule, GameController* g)
        : name(std::move(stratName)), rule_(rule), g_(g) {}

    std::string name;
    double active = 0;        // 1 once in the pool
    double currentScore = 0;  // points won in the running tournament
    double currentPos = 1;    // seat in the current match: 1 horizontal, 2 vertical

    double pickMove() const;

  private:
    MoveRule rule_;
    GameController* g_;
};
