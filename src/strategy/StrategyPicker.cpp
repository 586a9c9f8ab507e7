// The strategy drop-down: its entries follow the pool, and a choice names the strategy to bet on.
#include "core/GameController.h"
#include "strategy/Strats.h"
#include "strategy/TournamentSteps.h"
#include "support/Helpers.h"

void GameController::UpdateStrats() {
    if (s) s->UpdateStrats();
}

// Entry 0 is "Pick a Strat"; entry i names strategy i - 1 of the full set (the pool is a prefix).
void GameController::PickStrategyDropdown(int i) {
    const int last = s ? int(s->allStrats.size()) - 1 : -1;
    const int index = Helpers::KeepBetween(i - 1, -1, last);
    if (currentStrategy) currentStrategy->text.set(index < 0 ? std::string("Pick a Strat") : s->allStrats[size_t(index)]->name);
    pick = index;
    tournament::setUsable(btnRunTournamentElement, tourneyInProg == 1 && index >= 0);
    if (stratPickerElement) stratPickerElement->dropdown.setValue(index + 1, false);
}

// Once, when the screen objects are made.
void GameController::BindStrategyControls() {
    if (stratPickerElement) stratPickerElement->dropdown.addListener([this](int i) { PickStrategyDropdown(i); });
    // (the results table's pointer enter and leave are bound to revealGrid and revealResults here
    // once screen objects have pointer events)
}
