// 5,000 running tweens of every kind, advanced by whole engine frames.
// Reports nanoseconds per tween per frame and heap allocations per frame in
// steady state (which must be zero).

#include "testing/AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

#include <benchmark/benchmark.h>

namespace {

// Starts one endless tween, its kind picked by i % 8 and its length by i % 5. The benchmark calls
// this once per object, then times whole engine frames. Every branch sets -1 loops, because the
// later check that all tweens are still active would fail if any could finish.
void StartTween(platform::TweenService& tweens, platform::SceneObject& o, platform::Image& image,
                float& value, int i) {
    using namespace platform;
    // Gives 0.5 to 0.9 seconds. As 5 and 8 share no factor, all 40 pairings of length and kind
    // occur.
    const float duration = 0.5f + 0.1f * static_cast<float>(i % 5);
    Transform& t = o.transform();
    switch (i % 8) {
    case 0:
        tweens.Move(t, Vec3(5.f, 0.f, 5.f), duration).SetLoops(-1);
        break;
    case 1:
        tweens.LocalScale(t, Vec3(2.f), duration).SetEase(Ease::CubicOut).SetLoops(-1);
        break;
    case 2:
        tweens.ShakeScale(t, duration, 0.2f, 10, 90.f, true).SetLoops(-1);
        break;
    case 3:
        tweens.LocalRotateBy(t, Vec3(0.f, 360.f, 0.f), duration)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
        break;
    case 4:
        tweens.Jump(t, Vec3(3.f, 0.f, 0.f), 1.f, 1, duration).SetLoops(-1);
        break;
    case 5:
        tweens.Fade(image, 0.f, duration).SetLoops(-1);
        break;
    case 6:
        tweens.Fill(image, 0.f, duration).SetEase(Ease::CubicIn).SetLoops(-1);
        break;
    default:
        // The setter keeps a reference to the caller's float, so that float must stay in place
        // while frames run.
        tweens.Float(0.f, 1.f, duration, [&value](float v) { value = v; }).SetLoops(-1);
        break;
    }
}

void BM_RunningTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::Engine engine;
    auto& tweens = engine.AddService<platform::TweenService>(engine);
    // Sized once and never grown, since reallocation would leave the setters' references dangling.
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        platform::SceneObject& o = engine.scene().CreateObject("tweened");
        auto& image = o.AddComponent<platform::Image>();
        StartTween(tweens, o, image, values[static_cast<std::size_t>(i)], i);
    }
    // Warm up: every tween starts and loops at least once.
    for (int i = 0; i < 120; ++i)
        engine.RunFrame(1.f / 60.f);
    if (tweens.activeCount() != static_cast<std::size_t>(count))
        state.SkipWithError("not every tween is running");

    // Read after the warm-up, so setup allocations stay out of the difference.
    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state)
        engine.RunFrame(1.f / 60.f);
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;

    // An inverted rate is seconds per tween per frame: 100 microseconds over 5,000 tweens gives
    // 2e-8, printed as 20n.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // Tests the raw total, so a single allocation in any timed frame fails the run.
    if (allocs != 0) state.SkipWithError("the steady-state frame allocated");
}
BENCHMARK(BM_RunningTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
