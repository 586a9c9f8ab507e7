// One step of a drifter battle of 200 against 200 ships: the grid, the flocking, the combat and
// the end check. A battle that ends is set up again outside the timing; heap allocations are
// counted over the steps alone.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "space/CombatManager.h"

namespace {

struct BattleField {
    explicit BattleField(double drifterCombat) {
        platform::setLogToStderr(false);
        registerGameScenes(engine);
        engine.loadSceneNow(kGameScene);
        engine.startPending();
        g = GameController::game();
        g->initialized = false;  // only the battle runs
        g->probeCount = g->drifterCount = 1e15;
        g->probeCombat = 4;
        combat = g->combat;
        combat->drifterCombat = drifterCombat;
        if (drifterCombat == 0) g->probeCombat = 0;
        restart();
    }
    void restart() {
        combat->battleEnded();
        combat->battleLEFTSHIPS = combat->battleRIGHTSHIPS = 200;
        combat->unitSize = 1;
        combat->currentBattle.battleTakingPlace = true;
        combat->currentBattle.battleRestart();
    }
    platform::Engine engine{1};
    GameController* g = nullptr;
    CombatManager* combat = nullptr;
};

void run(benchmark::State& state, double drifterCombat) {
    BattleField field(drifterCombat);
    long allocs = 0;
    double ships = 0;
    for (auto _ : state) {
        if (!field.combat->currentBattle.battleTakingPlace) {
            state.PauseTiming();
            field.restart();
            state.ResumeTiming();
        }
        const long before = allocations.load(std::memory_order_relaxed);
        field.combat->battleStep();
        allocs += allocations.load(std::memory_order_relaxed) - before;
        ships += field.combat->numLeftShips + field.combat->numRightShips;
        benchmark::ClobberMemory();
    }
    state.counters["allocs/step"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.counters["ships alive"] = benchmark::Counter(ships / double(state.iterations()));
}

// A battle fought out: the sides thin as it goes.
void BM_BattleStep(benchmark::State& state) {
    run(state, 1.75);
}
// Nobody dies: all 400 ships flock for the whole run, the most a step can have to do.
void BM_BattleStepAll400(benchmark::State& state) {
    run(state, 0);
}

}  // namespace

BENCHMARK(BM_BattleStep);
BENCHMARK(BM_BattleStepAll400);
BENCHMARK_MAIN();
