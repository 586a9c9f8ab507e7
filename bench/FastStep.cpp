// One fast step of a running business game, and one long frame of 9,999 fast steps.
// Heap allocations are counted with a replaced global operator new.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include <memory>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/ui/Screen.h"
#include "view/LayoutManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// A business game well under way on the real game screen: machines, computing, creativity, the
// revenue tracker and all ten quantum chips running, every statistics text written in every step.
struct BusinessGame {
    BusinessGame() {
        platform::setLogToStderr(false);
        registerGameScenes(engine);
        engine.loadSceneNow(kGameScene);
        engine.startPending();
        g = GameController::game();
        g->layoutManager->ShowComputations();
        g->layoutManager->ShowRevTracker();
        g->layoutManager->ShowQuantumComputing();
        g->clipmakerLevel = 25;
        g->megaClipperLevel = 3;
        g->wire = 1e12;
        g->funds = 5000;
        g->investmentEngineFlag = 1;
        // Computing with every chip on, memory full and creativity running; the wire buyer watching.
        g->compFlag = 1;
        g->processors = 5;
        g->memory = 3;
        g->creativityOn = true;
        g->qFlag = 1;
        for (auto& chip : g->qChips) chip.active = 1;
        g->qClock = 1234.56;
        g->wireBuyerFlag = 1;
        for (int i = 0; i < 1000; ++i) g->FastLoop();  // warm up: strings reach their size
    }
    platform::Engine engine{1};
    GameController* g = nullptr;
};

void BM_FastStep(benchmark::State& state) {
    BusinessGame game;
    long before = allocations.load();
    for (auto _ : state) {
        game.g->FastLoop();
        benchmark::ClobberMemory();
    }
    state.counters["allocs/step"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_FastStep);

// The statistics displays alone, as the fast step runs them.
void BM_UpdateStats(benchmark::State& state) {
    BusinessGame game;
    long before = allocations.load();
    for (auto _ : state) {
        game.g->clips += 1;  // the clip count changes in every step
        game.g->updateStats();
        benchmark::ClobberMemory();
    }
    state.counters["allocs/call"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_UpdateStats);

// What a drawn frame costs the texts: a frame's worth of fast steps, then every text on show is
// read, so the changed numbers are formatted once.
void readShown(platform::ui::Object& o, size_t& chars) {
    if (!o.visible || o.neverDrawn) return;
    if (o.hasText) chars += o.text.str().size();
    for (auto* c : o.children()) readShown(*c, chars);
}

void BM_TwoStepsAndReadEveryShownText(benchmark::State& state) {
    BusinessGame game;
    auto& root = game.engine.find<platform::ui::Screen>()->root();
    size_t chars = 0;
    long before = allocations.load();
    for (auto _ : state) {
        game.g->FastLoop();
        game.g->FastLoop();
        readShown(root, chars);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(chars);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_TwoStepsAndReadEveryShownText);

void BM_FrameOf9999FastSteps(benchmark::State& state) {
    BusinessGame game;
    long before = allocations.load();
    for (auto _ : state) {
        game.g->timer = 0;
        game.engine.frame(99.995f);  // as many fast steps as the guarded loop allows
        benchmark::ClobberMemory();
    }
    state.counters["fast steps/frame"] = benchmark::Counter(game.g->ticks / double(state.iterations() + 1));
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_FrameOf9999FastSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
