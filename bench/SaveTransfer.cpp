// Export, import and restore points of a late game: the business phase played by the autoplayer
// to the release of the hypnodrones (about an hour and a half, with its graphs and nine restore
// points), ten more restore points beside it. Each figure is one whole operation as the window
// runs it, the store's write to the disk included.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Autoplayer.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/ExportFile.h"
#include "persist/RestorePoints.h"
#include "persist/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace {

struct LateGame {
    LateGame() {
        platform::setLogToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "orvandel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        {
            AutoplayOptions options;
            options.dataDir = dir / "data";
            Autoplayer player(options);
            player.run();
            if (player.exitCode() != Autoplayer::kReached) std::abort();
        }
        prefs = std::make_unique<platform::PrefStore>(dir / "data");
        engine.setPrefs(prefs.get());
        registerGameScenes(engine);
        engine.loadSceneNow(kGameScene);
        engine.startPending();
        for (int i = 0; i < 10; ++i) saves()->MakeRestorePoint(SaveManager::RestoreReason::Reset);
        file = dir / "late.json";
        saved::writeExportFile(file, saved::exportText(saves()->GameForExport(), "now"));
    }
    ~LateGame() {
        engine.loadSceneNow(-1);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    SaveManager* saves() const { return GameController::game()->saveManager; }
    std::filesystem::path dir, file;
    std::unique_ptr<platform::PrefStore> prefs;
    platform::Engine engine{1};
};

LateGame& lateGame() {
    static LateGame game;
    return game;
}

void BM_ExportLateGame(benchmark::State& state) {
    LateGame& late = lateGame();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = saved::exportText(late.saves()->GameForExport(), "now");
        if (!saved::writeExportFile(late.file, text).empty()) state.SkipWithError("not written");
        bytes = text.size();
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_ExportLateGame)->Unit(benchmark::kMillisecond);

// Up to the slot holding the imported game on the disk; the new game's start is BM_StartGameWithSavedGame's.
void BM_ImportLateGame(benchmark::State& state) {
    LateGame& late = lateGame();
    for (auto _ : state) {
        const saved::ExportRead read = saved::readExportFile(late.file);
        if (!read.file || !late.saves()->Import(read.file->game).empty()) state.SkipWithError("not imported");
        state.PauseTiming();
        late.engine.loadSceneNow(kGameScene);
        late.engine.startPending();
        state.ResumeTiming();
    }
    state.counters["restore_points"] = double(late.saves()->ListRestorePoints().size());
}
BENCHMARK(BM_ImportLateGame)->Unit(benchmark::kMillisecond);

// A restore point made in play (the ten-minute one): the main thread's part, the save and the
// copy handed to the writer, and the time until the writer has them on the disk.
void BM_RestorePointOfLateGame(benchmark::State& state) {
    LateGame& late = lateGame();
    double mostMain = 0, mostWritten = 0, sumMain = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!late.saves()->MakeRestorePoint(SaveManager::RestoreReason::TenMinutes))
            state.SkipWithError("not made");
        const auto handed = std::chrono::steady_clock::now();
        if (!late.saves()->WaitForWrites()) state.SkipWithError("not written");
        const auto written = std::chrono::steady_clock::now();
        const double main = std::chrono::duration<double, std::milli>(handed - start).count();
        sumMain += main;
        mostMain = std::max(mostMain, main);
        mostWritten =
            std::max(mostWritten, std::chrono::duration<double, std::milli>(written - start).count());
    }
    state.counters["main thread mean ms"] = sumMain / double(state.iterations());
    state.counters["main thread max ms"] = mostMain;
    state.counters["written max ms"] = mostWritten;
}
BENCHMARK(BM_RestorePointOfLateGame)->Unit(benchmark::kMillisecond);

// The menu's list of twenty points of the late game, more than the keeping rule leaves (as a store
// written by hand or by another build may hold): each read and checked as the list shows it.
void BM_ListTwentyRestorePoints(benchmark::State& state) {
    LateGame& late = lateGame();
    std::filesystem::create_directories(late.dir / "twenty");
    platform::PrefStore store(late.dir / "twenty");
    const int32_t newest = late.saves()->ListRestorePoints().front().id;
    const saved::StoredGame game = saved::takeRestorePoint(*late.prefs, newest);
    const std::string info = late.prefs->getString("RESTORE_" + std::to_string(newest));
    for (int id = 1; id <= 20; ++id) {
        const std::string prefix = "RESTORE_" + std::to_string(id);
        for (const auto& [key, value] : game.values)
            if (const auto* text = std::get_if<std::string>(&value))
                store.setString(prefix + "_" + key, *text);
            else
                store.setInt(prefix + "_" + key, std::get<int32_t>(value));
        store.setString(prefix, info);
    }
    size_t listed = 0;
    for (auto _ : state) {
        const auto points = saved::listRestorePoints(store);
        listed = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    if (listed != 20) state.SkipWithError("not twenty");
    state.counters["restore_points"] = double(listed);
}
BENCHMARK(BM_ListTwentyRestorePoints)->Unit(benchmark::kMicrosecond);

// Restore points live in the store's file, which a start reads whole: the store of the late game
// with the points the keeping rule leaves, as the next start of the game opens it.
void BM_OpenStoreWithRestorePoints(benchmark::State& state) {
    LateGame& late = lateGame();
    late.prefs->save();
    const std::filesystem::path copy = late.dir / "copy";
    std::filesystem::create_directories(copy);
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"})
        if (std::filesystem::exists(late.dir / "data" / name))
            std::filesystem::copy_file(late.dir / "data" / name, copy / name,
                                       std::filesystem::copy_options::overwrite_existing);
    size_t keys = 0;
    for (auto _ : state) {
        platform::PrefStore store(copy);
        keys = store.keys().size();
    }
    state.counters["keys"] = double(keys);
    state.counters["restore_points"] = double(late.saves()->ListRestorePoints().size());
}
BENCHMARK(BM_OpenStoreWithRestorePoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
