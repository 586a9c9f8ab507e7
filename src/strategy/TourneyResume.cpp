// A tournament under way when the game was saved. The timed games and the strategies' scores are
// not saved, so it is played again from its first round on the same grid, without a second payment:
// one that was running runs again at once, one that was only set up waits for the run button.
#include "core/GameController.h"
#include "strategy/Strats.h"
#include "strategy/TournamentSteps.h"

void GameController::resumeInterruptedTourney() {
    // A finished tournament has played all its rounds; a fresh game has none. The in-progress flag
    // itself is no guide: the loaded game's refresh clears it.
    if (rounds > 0 && !(currentRound < rounds) && payoffGrid) {
        // Its grid is shown as it was played until the next one is set up. Which pair of names it
        // had is not saved, and drawing one would take a random number: the first pair stands in.
        payoffGrid->valueAA = aa;
        payoffGrid->valueAB = ab;
        payoffGrid->valueBA = ba;
        payoffGrid->valueBB = bb;
        tournament::showGridTexts(*this);
        tournament::nameChoices(*this, 0);
        return;
    }
    if (!(rounds > 0 && currentRound < rounds) || !s || !payoffGrid) return;
    const bool wasRunning = currentRound > 0 || rCounter > 0;
    payoffGrid->valueAA = aa;
    payoffGrid->valueAB = ab;
    payoffGrid->valueBA = ba;
    payoffGrid->valueBB = bb;
    tournament::showGridTexts(*this);
    tournament::drawChoiceLabels(*this);
    const double n = double(s->strats.size());
    rounds = n * n;
    currentRound = 0;
    rCounter = 0;
    stratCounter = 0;
    high = 0;
    for (Strat* st : s->strats) st->currentScore = 0;
    tourneyInProg = 1;
    resultsFlag = 0;
    if (tournamentResultsTableElement) tournamentResultsTableElement->visible = false;
    for (auto* e : {horizStratElement, vertStratElement})
        if (e) e->text.set(" ");
    if (wasRunning) {
        runTourney();
        return;
    }
    if (pick >= 0) tournament::setUsable(btnRunTournamentElement, true);
    if (tourneyDisplayElement) tourneyDisplayElement->text.set("Pick strategy, run tournament, gain yomi");
}
