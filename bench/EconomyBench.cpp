// Frames of a row of buy zones: the player standing in a zone while its ring
// fills (the trigger point's count and the ring's fill every frame, the other
// zones idle), which must allocate nothing; and whole visits (walk in, the ring
// fills, the panel opens with the zone's price, walk out, the panel closes),
// which must allocate nothing either: the panel re-targets its one buy
// listener instead of handing the button a new one.

#include "testing/AllocationCounter.h"

#include "game/economy/tests/BuyZoneField.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game;
using namespace game::testing;

constexpr float kFrame = 1.f / 60.f;

struct Row : BuyZoneField {
    explicit Row(int count, float timer) {
        for (int i = 0; i < count; ++i)
            specs.emplace_back("Zone" + std::to_string(i), i + 1, 1,
                               std::vector<BlockPriceConfiguration>{{ResourceType::Wood, 5},
                                                                    {ResourceType::Stone, 2}});
        Start();
        for (Zone& z : zones)
            z.point->timer = timer;
        Give(ResourceType::Wood, 3);
    }
};

void BM_BuyZoneRingFilling(benchmark::State& state) {
    Row row(static_cast<int>(state.range(0)), 1e9f); // a ring that never fills
    row.StandIn(row.zones[0]);
    row.Frames(120, kFrame);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        row.Frames(1, kFrame);
    const std::uint64_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("a frame in a filling zone allocated");
    if (!row.zones[0].point->isPlayerInZone) state.SkipWithError("the ring stopped filling");
}
BENCHMARK(BM_BuyZoneRingFilling)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_BuyZoneVisit(benchmark::State& state) {
    Row row(static_cast<int>(state.range(0)), 0.5f);
    std::size_t next = 0;
    const auto visit = [&] {
        row.StandIn(row.zones[next]);
        row.Frames(31, kFrame); // just over the half second
        row.StepOut();
        row.Frames(1, kFrame);
        next = (next + 1) % row.zones.size();
    };
    for (std::size_t i = 0; i < 2 * row.zones.size(); ++i)
        visit();
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        visit();
    const std::uint64_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_visit"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("a visit to a zone allocated");
    state.counters["frames_per_visit"] = 32;
}
BENCHMARK(BM_BuyZoneVisit)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
