// Whole games as the autoplayer plays them, with their save and reload: the business phase from
// the first clip to the release of the hypnodrones, on through the Earth phase to the launch of
// the probes, and on through the space phase to the universe made into clips. Game time per second of CPU,
// and the fast steps per second of CPU that implies. The game's start is outside the timed part.
#include <benchmark/benchmark.h>

#include "Autoplayer.h"
#include "platform/Log.h"

namespace {

void playTo(benchmark::State& state, const char* goal) {
    platform::setLogToStderr(false);
    double cpu = 0, steps = 0;
    bool reached = true;
    for (auto _ : state) {
        state.PauseTiming();
        AutoplayOptions options;
        options.seed = uint64_t(state.range(0));
        options.goal = findAutoplayGoal(goal);
        Autoplayer player(options);
        state.ResumeTiming();
        benchmark::DoNotOptimize(player.run());
        state.PauseTiming();
        cpu += player.cpuSeconds();
        steps += player.fastSteps();
        reached = reached && player.exitCode() == Autoplayer::kReached;
        state.ResumeTiming();  // the player and its game are destroyed outside the timed part
    }
    if (!reached) state.SkipWithError("the goal was not reached");
    state.counters["game_s"] = steps / 100 / double(state.iterations());
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["game_s_per_cpu_s"] = cpu > 0 ? steps / 100 / cpu : 0;
    state.counters["fast_steps_per_cpu_s"] = cpu > 0 ? steps / cpu : 0;
}
void BusinessPhase(benchmark::State& state) {
    playTo(state, "release");
}
void ToTheLaunch(benchmark::State& state) {
    playTo(state, "space");
}
BENCHMARK(BusinessPhase)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();
void ToTheUniverse(benchmark::State& state) {
    playTo(state, "universe");
}
BENCHMARK(ToTheLaunch)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK(ToTheUniverse)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
