// The statistics view drawn over a whole game's history: ten graphs (and all thirteen) of a game
// of a hundred hours, from ImGui's NewFrame to Render, without OpenGL. Counters give percentiles
// in microseconds.
#include "app/StatsView.h"

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "app/HeadlessView.h"
#include "platform/Log.h"
#include "stats/History.h"

namespace {

// Nearest-rank percentile. The vector is taken by value, so sorting leaves the caller's samples in
// their order. Adding 0.5 before the cut to a whole number rounds the rank: with 5000 times and p
// = 0.99, 4949.01 + 0.5 gives index 4949. For p = 1 the index is the last one, the maximum.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// A hundred hours of samples of `series` values, growing and wobbling as a game's do.
stats::History wholeGame(int series) {
    stats::History h;
    stats::Values v;
    // One bit for each series from 0 up: 10 series give 0x3ff. The count must stay below 32, the
    // width of the shifted number.
    const uint32_t mask = (1u << series) - 1;
    // One sample a second, 360,000 in all.
    for (uint32_t s = 0; s < 100 * 3600; ++s) {
        // Every series gets a value, in the mask or not. The wobble factor stays between 0.5 and
        // 2.5, so values are positive, and even the steepest of thirteen ends near exp(468),
        // within a double's range.
        for (int i = 0; i < stats::kSeriesCount; ++i)
            v[size_t(i)] = std::exp(s * 1e-4 * (i + 1)) * (1.5 + std::sin(s * 0.01 * (i + 1)));
        h.add(s, mask, v);
    }
    return h;
}

void run(benchmark::State& state, int series, stats::History::Range range, bool withGame) {
    platform::setLogToStderr(false);
    // The process id keeps benchmarks running at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvandel-bench-stats-" + std::to_string(getpid()));
    const float width = 1600, height = 1000;
    {
        // The inner block destroys the view before its directory is removed below.
        app::HeadlessView view(dir, width, height, 3);
        const stats::History history = wholeGame(series);
        app::StatsView stats;
        stats.range = range;
        std::vector<double> times;
        ImGuiIO& io = ImGui::GetIO();
        float scroll = 0;
        app::ViewPlace place;
        for (auto _ : state) {
            // Done before the clock starts, so only the drawing that follows from it is timed.
            if (withGame) view.view().invalidate();
            const auto start = std::chrono::steady_clock::now();
            io.DisplaySize = {width, height};
            io.DeltaTime = 1.0f / 60.0f;
            ImGui::NewFrame();
            if (withGame) view.view().draw(view.engine(), view.fonts(), width, height);
            stats.draw(&history, view.fonts(), width, height, scroll, place);
            ImGui::Render();
            const auto end = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(end - start).count();
            // The benchmarks are registered with UseManualTime, so this span is the time reported.
            state.SetIterationTime(seconds);
            times.push_back(seconds * 1e6);
        }
        state.counters["p50 us"] = percentile(times, 0.5);
        state.counters["p99 us"] = percentile(times, 0.99);
        state.counters["max us"] = percentile(times, 1.0);
        // The size of the tier for the chosen range, not the number of samples added.
        state.counters["samples"] = double(history.tier(range).size());
        state.counters["vertices"] = ImGui::GetDrawData() ? double(ImGui::GetDrawData()->TotalVtxCount) : 0;
    }
    std::filesystem::remove_all(dir);
}

using Range = stats::History::Range;
void BM_StatsTenGraphsWholeGame(benchmark::State& s) {
    run(s, 10, Range::WholeGame, false);
}
void BM_StatsTenGraphsLastHour(benchmark::State& s) {
    run(s, 10, Range::LastHour, false);
}
void BM_StatsAllGraphsWholeGame(benchmark::State& s) {
    run(s, stats::kSeriesCount, Range::WholeGame, false);
}
// Both the game screen and the statistics are drawn in one ImGui frame, and both are timed.
void BM_StatsTenGraphsOverTheGameScreen(benchmark::State& s) {
    run(s, 10, Range::WholeGame, true);
}

}  // namespace

BENCHMARK(BM_StatsTenGraphsWholeGame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);
BENCHMARK(BM_StatsTenGraphsLastHour)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);
BENCHMARK(BM_StatsAllGraphsWholeGame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);
BENCHMARK(BM_StatsTenGraphsOverTheGameScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000);
BENCHMARK_MAIN();
