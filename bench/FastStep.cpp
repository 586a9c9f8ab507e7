// One fast step of a running business game, of a late Earth game and of a late space game, and one
// long frame of 9,999 fast steps.
// Heap allocations are counted with a replaced global operator new.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "AllocationCount.h"
#include "core/DisplayCalls.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"
#include "prestige/ArtifactManager.h"
#include "projects/ProjectList.h"
#include "space/CombatManager.h"
#include "stats/History.h"
#include "view/LayoutManager.h"

namespace {

// A business game on the real game screen: machines, computing, creativity and the revenue
// tracker running, every statistics text written in every step. Early on, nearly every project
// still waits for its trigger; late, all ten quantum chips run and most projects are bought.
// Late with artifacts: five active, among them the one that makes operations and creativity grow
// with the processors, so every multiplier the step reads is in play.
enum class Stage { Early, Late, LateWithArtifacts };

// A fresh game screen on its own engine.
struct FreshGame {
    FreshGame() {
        platform::setLogToStderr(false);
        registerGameScenes(engine);
        engine.loadSceneNow(kGameScene);
        engine.startPending();
        g = GameController::game();
    }
    // The artifact manager outlives the game: the next benchmark starts without artifacts.
    ~FreshGame() { ArtifactManager::Instance() = ArtifactManager{}; }
    // Owned for this game and activated, as the panel does it.
    void activate(std::initializer_list<int> ids) {
        ArtifactManager& a = g->artifacts();
        for (int id : ids) {
            a.playerOwnedArtifacts.push_back(a.GetArtifactTemplateFromID(id));
            a.playerInactiveArtifacts.push_back(a.GetArtifactTemplateFromID(id));
            a.ActivateArtifact(id);
        }
    }
    platform::Engine engine{1};
    GameController* g = nullptr;
};

struct BusinessGame : FreshGame {
    explicit BusinessGame(Stage stage = Stage::Late) {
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
        g->wireBuyerFlag = 1;
        if (stage != Stage::Early) {
            g->qFlag = 1;
            for (auto& chip : g->qChips) chip.active = 1;
            g->qClock = 1234.56;
            // The projects a player has bought by the time the tenth chip is in.
            for (Project& p : g->projectList->projects) {
                static const std::set<std::string> waiting = {
                    "projectButton35",  "projectButton70",  "projectButton40",  "projectButton40b",
                    "projectButton118", "projectButton119", "projectButton219", "projectButton38",
                    "projectButton29",  "projectButton30",  "projectButton2"};
                if (p.hasTrigger() && !waiting.count(p.id)) {
                    p.flag = 1;
                    p.uses = 0;
                }
            }
            g->projectList->usesChanged();
        }
        if (stage == Stage::LateWithArtifacts) activate({0, 3, 21, 25, 42});
        for (int i = 0; i < 1000; ++i) g->FastLoop();  // warm up: strings reach their size
    }
};

// A late Earth game: the hypnodrones released and every Earth project but the launch bought, tens of
// thousands of drones, hundreds of factories, thousands of farms and batteries, momentum on and the
// swarm active at the slider's middle, every Earth panel on screen and written in every step. With
// artifacts: five that the Earth's machines read, the factories counting as processors among them.
struct EarthGame : FreshGame {
    explicit EarthGame(bool withArtifacts = false) {
        g->compFlag = 1;
        g->processors = 35;
        g->memory = 100;
        g->creativityOn = true;
        g->qFlag = 1;
        for (auto& chip : g->qChips) chip.active = 1;
        for (Project& p : g->projectList->projects)
            if (p.hasTrigger() && p.id != "projectButton46") {
                p.flag = 1;
                p.uses = 0;
            }
        g->projectList->usesChanged();
        g->humanFlag = 0;
        g->trust = 0;
        g->milestoneFlag = 13;
        g->clips = g->unusedClips = 1e26;
        for (displayCalls d :
             {displayCalls::ShowComputations, displayCalls::ShowQuantumComputing,
              displayCalls::HypnoDroneEvent, displayCalls::ShowToth, displayCalls::ShowPowerStuff,
              displayCalls::ShowNanoWireJazz, displayCalls::ShowHarvesterDrones, displayCalls::ShowWireDrones,
              displayCalls::ShowFactoryStuff, displayCalls::ShowSwarm})
            g->reveal(d);
        g->factoryLevel = 200;
        g->factoryRate = 1e14;
        g->factoryBoost = 1000;
        g->harvesterLevel = 25000;
        g->wireDroneLevel = 25000;
        g->harvesterRate *= 1e5;
        g->wireDroneRate *= 1e5;
        g->droneBoost = 2;
        g->farmLevel = 2000;
        g->batteryLevel = 1000;
        g->storedPower = 5e6;
        g->momentum = 1;
        g->powMod = 3;
        g->swarmFlag = 1;
        g->swarmSliderDivElement->slider.setValue(0.5f);
        g->wire = 1e25;
        g->acquiredMatter = 1e25;
        if (withArtifacts) activate({6, 9, 11, 31, 40});
        for (int i = 0; i < 1000; ++i) g->FastLoop();  // warm up: strings reach their size
    }
};

// A late space game: billions of probes spread over every design value, replicating, exploring,
// building and drifting, drifters past the battles' trigger with a battle on the field. With
// artifacts: five that add to the probes' design.
struct SpaceGame : FreshGame {
    explicit SpaceGame(bool withArtifacts = false) {
        g->layoutManager->ShowComputations();
        g->layoutManager->ShowExploration();
        g->layoutManager->ShowCombat();
        g->humanFlag = 0;
        g->spaceFlag = 1;
        g->compFlag = 1;
        // A game in space has bought its way through the business and the Earth.
        for (const auto* rows : {&businessProjectRows(), &earthProjectRows()})
            for (const ProjectRow& row : *rows)
                if (Project* p = g->projectList->FindProjectById(std::string("projectButton") + row.number)) {
                    p->flag = 1;
                    p->uses = 0;
                }
        g->projectList->usesChanged();
        g->probeCount = 5e9;
        g->drifterCount = 3e8;
        g->probeTrust = 20;
        g->probeSpeed = 3;
        g->probeNav = 3;
        g->probeRep = 4;
        g->probeHaz = 3;
        g->probeFac = 2;
        g->probeHarv = 2;
        g->probeWire = 2;
        g->probeCombat = 1;
        g->unusedClips = 1e40;
        g->combat->createBattle();
        if (withArtifacts) activate({19, 20, 33, 34, 38});
        // Warm up past the project that is offered at step 10,001, whose box is made then.
        for (int i = 0; i < 12000; ++i) g->FastLoop();
    }
};

void BM_FastStepSpace(benchmark::State& state) {
    SpaceGame game(state.range(0) == 1);
    long allocs = 0, n = 0;
    for (auto _ : state) {
        // Replication, hazards and drift do not balance: the probes are put back now and then.
        if (++n % 4096 == 0) game.g->probeCount = 5e9;
        // Counted over the step alone, so the benchmark's own work between steps does not count.
        const long before = allocations.load(std::memory_order_relaxed);
        game.g->FastLoop();
        allocs += allocations.load(std::memory_order_relaxed) - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocs/step"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.counters["probes"] = game.g->probeCount;
}
BENCHMARK(BM_FastStepSpace)->ArgName("artifacts")->Arg(0)->Arg(1);

// Allocations are counted over the steps alone, not the benchmark's own work between them.
void fastSteps(benchmark::State& state, FreshGame& game) {
    long allocs = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        game.g->FastLoop();
        allocs += allocations.load(std::memory_order_relaxed) - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocs/step"] = benchmark::Counter(double(allocs) / double(state.iterations()));
}

void BM_FastStep(benchmark::State& state) {
    BusinessGame game(Stage(state.range(0)));
    fastSteps(state, game);
}
BENCHMARK(BM_FastStep)
    ->ArgName("stage")
    ->Arg(int(Stage::Early))
    ->Arg(int(Stage::Late))
    ->Arg(int(Stage::LateWithArtifacts));

void BM_FastStepLateEarth(benchmark::State& state) {
    EarthGame game(state.range(0) == 1);
    fastSteps(state, game);
}
BENCHMARK(BM_FastStepLateEarth)->ArgName("artifacts")->Arg(0)->Arg(1);

// Fast steps as frames run them: a batch of n steps of which only the last writes the screen.
// At 60 frames a second a frame runs one or two steps; minimized the window wakes every 100 ms.
void BM_FastStepsOfAFrame(benchmark::State& state) {
    BusinessGame game;
    const long n = long(state.range(0));
    long before = allocations.load();
    for (auto _ : state) {
        game.g->runFastSteps(n);
        benchmark::ClobberMemory();
    }
    state.counters["per step"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/step"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations() * n));
}
BENCHMARK(BM_FastStepsOfAFrame)->ArgName("steps")->Arg(2)->Arg(10)->Arg(100);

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

// Offering and pricing the projects alone: every trigger asked, every shown cost checked.
void BM_ManageProjects(benchmark::State& state) {
    BusinessGame game;
    for (auto _ : state) {
        game.g->manageProjects();
        benchmark::ClobberMemory();
    }
    state.counters["shown"] = double(game.g->activeProjects.size());
}
BENCHMARK(BM_ManageProjects);
void BM_ManageProjectsNoTriggers(benchmark::State& state) {
    BusinessGame game;
    for (auto* p : game.g->projectList->offerable()) p->uses = 0;
    game.g->projectList->usesChanged();
    for (auto _ : state) {
        game.g->manageProjects();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ManageProjectsNoTriggers);

// The quantum chips alone, all ten on.
void BM_QuantumChips(benchmark::State& state) {
    BusinessGame game;
    for (auto _ : state) {
        game.g->quantumCompute();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QuantumChips);

// The statistics' sample, which the fast step takes once in a hundred steps (once a second).
void BM_StatisticsSample(benchmark::State& state) {
    BusinessGame game;
    stats::History& history = *game.g->statistics;
    long before = allocations.load();
    for (auto _ : state) {
        game.g->ticks += 100;
        history.sample(*game.g);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/sample"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_StatisticsSample);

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
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_FrameOf9999FastSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
