#pragma once
// A fresh game with the strategy panel's objects attached: picker, buttons, grid cells and labels,
// player names, status line, results table of eight rows.
#include <deque>
#include <string>

#include "common/GameFixture.h"
#include "core/Scenes.h"
#include "strategy/PayoffGrid.h"
#include "strategy/Strats.h"

class StrategyFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        attach();
    }

    // Gives the controller the panel's objects (again, after a new game screen).
    void attach() {
        for (auto** slot : {&g->stratPickerElement,      &g->currentStrategy,
                            &g->btnRunTournamentElement, &g->btnNewTournamentElement,
                            &g->tourneyDisplayElement,   &g->horizStratElement,
                            &g->vertStratElement,        &g->aaPayoffHElement,
                            &g->abPayoffHElement,        &g->baPayoffHElement,
                            &g->bbPayoffHElement,        &g->payoffCellAAElement,
                            &g->payoffCellABElement,     &g->payoffCellBAElement,
                            &g->payoffCellBBElement,     &g->hLabelaElement,
                            &g->hLabelbElement,          &g->vLabelaElement,
                            &g->vLabelbElement,          &g->newTourneyCostElement,
                            &g->yomiDisplayElement,      &g->tournamentResultsTableElement,
                            &g->autoTourneyStatusElement})
            *slot = &objects.emplace_back("element");
        g->tourneyResultsElements.clear();
        for (int i = 0; i < 8; ++i) g->tourneyResultsElements.push_back(&objects.emplace_back("row"));
    }

    // A new game screen, as a load begins: everything made anew.
    void newGameScreen() {
        engine->loadSceneNow(kGameScene);
        engine->startPending();
        g = GameController::game();
        ASSERT_NE(g, nullptr);
        attach();
    }

    Strats& strats() { return *g->s; }

    // The first n strategies of the full set are unlocked, as their projects would do.
    void unlock(int n) {
        Strats* s = g->s;
        s->stratProjectBought = [s, n](const Strat& st) {
            for (int i = 1; i < n; ++i)
                if (s->allStrats[size_t(i)] == &st) return true;
            return false;
        };
        g->UpdateStrats();
    }

    // Replaces the drawn grid; the move rules read the copies, the scores the grid.
    void setGrid(double aa, double ab, double ba, double bb) {
        *g->payoffGrid = PayoffGrid{aa, ab, ba, bb};
        g->aa = aa;
        g->ab = ab;
        g->ba = ba;
        g->bb = bb;
    }

    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }

    double score(const char* name) {
        for (Strat* st : strats().allStrats)
            if (st->name == name) return st->currentScore;
        ADD_FAILURE() << "no strategy " << name;
        return -1;
    }

    std::string rowText(size_t i) { return g->tourneyResultsElements[i]->text.str(); }

    std::deque<platform::ui::Object> objects;
};
