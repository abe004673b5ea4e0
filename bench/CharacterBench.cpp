// Frames of the player character: walking a circuit with the joystick through
// a field of trees (the reach list filling and emptying, idle and move states
// switching, steering every frame), and standing at a tree while the attack
// clip's hit frames swing at it. Reports nanoseconds per frame and heap
// allocations per frame in steady state, which must be zero. A new tool object
// is made on every attack-state entry (a template copy), so the walk
// keeps clear of the trees' reach and the chop stays in one attack.

#include "testing/AllocationCounter.h"

#include "game/character/tests/CharacterTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

void BM_CharacterWalk(benchmark::State& state) {
    CharacterScene s(/*speed*/ 150.f, /*speedRotate*/ 6.f);
    const int trees = static_cast<int>(state.range(0));
    // Trees in rows away from the path, on the resource layer (overlap and reach).
    for (int i = 0; i < trees; ++i)
        s.AddTarget(
            "Tree", Corvane::AttackType::Wood,
            Vec3(40.f + 3.f * static_cast<float>(i % 20), 0.f, 3.f * static_cast<float>(i / 20)));
    std::uint64_t frame = 0;
    auto feed = [&] {
        // Walk, turn, stop now and then.
        const std::uint64_t phase = frame % 240;
        if (phase < 200)
            s.Push(Vec2(std::sin(static_cast<float>(frame) * 0.02f),
                        std::cos(static_cast<float>(frame) * 0.02f)));
        else
            s.Release();
        ++frame;
    };
    for (int i = 0; i < 600; ++i) {
        feed();
        s.Frame(1.f / 60.f);
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        feed();
        s.Frame(1.f / 60.f);
    }
    const std::uint64_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("the steady-state walk allocated");
}
BENCHMARK(BM_CharacterWalk)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CharacterChop(benchmark::State& state) {
    CharacterScene s;
    const int trees = static_cast<int>(state.range(0));
    auto& tree = s.AddTarget("Tree", Corvane::AttackType::Wood, Vec3(1.f, 0.f, 0.f));
    for (int i = 1; i < trees; ++i)
        s.AddTarget(
            "Tree", Corvane::AttackType::Wood,
            Vec3(40.f + 3.f * static_cast<float>(i % 20), 0.f, 3.f * static_cast<float>(i / 20)));
    for (int i = 0; i < 600; ++i)
        s.Frame(1.f / 60.f);
    tree.hits.clear();
    tree.hits.reserve(1 << 16);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        s.Frame(1.f / 60.f);
        if (tree.hits.size() > (1u << 15)) tree.hits.clear(); // keeps its capacity
    }
    const std::uint64_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("the steady-state chop allocated");
    if (&s.AttackState() != s.character->attackState(Corvane::AttackType::Wood))
        state.SkipWithError("the chop did not stay in the wood attack");
}
BENCHMARK(BM_CharacterChop)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
