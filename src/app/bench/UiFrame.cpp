// One drawn frame of the game screen with every business panel shown: ImGui's NewFrame, the
// layout and drawing of the screen model, and Render, without OpenGL. A game frame runs between
// two drawn frames (untimed), so the texts change as in play. Counters give percentiles in
// microseconds. Back to back the frames find their data in the caches; paced, each follows a
// sleep of one frame (1/60 s) as in the window, which finds them cold.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/HeadlessView.h"
#include "app/ScreenChanges.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"
#include "space/CombatManager.h"
#include "view/LayoutManager.h"

namespace {

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// A game screen in a window of the given size, set up as the benchmark wants it and warmed up:
// every text laid out once.
struct ShownGame {
    ShownGame(float width, float height, void (*setUp)(GameController&)) {
        platform::setLogToStderr(false);
        dir = std::filesystem::temp_directory_path() / ("orvandel-bench-ui-" + std::to_string(getpid()));
        view = std::make_unique<app::HeadlessView>(dir, width, height, 3);
        setUp(*GameController::game());
        for (int i = 0; i < 120; ++i) view->frame();
    }
    ~ShownGame() {
        view.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<app::HeadlessView> view;
};

// A business game well under way, with every panel of the business phase revealed.
void businessGame(GameController& g) {
    LayoutManager& l = *g.layoutManager;
    l.ShowClippers();
    l.ShowMegaClippers();
    l.ShowWireBuyer();
    l.ShowRevTracker();
    l.ShowToth();
    l.ShowComputations();
    l.ShowQuantumComputing();
    l.ShowInvestmentGrid();
    l.ShowStrategicModeling();
    l.ShowAutoTourneysButton();
    g.clipmakerLevel = 25;
    g.megaClipperLevel = 3;
    g.wire = 1e12;
    g.funds = 5000;
    g.compFlag = 1;
    g.processors = 5;
    g.memory = 3;
    g.creativityOn = true;
    g.qFlag = 1;
    for (auto& chip : g.qChips) chip.active = 1;
    g.wireBuyerFlag = 1;
    g.investmentEngineFlag = 1;
    g.strategyEngineFlag = 1;
}

// A space game with a battle of 200 against 200 on its field, none of whom can die, so all 400
// ships move in every frame.
void battleGame(GameController& g) {
    LayoutManager& l = *g.layoutManager;
    l.ShowComputations();
    l.ShowStrategicModeling();
    l.HypnoDroneEvent();
    l.ShowSwarm();
    g.humanFlag = 0;
    g.spaceFlag = 1;
    l.ShowExploration();
    l.ShowCombat();
    g.probeCount = g.drifterCount = 1e12;
    g.combat->drifterCombat = 0;
    g.combat->battleLEFTSHIPS = g.combat->battleRIGHTSHIPS = 200;
    g.combat->currentBattle.battleTakingPlace = true;
    g.combat->currentBattle.battleRestart();
}

void run(benchmark::State& state, float width, float height, void (*setUp)(GameController&)) {
    ShownGame screen(width, height, setUp);
    const bool paced = state.range(0) != 0;
    std::vector<double> times;
    for (auto _ : state) {
        if (paced) std::this_thread::sleep_for(std::chrono::microseconds(16667));
        screen.view->engine().frame(1.0f / 60.0f);
        screen.view->view().invalidate();
        const auto start = std::chrono::steady_clock::now();
        screen.view->drawOnly();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e6);
    }
    state.counters["p50 us"] = percentile(times, 0.5);
    state.counters["p99 us"] = percentile(times, 0.99);
    state.counters["max us"] = percentile(times, 1.0);
    state.counters["nodes"] = double(screen.view->view().nodes().size());
    state.counters["vertices"] = ImGui::GetDrawData() ? double(ImGui::GetDrawData()->TotalVtxCount) : 0;
    const GameController* g = GameController::game();
    state.counters["field shown"] = g && g->combat && screen.view->view().visibleRect(g->combat->battleBack);
}

void BM_UiFrameWide(benchmark::State& state) {
    run(state, 1600, 1000, businessGame);
}
void BM_UiFrameNarrow(benchmark::State& state) {
    run(state, 600, 1000, businessGame);
}
// The battle in view, in the third column of a wide window.
void BM_UiFrameBattleWide(benchmark::State& state) {
    run(state, 1600, 1000, battleGame);
}

// The look of the shown screen, which the window takes after every game frame to decide whether
// to draw.
void BM_LookOfTheScreen(benchmark::State& state) {
    ShownGame screen(1600, 1000, businessGame);
    platform::ui::Object& root = screen.view->engine().find<platform::ui::Screen>()->root();
    for (auto _ : state) benchmark::DoNotOptimize(app::lookOf(root));
}

}  // namespace

BENCHMARK(BM_UiFrameWide)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("paced")
    ->Arg(0)
    ->Iterations(5000);
BENCHMARK(BM_UiFrameWide)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("paced")
    ->Arg(1)
    ->Iterations(600);
BENCHMARK(BM_UiFrameNarrow)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("paced")
    ->Arg(0)
    ->Iterations(5000);
BENCHMARK(BM_UiFrameNarrow)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("paced")
    ->Arg(1)
    ->Iterations(600);
BENCHMARK(BM_UiFrameBattleWide)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("paced")
    ->Arg(0)
    ->Iterations(5000);
BENCHMARK(BM_UiFrameBattleWide)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("paced")
    ->Arg(1)
    ->Iterations(600);
BENCHMARK(BM_LookOfTheScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
