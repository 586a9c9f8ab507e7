#include "view/PickNote.h"

#include <cmath>

#include "core/GameController.h"
#include "strategy/Strats.h"

namespace {

// The strategy of the full set that `pick` names, or null.
const Strat* picked(const GameController& g) {
    // Checked against the set before it is taken as a whole number, which a pick set from outside may not be.
    if (!g.s || !(g.pick >= 0) || g.pick >= double(g.s->allStrats.size()) || g.pick != std::floor(g.pick))
        return nullptr;
    return g.s->allStrats[size_t(g.pick)];
}

}  // namespace

std::string PickNote::textFor(const GameController& g) {
    const Strat* strat = picked(g);
    if (!strat || g.s->inPool(strat)) return {};
    return strat->name + " has not joined the tournament yet. Pick a strategy from the list to earn yomi.";
}

void PickNote::update(float) {
    const std::string text = textFor(game_);
    note_.visible = !text.empty();
    if (note_.text.str() != text) note_.text.set(text);
    if (platform::ui::Object* picker = game_.stratPickerElement) {
        const Strat* strat = text.empty() ? nullptr : picked(game_);
        picker->dropdown.caption = strat ? strat->name : std::string();
    }
}
