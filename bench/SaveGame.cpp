// Saving a mid-game state into slot 0: the four records, the store's transaction written to the
// file and the wait for permanent storage. Each save is timed on its own, so the counters give
// percentiles (microseconds) and the record sizes (bytes).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "GameOnDisk.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/ProjectsRecord.h"
#include "persist/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Record.h"
#include "space/CombatManager.h"
#include "stats/History.h"

namespace {

// Numbers with all their digits, as a long game has them.
struct MidGameValues {
    std::mt19937_64& rng;
    double number() { return std::ldexp(double(rng() >> 11), int(rng() % 60) - 60); }
    void operator()(std::string_view, double& v) {
        if (v != 0 || rng() % 2) v = number() * 1e6;
    }
    void operator()(std::string_view, float& v) { v = float(number()); }
    template <class T>
    void operator()(std::string_view, T&) {}
};

struct MidGame : GameOnDisk {
    MidGame() {
        g = GameController::game();
        std::mt19937_64 rng(7);
        MidGameValues values{rng};
        g->visitFields(values);
        for (auto& chip : g->qChips) {
            chip.active = 1;
            chip.value = std::sin(values.number() * 100);
        }
        for (int i = 0; i < 5; ++i)
            g->stocks.push_back({std::to_string(i + 1), "ABC", values.number() * 1e3,
                                 std::floor(values.number() * 1e6), values.number() * 1e9,
                                 values.number() * 1e4, double(i * 37)});
        g->incomeTracker.clear();
        for (int i = 0; i < 10; ++i) g->incomeTracker.push_back(std::round(values.number() * 1e8) / 100);
    }
    GameController* g = nullptr;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

double micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The graphs' history of a game that has run five hours, its first eight values reached; then
// two or three seconds more before each save, as 2.5 seconds of play bring.
void addSeconds(stats::History& h, uint32_t seconds) {
    stats::Values v;
    const uint32_t from = uint32_t(h.lastSecond() + 1);
    for (uint32_t s = from; s < from + seconds; ++s) {
        for (int i = 0; i < stats::kSeriesCount; ++i)
            v[size_t(i)] = std::exp(s * 1e-4) * (i + 1) + std::sin(s);
        h.add(s, 0xFF, v);
    }
}

void reportSizes(benchmark::State& state, const SaveManager& saves, const stats::History& history) {
    state.counters["game bytes"] = double(saves.save.size());
    state.counters["combat bytes"] = double(saves.saveC.size());
    state.counters["screen bytes"] = double(saves.saveO.size());
    state.counters["projects bytes"] = double(saves.saveP.size());
    state.counters["history bytes"] = double(history.toRecord().size());
}

// Saves a changed game state (microseconds taken) into `written`, or into `waited` for a save of
// the every-11th count.
// With a range of 1 the game carries five hours of graphs, growing by the seconds between saves.
void timeSaves(benchmark::State& state, SaveManager& saves, GameController& g, std::vector<double>& written,
               std::vector<double>& waited) {
    stats::History& history = *g.statistics;
    if (state.range(0)) addSeconds(history, 5 * 3600);
    for (auto _ : state) {
        g.ticks += 1;
        if (state.range(0)) addSeconds(history, 2 + uint32_t(state.iterations() % 2));
        const bool eleventh = saves.mHardSaveCounter == SaveManager::HARD_SAVE_COUNTER_MAX;
        const auto start = std::chrono::steady_clock::now();
        if (!saves.SaveGame(0)) state.SkipWithError("a save failed");
        (eleventh ? waited : written).push_back(micros(std::chrono::steady_clock::now() - start));
    }
}

// As the game saves: every save waits until the disk has it.
void BM_SaveGame(benchmark::State& state) {
    MidGame game;
    SaveManager& saves = *game.g->saveManager;
    std::vector<double> times;
    timeSaves(state, saves, *game.g, times, times);
    state.counters["save p50 us"] = percentile(times, 0.5);
    state.counters["save p99 us"] = percentile(times, 0.99);
    state.counters["save max us"] = percentile(times, 1.0);
    reportSizes(state, saves, *game.g->statistics);
}
BENCHMARK(BM_SaveGame)->ArgName("history")->Arg(0)->Arg(1)->Iterations(2200)->Unit(benchmark::kMicrosecond);

// Saves that only reach the file, and every 11th that waits for the disk: the quick saves must
// never wait (the journal is folded in before a waiting commit, not after).
void BM_SaveGameWaitingEveryEleventh(benchmark::State& state) {
    MidGame game;
    SaveManager& saves = *game.g->saveManager;
    saves.everySaveWaitsForTheDisk = false;
    std::vector<double> written, permanent;
    timeSaves(state, saves, *game.g, written, permanent);
    state.counters["quick save p50 us"] = percentile(written, 0.5);
    state.counters["quick save p99 us"] = percentile(written, 0.99);
    state.counters["11th save p50 us"] = percentile(permanent, 0.5);
    state.counters["11th save p99 us"] = percentile(permanent, 0.99);
    reportSizes(state, saves, *game.g->statistics);
}
BENCHMARK(BM_SaveGameWaitingEveryEleventh)
    ->ArgName("history")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2200)
    ->Unit(benchmark::kMicrosecond);

// The four records alone, without the store.
void BM_RecordsOnly(benchmark::State& state) {
    MidGame game;
    const CombatManager& combat = *game.g->combat;
    std::vector<double> times;
    for (auto _ : state) {
        game.g->ticks += 1;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(platform::record::write(*game.g));
        benchmark::DoNotOptimize(platform::record::write(combat));
        times.push_back(micros(std::chrono::steady_clock::now() - start));
    }
    state.counters["p99 us"] = percentile(times, 0.99);
}
BENCHMARK(BM_RecordsOnly)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A full catalogue of 100 projects, as the project record will hold once projects exist.
void BM_HundredProjectRecord(benchmark::State& state) {
    ProjectsRecord projects;
    for (int i = 0; i < 100; ++i)
        projects.projects.push_back({"projectButton" + std::to_string(i), "A Project Title ",
                                     "(25 creat, 2,500 ops)", std::string(70, 'd'), 1, i % 2});
    size_t bytes = 0;
    for (auto _ : state) bytes = platform::record::write(projects).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_HundredProjectRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
