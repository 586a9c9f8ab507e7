#pragma once
// The strategies of one game: the full set of eight, each also by its own reference, and the pool
// of those unlocked, which take part in tournaments in the order they joined.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "strategy/Strat.h"

class GameController;

class Strats : public platform::Behaviour {
  public:
    using platform::Behaviour::Behaviour;

    // The full set anew, "RANDOM" alone in the pool. Called when a game is started or loaded.
    void InitializeStrats();
    // Pool and picker entries follow the bought strategy projects.
    void UpdateStrats();
    bool inPool(const Strat* strat) const;
    // Index in the pool, or -1.
    int poolIndex(const Strat* strat) const;

    // Whether the project that unlocks a strategy has been bought: the first catalogue project
    // whose title holds the strategy's name. The project catalogue sets this when it is built;
    // until then no strategy has a project ("RANDOM" never has one).
    std::function<bool(const Strat&)> stratProjectBought;
    // Whether the project granting podium bonuses (128) has been bought; set with the catalogue.
    std::function<bool()> podiumBonusesBought;

    std::vector<std::unique_ptr<Strat>> owned;  // keeps the full set alive
    std::vector<Strat*> allStrats;
    std::vector<Strat*> strats;  // the pool
    Strat* stratRandom = nullptr;
    Strat* stratA100 = nullptr;
    Strat* stratB100 = nullptr;
    Strat* stratGreedy = nullptr;
    Strat* stratGenerous = nullptr;
    Strat* stratMinimax = nullptr;
    Strat* stratTitfortat = nullptr;
    Strat* stratBeatlast = nullptr;
};

// The eight move rules, in the full set's order.
namespace MoveRules {
double Random(const Strat& self, GameController& g);
double A100(const Strat& self, GameController& g);
double B100(const Strat& self, GameController& g);
double Greedy(const Strat& self, GameController& g);
double Generous(const Strat& self, GameController& g);
double Minimax(const Strat& self, GameController& g);
double TitForTat(const Strat& self, GameController& g);
double BeatLast(const Strat& self, GameController& g);
}  // namespace MoveRules
