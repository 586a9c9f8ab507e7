// Starting the game screen on a saved mid-business game: fresh values, every screen object, the
// load over scratch copies, the replayed reveals and the rebuilt project boxes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "projects/ProjectList.h"
#include "view/LayoutManager.h"

namespace {

struct SavedGame {
    SavedGame() {
        platform::setLogToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "orvandel-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        prefs = std::make_unique<platform::PrefStore>(dir);
        engine.setPrefs(prefs.get());
        registerGameScenes(engine);
        engine.loadSceneNow(kGameScene);
        engine.startPending();
        GameController* g = GameController::game();
        // Some way into the business phase: most panels revealed and projects shown.
        g->clips = 2000;
        for (int i = 0; i < 3; ++i) g->FastLoop();
        g->memory = 30;
        g->trust = 20;
        g->nextTrust = 1e18;
        g->funds = 1e6;
        g->standardOps = 30000;
        g->wirePurchase = 20;
        g->processors = 6;
        for (int i = 0; i < 3; ++i) g->FastLoop();
        for (Project* p : {g->projectList->project42, g->projectList->project21, g->projectList->project50,
                           g->projectList->project26})
            if (p->element) p->element->button.tap();
        g->layoutManager->ShowClippers();
        g->clipmakerLevel = 40;
        for (int i = 0; i < 100; ++i) g->FastLoop();
        g->saveManager->SaveGame(0);
    }
    ~SavedGame() {
        engine.loadSceneNow(-1);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<platform::PrefStore> prefs;
    platform::Engine engine{1};
};

void BM_StartGameWithSavedGame(benchmark::State& state) {
    SavedGame saved;
    for (auto _ : state) {
        saved.engine.loadSceneNow(kGameScene);
        saved.engine.startPending();
        benchmark::DoNotOptimize(GameController::game());
    }
    GameController* g = GameController::game();
    state.counters["shown projects"] = double(g ? g->activeProjects.size() : 0);
}
BENCHMARK(BM_StartGameWithSavedGame)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        double m = 0;
        for (double x : v) m = std::max(m, x);
        return m;
    });

}  // namespace

BENCHMARK_MAIN();
