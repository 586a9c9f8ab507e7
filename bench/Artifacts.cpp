// The artifact manager's work when the active list changes: the multipliers made again from five
// active artifacts, and an activation with its deactivation (the manager alone, no game screen).
#include <benchmark/benchmark.h>

#include "prestige/ArtifactManager.h"

namespace {

ArtifactManager withOwned(std::initializer_list<int> ids) {
    ArtifactManager a;
    for (int id : ids) {
        a.playerOwnedArtifacts.push_back(a.GetArtifactTemplateFromID(id));
        a.playerInactiveArtifacts.push_back(a.GetArtifactTemplateFromID(id));
    }
    return a;
}

void BM_SetupArtifactMultsFiveActive(benchmark::State& state) {
    ArtifactManager a = withOwned({0, 6, 21, 35, 41});
    for (int id : {0, 6, 21, 35, 41}) a.ActivateArtifact(id);
    for (auto _ : state) {
        a.SetupArtifactMults();
        benchmark::DoNotOptimize(a.clipperMult);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetupArtifactMultsFiveActive);

void BM_ActivateAndDeactivateAFifth(benchmark::State& state) {
    ArtifactManager a = withOwned({0, 6, 21, 35, 41});
    for (int id : {0, 6, 21, 35}) a.ActivateArtifact(id);
    for (auto _ : state) {
        a.ActivateArtifact(41);
        a.DeactivateArtifact(41);
        benchmark::DoNotOptimize(a.processorsAdd);
    }
}
BENCHMARK(BM_ActivateAndDeactivateAFifth);

}  // namespace

BENCHMARK_MAIN();
