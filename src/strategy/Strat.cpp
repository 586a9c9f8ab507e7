/*
 * Asks the strategy's rule for its move; without a rule or game it plays A.
 */
#include "strategy/Strat.h"

double Strat::pickMove() const {
    return rule_ && g_ ? rule_(*this, *g_) : 1;
}
