/*
 * Builds a game's strategies and lets them into the pool as their projects are bought.
 * UpdateStrats walks the set that InitializeStrats makes, then refills the picker from the active
 * ones. The pool and the named references are plain pointers into `owned`, so they last only until
 * the next rebuild.
 */
#include "strategy/Strats.h"

#include <algorithm>

#include "core/GameController.h"

void Strats::InitializeStrats() {
    GameController* g = GameController::game();
    // The players and standings of the last game point into the set that is replaced.
    if (g) {
        g->hStrat = nullptr;
        g->vStrat = nullptr;
        g->results.clear();
    }
    owned.clear();
    allStrats.clear();
    strats.clear();
    auto make = [&](const char* name, Strat::MoveRule rule) {
        // Each record has its own heap allocation, so the pointers handed out stay valid while
        // `owned` grows.
        owned.push_back(std::make_unique<Strat>(name, rule, g));
        allStrats.push_back(owned.back().get());
        return owned.back().get();
    };
    stratRandom = make("RANDOM", MoveRules::Random);
    stratA100 = make("A100", MoveRules::A100);
    stratB100 = make("B100", MoveRules::B100);
    stratGreedy = make("GREEDY", MoveRules::Greedy);
    stratGenerous = make("GENEROUS", MoveRules::Generous);
    stratMinimax = make("MINIMAX", MoveRules::Minimax);
    stratTitfortat = make("TIT FOR TAT", MoveRules::TitForTat);
    stratBeatlast = make("BEAT LAST", MoveRules::BeatLast);
    stratRandom->active = 1;
    strats.push_back(stratRandom);
}

bool Strats::inPool(const Strat* strat) const {
    return poolIndex(strat) >= 0;
}

int Strats::poolIndex(const Strat* strat) const {
    auto it = std::find(strats.begin(), strats.end(), strat);
    return it == strats.end() ? -1 : int(it - strats.begin());
}

void Strats::UpdateStrats() {
    for (Strat* st : allStrats) {
        if (stratProjectBought && stratProjectBought(*st)) {
            st->active = 1;
            // This runs again on later updates; without the check a strategy would hold two places
            // in the pool.
            if (!inPool(st)) strats.push_back(st);
        }
    }
    GameController* g = GameController::game();
    // The pool is already up to date here, so without a picker only the entries are skipped.
    if (!g || !g->stratPickerElement) return;
    auto& options = g->stratPickerElement->dropdown.options;
    options.clear();
    options.emplace_back("Pick a Strat");
    for (Strat* st : allStrats)
        if (st->active == 1) options.push_back(st->name);
}
