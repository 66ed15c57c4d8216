// The physics playing the opening break to rest, as the game plays it, with
// the clock ticking every millisecond (the game's tick) and every 16 ms (a
// frame at 60 Hz). Reports the time per break and the collisions between
// balls simulated per second of computing.

#include "physics/PgCollisionDetector.h"
#include "physics/PgSimulation.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void breakToRest(benchmark::State& state)
{
    const double tick = static_cast<double>(state.range(0));
    std::uint64_t seed = 0;
    std::uint64_t collisions = 0;
    std::uint64_t contacts = 0;
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto simulation = PgSimulation::forBreak(++seed % 100);
        state.ResumeTiming();
        if (!simulation->runUntilRest(tick, 10'000'000))
            state.SkipWithError("the break did not come to rest");
        collisions += simulation->detector()->ballCollisionCount();
        contacts += simulation->detector()->bumperCollisionCount();
        ticks += simulation->ticks();
    }
    const double breaks = static_cast<double>(state.iterations());
    state.counters["collisions/s"] = benchmark::Counter(static_cast<double>(collisions), benchmark::Counter::kIsRate);
    state.counters["collisions/break"] = static_cast<double>(collisions) / breaks;
    state.counters["cushion contacts/break"] = static_cast<double>(contacts) / breaks;
    state.counters["ticks/break"] = static_cast<double>(ticks) / breaks;
}

BENCHMARK(breakToRest)->ArgName("tick_ms")->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
