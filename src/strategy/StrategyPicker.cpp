// The strategy drop-down: its entries follow the pool, and a choice names the strategy to bet on.
#include <cmath>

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
    if (currentStrategy)
        currentStrategy->text.set(index < 0 ? std::string("Pick a Strat")
                                            : s->allStrats[size_t(index)]->name);
    pick = index;
    tournament::setUsable(btnRunTournamentElement, tourneyInProg == 1 && index >= 0);
    if (stratPickerElement) stratPickerElement->dropdown.setValue(index + 1, false);
}

// A pick of 10 (nothing ever picked) becomes 7, BEAT LAST. A loaded pick that is no whole number in
// reach counts as nothing picked.
void GameController::reapplyPick() {
    const bool usable = std::isfinite(pick) && std::fabs(pick) < 1e6;
    PickStrategyDropdown(usable ? int(pick) + 1 : 0);
}

// Once, when the screen objects are made: the picker, the two tournament buttons, and the results
// table, which gives way to the grid while the pointer is on it.
void GameController::BindStrategyControls() {
    if (stratPickerElement)
        stratPickerElement->dropdown.addListener([this](int i) { PickStrategyDropdown(i); });
    if (btnNewTournamentElement) btnNewTournamentElement->button.addTap([this] { newTourney(); });
    if (btnRunTournamentElement) btnRunTournamentElement->button.addTap([this] { runTourney(); });
    if (platform::ui::Object* table = tournamentResultsTableElement) {
        table->onPointerEnter = [this](const platform::ui::PointerEvent&) { revealGrid(); };
        table->onPointerDown = [this](const platform::ui::PointerEvent&) { revealGrid(); };
        table->onPointerExit = [this](const platform::ui::PointerEvent&) { revealResults(); };
    }
}
