// Saving a mid-game state into slot 0: the four records, the store's transaction written to the
// file and the wait for permanent storage. Each save is timed on its own, so the counters give
// percentiles (microseconds) and the record sizes (bytes).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GameOnDisk.h"
#include "common/CountingVfs.h"
#include "core/FieldAccess.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/LoadChecks.h"
#include "persist/ProjectsRecord.h"
#include "persist/SaveManager.h"
#include "persist/ScreenRecord.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Record.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "stats/History.h"
#include "strategy/Strats.h"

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
                                 std::floor(std::fmod(values.number() * 1e6, 1e6)), values.number() * 1e9,
                                 values.number() * 1e4, double(i * 37)});
        g->incomeTracker.clear();
        for (int i = 0; i < 10; ++i) g->incomeTracker.push_back(std::round(values.number() * 1e8) / 100);
        // A save writes only what a game can make: the fields the checks refuse (moves, indices,
        // flags of a few values) go back to their first values.
        GameController first(engine, true);
        CombatManager& combat = *g->combat;
        for (int i = 0; i < 500; ++i) {
            ScreenRecord screen;
            ProjectsRecord projects;
            const saved::Catalogue catalogue{g->projectList->projects.size(), g->s->allStrats.size()};
            const std::string problem = saved::problemIn(*g, combat, screen, projects, catalogue);
            if (problem.empty()) break;
            const std::string field = problem.substr(0, problem.find(':'));
            const auto value = getFieldByName(first, field);
            if (!value || !setFieldByName(*g, field, {value->dump()}).error.empty()) std::abort();
        }
    }
    GameController* g = nullptr;
};

// One layer that counts the disk waits, made before the first store opens.
CountingVfs* counting() {
    static CountingVfs vfs;
    return &vfs;
}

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

// The disk's own floor, measured beside the saves in the same directory and the same minutes: a
// bare write of so many bytes and the wait until the disk has it. The file is made long enough
// first, so a write never grows it (as the store's journal, written again from its start, does not).
struct DiskFloor {
    static constexpr size_t kFileBytes = 1 << 20;
    explicit DiskFloor(const std::filesystem::path& dir)
        : fd(::open((dir / "floor.bin").c_str(), O_RDWR | O_CREAT, 0644)), bytes(kFileBytes, 'x') {
        if (::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()) || ::fsync(fd) != 0)
            std::abort();
    }
    ~DiskFloor() { ::close(fd); }
    double writeOnce(size_t size) {
        size = std::clamp<size_t>(size, 1, kFileBytes);
        const auto start = std::chrono::steady_clock::now();
        if (::pwrite(fd, bytes.data(), size, 0) != ssize_t(size) || ::fdatasync(fd) != 0) std::abort();
        return micros(std::chrono::steady_clock::now() - start);
    }
    int fd;
    std::vector<char> bytes;
};

// Saves a changed game state, each followed by two floor writes: 20 KB, and as many bytes as the
// save wrote to the journal. The journal passes 1 MB within the first hundred or so saves; only
// the saves after the first 200 are counted, all past that mark. With a range of 1 the game
// carries five hours of graphs, growing by the seconds between saves. Each save is timed twice:
// the main thread's part (the records made and handed to the writer), and until the writer has it
// on the disk. The floors wait until the writer is idle (a fold after the save done), as saves
// 2.5 s apart find it.
struct SaveFigures {
    std::vector<double> handedOver, written, floor, sameSizeFloor;
    unsigned long syncs = 0;
    unsigned long long bytes = 0, journalBytes = 0;
    size_t counted = 0;
};

void timeSaves(benchmark::State& state, GameOnDisk& disk, SaveManager& saves, GameController& g,
               SaveFigures& out, bool newLengths = false) {
    stats::History& history = *g.statistics;
    if (state.range(0)) addSeconds(history, 5 * 3600);
    DiskFloor floor(disk.dir);
    CountingVfs* vfs = counting();
    constexpr int kWarmUp = 200;
    constexpr size_t kFloorBytes = 20 * 1024;
    int n = 0;
    unsigned long syncsBefore = 0;
    unsigned long long bytesBefore = 0, journalBefore = 0;
    for (auto _ : state) {
        g.ticks += 1;
        // The numbers of a game in play take more or fewer digits from one save to the next, and
        // the game's record is then written anew rather than over itself.
        if (newLengths) g.funds = 1.5 * std::pow(10.0, double(n % 4));
        if (state.range(0)) addSeconds(history, 2 + uint32_t(n % 2));
        disk.prefs->waitUntilIdle();
        if (n == kWarmUp) {
            syncsBefore = vfs->syncs();
            bytesBefore = vfs->bytesWritten();
            journalBefore = vfs->journalBytesWritten();
        }
        const unsigned long long journalAtStart = vfs->journalBytesWritten();
        const auto start = std::chrono::steady_clock::now();
        saves.QueueSave(0);
        const auto handed = std::chrono::steady_clock::now();
        if (!saves.WaitForWrites() || saves.lastSaveFailed()) state.SkipWithError("a save failed");
        const auto written = std::chrono::steady_clock::now();
        const size_t saveBytes = size_t(vfs->journalBytesWritten() - journalAtStart);
        disk.prefs->waitUntilIdle();
        const double floorTook = floor.writeOnce(kFloorBytes);
        const double sameSizeTook = floor.writeOnce(saveBytes);
        if (++n <= kWarmUp) continue;
        out.handedOver.push_back(micros(handed - start));
        out.written.push_back(micros(written - start));
        out.floor.push_back(floorTook);
        out.sameSizeFloor.push_back(sameSizeTook);
        ++out.counted;
    }
    disk.prefs->waitUntilIdle();  // the folds count with the saves
    out.syncs = vfs->syncs() - syncsBefore;
    out.bytes = vfs->bytesWritten() - bytesBefore;
    out.journalBytes = vfs->journalBytesWritten() - journalBefore;
}

void reportFigures(benchmark::State& state, const SaveFigures& f) {
    const double n = f.counted ? double(f.counted) : 1;
    const double save50 = percentile(f.written, 0.5), save99 = percentile(f.written, 0.99);
    state.counters["syncs per save"] = double(f.syncs) / n;
    state.counters["disk bytes per save"] = double(f.bytes) / n;
    state.counters["journal bytes per save"] = double(f.journalBytes) / n;
    state.counters["main thread p50 us"] = percentile(f.handedOver, 0.5);
    state.counters["main thread max us"] = percentile(f.handedOver, 1.0);
    state.counters["save p50 us"] = save50;
    state.counters["save p99 us"] = save99;
    state.counters["save max us"] = percentile(f.written, 1.0);
    auto floor = [&](const std::vector<double>& times, const std::string& name) {
        const double floor50 = percentile(times, 0.5), floor99 = percentile(times, 0.99);
        state.counters[name + " p50 us"] = floor50;
        state.counters[name + " p99 us"] = floor99;
        state.counters["p50 / " + name] = floor50 > 0 ? save50 / floor50 : 0;
        state.counters["p99 / " + name] = floor99 > 0 ? save99 / floor99 : 0;
    };
    floor(f.floor, "floor");                    // 20 KB
    floor(f.sameSizeFloor, "same-size floor");  // the save's own bytes
}

// As the game saves: every save waits until the disk has it.
void BM_SaveGame(benchmark::State& state) {
    counting();  // before the store opens
    MidGame game;
    SaveManager& saves = *game.g->saveManager;
    SaveFigures figures;
    timeSaves(state, game, saves, *game.g, figures);
    reportFigures(state, figures);
    reportSizes(state, saves, *game.g->statistics);
}
BENCHMARK(BM_SaveGame)->ArgName("history")->Arg(0)->Arg(1)->Iterations(2200)->Unit(benchmark::kMicrosecond);

// As in play: the game's record takes a new length at most saves.
void BM_SaveGameInPlay(benchmark::State& state) {
    counting();
    MidGame game;
    SaveManager& saves = *game.g->saveManager;
    SaveFigures figures;
    timeSaves(state, game, saves, *game.g, figures, true);
    reportFigures(state, figures);
    reportSizes(state, saves, *game.g->statistics);
}
BENCHMARK(BM_SaveGameInPlay)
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
