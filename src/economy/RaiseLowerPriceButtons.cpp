/*
 * Forwards the price actions to the current GameController, which is looked up afresh on every
 * call, and does nothing while there is none.
 */
#include "economy/RaiseLowerPriceButtons.h"

#include "core/GameController.h"

void RaiseLowerPriceButtons::update(float) {
    GameController* g = GameController::game();
    if (g && lowerButton_) lowerButton_->button.usable = g->margin > 0.01;
}

void RaiseLowerPriceButtons::raisePrice() {
    if (GameController* g = GameController::game()) g->raisePrice();
}

void RaiseLowerPriceButtons::lowerPrice() {
    if (GameController* g = GameController::game()) g->lowerPrice();
}
