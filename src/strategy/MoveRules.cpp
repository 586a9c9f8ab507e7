// The eight move rules and the two questions they ask of the current payoffs.
#include "core/GameController.h"
#include "strategy/Strats.h"

namespace {
constexpr double kA = 1;
constexpr double kB = 2;
}  // namespace

// Ties go to the earlier cell in the order aa, ab, ba, bb.
int GameController::findBiggestPayoff() const {
    if (aa >= ab && aa >= ba && aa >= bb) return 1;
    if (ab >= aa && ab >= ba && ab >= bb) return 2;
    if (ba >= aa && ba >= ab && ba >= bb) return 3;
    return 4;
}

// The move that would have done best against the other player's last move; ties give B.
double GameController::whatBeatsLast(double myPos) const {
    const double theirs = myPos != 1 ? hMovePrev : vMovePrev;
    if (theirs == kA) return aa > ba ? kA : kB;
    return ab > bb ? kA : kB;
}

namespace MoveRules {

double Random(const Strat&, GameController& g) {
    return g.engine().random().value() < 0.5 ? kA : kB;
}

double A100(const Strat&, GameController&) {
    return kA;
}

double B100(const Strat&, GameController&) {
    return kB;
}

// The largest payoff is in the A row.
double Greedy(const Strat&, GameController& g) {
    const int f = g.findBiggestPayoff();
    return f == 1 || f == 2 ? kA : kB;
}

// The largest payoff is won when the other plays A.
double Generous(const Strat&, GameController& g) {
    const int f = g.findBiggestPayoff();
    return f == 1 || f == 3 ? kA : kB;
}

double Minimax(const Strat&, GameController& g) {
    const int f = g.findBiggestPayoff();
    return f == 1 || f == 3 ? kB : kA;
}

double TitForTat(const Strat& self, GameController& g) {
    return self.currentPos == 1 ? g.vMovePrev : g.hMovePrev;
}

double BeatLast(const Strat& self, GameController& g) {
    return g.whatBeatsLast(self.currentPos);
}

}  // namespace MoveRules
