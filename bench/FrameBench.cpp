// One engine frame over many live components that each override Update.
// Reports nanoseconds per component callback and heap allocations per frame in
// steady state (which must be zero). Then the same components asleep: a frame
// over them costs next to nothing whatever their number (nanoseconds per
// sleeper, a few hundredths: one bit each).

#include "testing/AllocationCounter.h"

#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

class Spinner : public platform::Component {
public:
    void Update() override {
        angle += speed * engine().time().deltaTime;
        if (angle > 360.f) angle -= 360.f;
    }
    float angle = 0.f;
    float speed = 90.f;
};

// `count` spinners, asleep or not; after a warm-up (starts run, lists are built,
// every buffer reaches its size) the benchmark's frames, reported per spinner
// under `perSpinner`.
void MeasureSpinners(benchmark::State& state, bool asleep, const char* perSpinner) {
    const int count = static_cast<int>(state.range(0));
    platform::Engine engine;
    for (int i = 0; i < count; ++i) {
        auto& spinner = engine.scene().CreateObject("spinner").AddComponent<Spinner>();
        spinner.speed = 10.f + static_cast<float>(i % 7);
        spinner.SetSleeping(asleep);
    }
    for (int i = 0; i < 3; ++i)
        engine.RunFrame(1.f / 60.f);

    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state)
        engine.RunFrame(1.f / 60.f);
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;

    state.counters[perSpinner] =
        benchmark::Counter(static_cast<double>(state.iterations()) * std::max(count, 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("the steady-state frame allocated");
}

void BM_FrameOverComponents(benchmark::State& state) {
    MeasureSpinners(state, false, "time_per_callback");
}
BENCHMARK(BM_FrameOverComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOverSleepingComponents(benchmark::State& state) {
    MeasureSpinners(state, true, "time_per_sleeper");
}
BENCHMARK(BM_FrameOverSleepingComponents)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
