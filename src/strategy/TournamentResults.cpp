// The end of a tournament: standings, the award for the picked strategy, podium bonuses, the
// results table; and the small displays and switches around tournaments.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "strategy/Strats.h"
#include "strategy/TournamentSteps.h"

namespace {

void setText(platform::ui::Object* e, std::string_view text) {
    if (e) e->text.set(text);
}

constexpr int kYomiArtifact = 16;

std::string commas0(double v) {
    return format::formatWithCommas(v, 0);
}

// The pick names a strategy of the full set that is in the pool; else null.
Strat* pickedPoolMember(GameController& g) {
    if (!g.s) return nullptr;
    const double p = g.pick;
    if (!(p >= 0) || p >= double(g.s->allStrats.size()) || p != std::floor(p)) return nullptr;
    Strat* st = g.s->allStrats[size_t(p)];
    return g.s->inPool(st) ? st : nullptr;
}

void rank(GameController& g) {
    g.results.clear();
    if (g.s) g.results = g.s->strats;
    // Equal scores keep the pool's order.
    std::stable_sort(g.results.begin(), g.results.end(),
                     [](const Strat* a, const Strat* b) { return a->currentScore > b->currentScore; });
    g.placeScore = 0;
    g.showScore = 0;
    if (g.results.empty()) return;
    g.high = g.results.front()->currentScore;
    g.winnerPtr = g.s->poolIndex(g.results.front());
    for (size_t i = 1; i < g.results.size(); ++i) {
        if (g.results[i]->currentScore < g.results[i - 1]->currentScore) {
            g.placeScore = g.results[i]->currentScore;
            break;
        }
    }
    for (size_t i = 1; i < g.results.size(); ++i) {
        if (g.results[i]->currentScore < g.placeScore) {
            g.showScore = g.results[i]->currentScore;
            break;
        }
    }
}

// Podium bonuses are flat: neither the yomi boost nor the artifacts multiply them.
bool payPodiumBonus(GameController& g, double score) {
    struct Podium {
        double score, bonus;
        const char* message;
    };
    const Podium places[] = {
        {g.high, 50000, "Selected strategy won the tournament (or tied for first). +50,000 yomi"},
        {g.placeScore, 30000, "Selected strategy finished in (or tied for) second place. +30,000 yomi"},
        {g.showScore, 20000, "Selected strategy finished in (or tied for) third place. +20,000 yomi"},
    };
    for (const Podium& place : places) {
        if (score != place.score) continue;
        g.yomi += place.bonus;
        if (g.milestoneFlag < 15) g.displayMessage(place.message);
        return true;
    }
    return false;
}

void showResultsTable(GameController& g, const Strat* picked) {
    for (size_t i = 0; i < g.tourneyResultsElements.size(); ++i) {
        platform::ui::Object* row = g.tourneyResultsElements[i];
        if (!row) continue;
        if (i >= g.results.size()) {
            row->text.set("");
            continue;
        }
        const Strat* st = g.results[i];
        const std::string line =
            format::plain(double(i + 1)) + ". " + st->name + ": " + format::plain(st->currentScore);
        row->text.set(st == picked ? "<b>" + line + "</b>" : line);
    }
}

void declare(GameController& g, Strat* picked) {
    const double score = picked->currentScore;
    int beaten = 0;
    for (const Strat* st : g.results)
        if (st != picked && st->currentScore < score) ++beaten;
    setText(g.tourneyDisplayElement, "TOURNAMENT RESULTS (tap to see payoff grid)");
    // Beating nobody still earns the score once.
    const double award = double(std::max(beaten, 1)) * g.yomiBoost * score * double(g.artifacts().yomiMult);
    g.yomi += award;
    g.UpdateYomiDisplay();
    if (g.milestoneFlag < 15)
        g.displayMessage(picked->name + " scored " + commas0(score) + " and beat " + format::plain(beaten) +
                         " " + (beaten == 1 ? "strat" : "strats") + ". Yomi increased by " + commas0(award));
    if (g.s->podiumBonusesBought && g.s->podiumBonusesBought()) {
        payPodiumBonus(g, score);
        g.UpdateYomiDisplay();
    } else {
        setText(g.tourneyDisplayElement, "TOURNAMENT RESULTS (tap for grid)");
    }
    showResultsTable(g, picked);
    g.resultsFlag = 1;
    setText(g.horizStratElement, "");
    setText(g.vertStratElement, "");
    if (g.tournamentResultsTableElement) g.tournamentResultsTableElement->visible = true;
}

}  // namespace

namespace tournament {

// A pick outside the pool ends the tournament with nothing but the cost display: no award, no
// message, no table, and resultsFlag stays 0 so the automatic mode does not go on.
void finish(GameController& g) {
    rank(g);
    if (Strat* picked = pickedPoolMember(g)) declare(g, picked);
    g.UpdateTourneyCostDisplay(0);
}

}  // namespace tournament

void GameController::UpdateTourneyCostDisplay(int newAmount) {
    tourneyCost += newAmount;
    if (newTourneyCostElement)
        newTourneyCostElement->text.setNumber(format::appendWithCommas, tourneyCost, 0, {}, " ops");
}

void GameController::UpdateYomiDisplay() {
    if (yomiDisplayElement) yomiDisplayElement->text.setNumber(format::appendWithCommas, yomi, 0);
}

// Once per game, when a project finds the yomi artifact active.
void GameController::doubleYomi() {
    if (doubleYomiHappened) return;
    doubleYomiHappened = true;
    yomi *= 2;
    UpdateYomiDisplay();
    displayMessage(artifacts().GetArtifactName(kYomiArtifact) + " activated, yomi doubled");
}

void GameController::toggleAutoTourney() {
    autoTourneyStatus = autoTourneyStatus == 1 ? 0 : 1;
    if (autoTourneyFlag == 1) setText(autoTourneyStatusElement, autoTourneyStatus == 1 ? "ON" : "OFF");
}

void GameController::revealGrid() {
    if (resultsFlag != 1) return;
    if (tournamentResultsTableElement) tournamentResultsTableElement->visible = false;
}

void GameController::revealResults() {
    if (resultsFlag != 1) return;
    if (tournamentResultsTableElement) tournamentResultsTableElement->visible = true;
    resultsTimer = 0;
}

void GameController::checkAutoTourney() {
    if (resultsFlag != 1 || autoTourneyStatus != 1 || autoTourneyFlag != 1) return;
    resultsTimer += 1;
    if (resultsTimer >= 300 && operations >= tourneyCost) {
        newTourney();
        runTourney();
        resultsTimer = 0;
    }
}
