// The whole farm under load: one frame of game logic and physics (no drawing) with every
// nest of all seven rooms holding a chicken and 990 eggs in the pile of the room on
// screen, and one save of that farm.
#include <benchmark/benchmark.h>

#include "full_farm.h"

using cw::bench::FullFarm;

static void BM_FarmFrameAllNestsFull990Eggs(benchmark::State& state) {
    FullFarm farm;
    for (auto _ : state) {
        farm.engine->Frame(1.0 / 60);
        state.PauseTiming();
        FullFarm::Trim();
        state.ResumeTiming();
    }
    state.counters["eggs"] = static_cast<double>(cw::PlayView::physEggs.size());
    state.counters["nests"] = 63;
    int frozen = 0;
    for (auto& h : cw::PlayView::physEggs)
        if (h && !h->updating()) ++frozen;
    state.counters["frozen"] = frozen;
    state.counters["awake"] = cw::PhysicsWorld::Current().awakeBodyCount();
    state.counters["routines"] = static_cast<double>(farm.engine->routineCount());
}
BENCHMARK(BM_FarmFrameAllNestsFull990Eggs)->Unit(benchmark::kMicrosecond);

static void BM_SaveFullFarm(benchmark::State& state) {
    FullFarm farm;
    for (auto _ : state) benchmark::DoNotOptimize(farm.gc->SaveGameState());
}
BENCHMARK(BM_SaveFullFarm)->Unit(benchmark::kMicrosecond);
