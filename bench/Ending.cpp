// The end of a game. Starting the next universe: the tap on "The Universe Next Door" (the level
// stored, the saved game deleted, the square's artifact collected and the square explored,
// written and waited for), the reload of the game screen at the end of that frame, and the new
// game's first frame. And one fast step in the middle of the dismantling, and in the countdown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationCount.h"
#include "GameOnDisk.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "projects/ProjectList.h"
#include "view/LayoutManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct EndOfAUniverse : GameOnDisk {
    // The running game at the end of its universe, its space-phase screen and the seven messages read.
    GameController* atTheEnd() {
        GameController* g = GameController::game();
        prefs->setInt("prestigeU", 0);
        g->prestigeU = 0;
        g->compFlag = 1;
        g->humanFlag = 0;
        for (int d : {5, 1, 4, 6, 2, 10, 12, 16, 15, 14, 11, 17})
            g->layoutManager->LOADING_ExecuteDisplayCall(d);
        g->spaceFlag = 1;
        for (int d : {18, 19}) g->layoutManager->LOADING_ExecuteDisplayCall(d);
        g->milestoneFlag = 15;
        g->memory = 300;
        g->standardOps = 300000;
        g->saveManager->SaveGame(0);
        for (const char* n : {"140", "141", "142", "143", "144", "145", "146"}) taken(g, n);
        return g;
    }
    // Saved, with exile accepted and the next universe offered.
    Project* nextUniverseOffered() {
        GameController* g = atTheEnd();
        taken(g, "147");
        g->FastLoop();
        return g->projectList->project200;
    }
    static void taken(GameController* g, const char* number) {
        Project* p = g->projectList->FindProjectById(std::string("projectButton") + number);
        p->flag = 1;
        p->uses = 0;
    }
};

void BM_StartNextUniverse(benchmark::State& state) {
    EndOfAUniverse game;
    for (auto _ : state) {
        state.PauseTiming();
        Project* next = game.nextUniverseOffered();
        if (!next->element || !next->element->button.usable) {
            state.SkipWithError("The Universe Next Door is not offered");
            break;
        }
        state.ResumeTiming();
        next->element->button.tap();
        game.engine.frame(kFrame);  // the end of the tap's frame: the game screen is loaded anew
        game.engine.frame(kFrame);  // the new game begins and runs its first frame
        benchmark::DoNotOptimize(GameController::game());
    }
    GameController* g = GameController::game();
    state.counters["level"] = g ? g->prestigeU : -1;
}
BENCHMARK(BM_StartNextUniverse)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        double m = 0;
        for (double x : v) m = std::max(m, x);
        return m;
    });

// The tap alone, on the main thread: the restore point, the level, the deleted game, the square
// left, all handed to the store's writer; the new game is BM_StartNextUniverse's.
void BM_TapNextUniverse(benchmark::State& state) {
    EndOfAUniverse game;
    double most = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.engine.frame(kFrame);
        game.engine.frame(kFrame);
        if (game.prefs) game.prefs->waitUntilIdle();
        Project* next = game.nextUniverseOffered();
        if (!next->element || !next->element->button.usable) {
            state.SkipWithError("The Universe Next Door is not offered");
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        next->element->button.tap();
        most = std::max(
            most,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["max ms"] = most;
}
BENCHMARK(BM_TapNextUniverse)->Unit(benchmark::kMillisecond)->Iterations(50);

// Stage 6 of the dismantling, its screen changes made, the timers running; or the countdown after
// the last inch, between the credits.
void BM_FastStepEnding(benchmark::State& state) {
    EndOfAUniverse game;
    GameController* g = game.atTheEnd();
    for (const char* n : {"148", "210", "211", "212", "213", "214", "215"}) EndOfAUniverse::taken(g, n);
    g->dismantle = 6;
    if (state.range(0) == 1) {
        EndOfAUniverse::taken(g, "216");
        g->dismantle = 7;
        g->wire = 0;
        g->endTimer6 = 700;
        g->milestoneFlag = 17;
    }
    for (int i = 0; i < 1000; ++i) g->FastLoop();
    const long before = allocations.load();
    for (auto _ : state) {
        g->FastLoop();
        benchmark::ClobberMemory();
    }
    state.counters["allocs/step"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_FastStepEnding)->ArgName("countdown")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
