// One frame of the loop with 1,000 components, each running a routine that waits 0.05 s.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {
class Ticker : public cw::Component {
public:
    int ticks = 0;
    void Start() override { StartRoutine(Loop()); }
    cw::Routine Loop() {
        while (true) {
            ++ticks;
            co_await cw::Wait::Seconds(0.05);
        }
    }
};
}  // namespace

static void BM_FrameWith1000Routines(benchmark::State& state) {
    cw::Engine engine;
    for (int i = 0; i < 1000; ++i) cw::CreateObject("ticker")->AddComponent<Ticker>();
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.SetLabel("1000 components, 0.05 s waits");
}
BENCHMARK(BM_FrameWith1000Routines);
