// A tournament: every pairing of the pool on a freshly drawn payoff grid, ten games a round,
// one game every 0.1 s of game time.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "platform/Log.h"
#include "strategy/Strats.h"
#include "strategy/TournamentOrders.h"
#include "strategy/TournamentSteps.h"

namespace {

constexpr int kGamesPerRound = 10;
constexpr float kGamePause = 0.05f;  // after a game, and again after the cells turn white
const platform::ui::Color kWhite{1, 1, 1, 1};
const platform::ui::Color kPlayedCell{0.5f, 0.5f, 0.5f, 1};

void setText(platform::ui::Object* e, std::string_view text) {
    if (e) e->text.set(text);
}

void setCellColor(platform::ui::Object* e, const platform::ui::Color& c) {
    if (e) e->image.color = c;
}

// Each value is a whole number 1..10, drawn in the order AA, AB, BA, BB.
void drawPayoffGrid(GameController& g) {
    if (!g.payoffGrid) return;
    auto& rng = g.engine().random();
    PayoffGrid& grid = *g.payoffGrid;
    for (double* value : {&grid.valueAA, &grid.valueAB, &grid.valueBA, &grid.valueBB})
        *value = double(std::ceil(rng.value() * 10.0f));
    g.aa = grid.valueAA;
    g.ab = grid.valueAB;
    g.ba = grid.valueBA;
    g.bb = grid.valueBB;
    tournament::showGridTexts(g);
    tournament::drawChoiceLabels(g);
}

// The first n - 1 rounds put pool member 0 against each of the first n - 1; from then on the
// counter walks the vertical seat round the pool. With three strategies (0,2) is never played.
void choosePairing(GameController& g, int r, int n) {
    if (r < n - 1) {
        g.hNumber = 0;
        g.vNumber = r;
    } else {
        // One past the last wraps to 0 (written so that no counter set from outside overflows).
        g.stratCounter = g.stratCounter >= n - 1 ? 0 : g.stratCounter + 1;
        g.hNumber = r / n;
        g.vNumber = g.stratCounter;
    }
}

void playGame(GameController& g) {
    g.hMovePrev = g.hMove;
    g.vMovePrev = g.vMove;
    g.rCounter += 1;
    if (!g.hStrat || !g.vStrat || !g.payoffGrid) return;
    g.hMove = g.hStrat->pickMove();
    g.vMove = g.vStrat->pickMove();
    const PayoffGrid& grid = *g.payoffGrid;
    const bool hA = g.hMove == 1, vA = g.vMove == 1;
    platform::ui::Object* cell = hA ? (vA ? g.payoffCellAAElement : g.payoffCellABElement)
                                    : (vA ? g.payoffCellBAElement : g.payoffCellBBElement);
    setCellColor(cell, kPlayedCell);
    // A strategy playing itself holds both seats in one record and gains both amounts.
    if (hA && vA) {
        g.hStrat->currentScore += grid.valueAA;
        g.vStrat->currentScore += grid.valueAA;
    } else if (hA) {
        g.hStrat->currentScore += grid.valueAB;
        g.vStrat->currentScore += grid.valueBA;
    } else if (vA) {
        g.hStrat->currentScore += grid.valueBA;
        g.vStrat->currentScore += grid.valueAB;
    } else {
        g.hStrat->currentScore += grid.valueBB;
        g.vStrat->currentScore += grid.valueBB;
    }
}

void whitenCells(GameController& g) {
    for (auto* cell :
         {g.payoffCellAAElement, g.payoffCellABElement, g.payoffCellBAElement, g.payoffCellBBElement})
        setCellColor(cell, kWhite);
}

// Sets up round currentRound; false when the pool has no one to play or the round is no round.
bool setUpRound(GameController& g) {
    if (!g.s || g.s->strats.empty()) return false;
    if (!(g.currentRound >= 0 && g.currentRound < 1e6)) return false;  // a damaged save
    const auto& pool = g.s->strats;
    const int r = int(g.currentRound);
    g.rCounter = 0;
    choosePairing(g, r, int(pool.size()));
    // Rounds past the pool's square (set from outside) pair no one: the tournament ends.
    const auto seat = [&](int32_t i) { return i >= 0 && size_t(i) < pool.size(); };
    if (!seat(g.hNumber) || !seat(g.vNumber)) return false;
    if (g.tourneyDisplayElement)
        g.tourneyDisplayElement->text.setNumber(format::appendPlain, r + 1, 0, "Round ");
    g.hStrat = pool[size_t(g.hNumber)];
    g.vStrat = pool[size_t(g.vNumber)];
    g.hStrat->currentPos = 1;
    g.vStrat->currentPos = 2;
    setText(g.horizStratElement, g.hStrat->name);
    setText(g.vertStratElement, g.vStrat->name);
    return true;
}

// The round's games, then its end, in one timed sequence: a sequence started from inside another
// would begin a frame late, and the tournament would drift by a frame every round.
void startGames(GameController& g) {
    if (!g.tournamentOrders1) {
        platform::logError("No tournament animation slot; the round cannot be played");
        return;
    }
    platform::Sequence& seq = g.tournamentOrders1->restart();
    GameController* gp = &g;
    for (int k = int(g.rCounter); k < kGamesPerRound; ++k) {
        seq.call([gp] { playGame(*gp); }).wait(kGamePause).call([gp] { whitenCells(*gp); }).wait(kGamePause);
    }
    seq.call([gp] {
        gp->currentRound += 1;
        gp->runTourney();
    });
}

}  // namespace

void GameController::newTourney() {
    // Normally nothing is playing here; but a refresh clears tourneyInProg, so the button can come
    // back during a tournament, and its games must not run on into the new one.
    if (tournamentOrders1) tournamentOrders1->stop();
    resultsFlag = 0;
    if (tournamentResultsTableElement) tournamentResultsTableElement->visible = false;
    if (pick >= 0) tournament::setUsable(btnRunTournamentElement, true);
    high = 0;
    tourneyInProg = 1;
    currentRound = 0;
    const double n = s ? double(s->strats.size()) : 0;
    rounds = n * n;
    if (s)
        for (Strat* st : s->strats) st->currentScore = 0;
    stratCounter = 0;
    standardOps -= tourneyCost;
    drawPayoffGrid(*this);
    setText(horizStratElement, " ");
    setText(vertStratElement, " ");
    setText(tourneyDisplayElement, "Pick strategy, run tournament, gain yomi");
}

void GameController::runTourney() {
    tournament::setUsable(stratPickerElement, false);
    tournament::setUsable(btnNewTournamentElement, false);
    tournament::setUsable(btnRunTournamentElement, false);
    if (currentRound < rounds && setUpRound(*this)) {
        startGames(*this);
        return;
    }
    tourneyInProg = 0;
    tournament::finish(*this);
}

namespace tournament {

// A button's usable state, or a drop-down's.
void setUsable(platform::ui::Object* e, bool usable) {
    if (!e) return;
    e->button.usable = usable;
    e->dropdown.usable = usable;
}

void showGridTexts(GameController& g) {
    if (!g.payoffGrid) return;
    const PayoffGrid& grid = *g.payoffGrid;
    auto cell = [](platform::ui::Object* e, double mine, double theirs) {
        if (e) e->text.set(format::plain(mine) + "," + format::plain(theirs));
    };
    cell(g.aaPayoffHElement, grid.valueAA, grid.valueAA);
    cell(g.abPayoffHElement, grid.valueAB, grid.valueBA);
    cell(g.baPayoffHElement, grid.valueBA, grid.valueAB);
    cell(g.bbPayoffHElement, grid.valueBB, grid.valueBB);
}

void drawChoiceLabels(GameController& g) {
    const int pairs = int(std::min(g.choiceANames.size(), g.choiceBNames.size()));
    nameChoices(g, g.engine().random().range(0, pairs));
}

void nameChoices(GameController& g, int i) {
    const int pairs = int(std::min(g.choiceANames.size(), g.choiceBNames.size()));
    if (i < 0 || i >= pairs) return;
    for (auto* e : {g.hLabelaElement, g.vLabelaElement}) setText(e, g.choiceANames[size_t(i)]);
    for (auto* e : {g.hLabelbElement, g.vLabelbElement}) setText(e, g.choiceBNames[size_t(i)]);
}

}  // namespace tournament
