// One 1/60 s frame of a business game whose investment engine trades five holdings while a
// tournament of all eight strategies plays; heap allocations counted as in the fast-step benchmark.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "strategy/Strats.h"
#include "view/LayoutManager.h"

namespace {

struct TradingGame {
    TradingGame() {
        platform::setLogToStderr(false);
        registerGameScenes(engine);
        engine.loadSceneNow(kGameScene);
        engine.startPending();
        g = GameController::game();
        g->layoutManager->ShowInvestmentGrid();
        g->layoutManager->ShowStrategicModeling();
        g->investmentEngineFlag = 1;
        g->bankroll = 1e7;
        g->wire = 1e12;
        g->clipmakerLevel = 25;
        Strats* s = g->s;
        s->stratProjectBought = [](const Strat&) { return true; };
        g->UpdateStrats();
        g->PickStrategyDropdown(8);
        for (int i = 0; i < 600; ++i) engine.frame(0.1f);  // a minute: the portfolio fills
        g->standardOps = 1e12;
        g->newTourney();
        g->runTourney();
    }
    // A tournament of eight lasts 64 s; start the next one before this one ends.
    void keepTournamentGoing() {
        if (g->tourneyInProg == 1) return;
        g->newTourney();
        g->runTourney();
    }
    platform::Engine engine{1};
    GameController* g = nullptr;
};

void BM_TradingFrameWithTournament(benchmark::State& state) {
    TradingGame game;
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        game.engine.frame(1.0f / 60.0f);
        game.keepTournamentGoing();
        ++frames;
        benchmark::ClobberMemory();
    }
    state.counters["holdings"] = double(game.g->stocks.size());
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations.load() - before) / double(frames));
}
BENCHMARK(BM_TradingFrameWithTournament)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
