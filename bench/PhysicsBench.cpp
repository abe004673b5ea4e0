// The physics world under a town-sized load: 2,000 static colliders (trees,
// stones, walls), 200 dynamic bodies walking about, 50 static trigger zones
// they pass through. Reports the time of one physics step (one frame holding
// exactly one step, the bodies' FixedUpdate included) and of sphere overlap
// queries of radius 2, with heap allocations in steady state: our own
// (operator new) and Box2D's (b2Alloc, counted by interposing Box2D's default
// allocator, which the shared library calls through its PLT).

#include "testing/AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
std::atomic<std::uint64_t> g_box2dAllocations{0};
std::uint64_t Box2DAllocationCount() {
    return g_box2dAllocations.load(std::memory_order_relaxed);
}
} // namespace

// Box2D's default allocator, replaced for this program to count its calls.
void* b2Alloc_Default(int size) {
    g_box2dAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) {
    std::free(mem);
}

namespace {

using namespace platform;

constexpr float kHalfSize = 100.f; // the town is 200 m x 200 m

// Walks in slowly turning circles, back towards the middle near the edge.
class Walker : public Component {
public:
    void FixedUpdate() override {
        const float dt = engine().time().fixedDeltaTime;
        heading += turnRate * dt;
        const Vec3 p = transform().position();
        if (std::fabs(p.x) > kHalfSize - 5.f || std::fabs(p.z) > kHalfSize - 5.f)
            heading = std::atan2(-p.x, -p.z);
        body->SetVelocity(Vec3(std::sin(heading), 0.f, std::cos(heading)) * speed);
    }
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerExit(Collider&) override { ++contacts; }

    Rigidbody* body = nullptr;
    float heading = 0.f;  // radians
    float turnRate = 0.f; // radians per second
    float speed = 4.f;    // metres per second
    int contacts = 0;
};

struct Town {
    Engine engine;
    PhysicsWorld& world = engine.AddService<PhysicsWorld>();

    Town() {
        Scene& scene = engine.scene();
        Random& random = engine.random();
        auto at = [&](float margin) {
            return Vec3(random.Range(-kHalfSize + margin, kHalfSize - margin), 0.f,
                        random.Range(-kHalfSize + margin, kHalfSize - margin));
        };
        scene.BeginLoad();
        for (int i = 0; i < 2000; ++i) {
            SceneObject& o = scene.CreateObject("static");
            o.transform().SetPosition(at(1.f));
            o.SetLayer(i % 3 + 8);
            if (i % 4 == 0) {
                o.transform().SetEulerAngles(Vec3(0.f, random.Range(0.f, 360.f), 0.f));
                o.AddComponent<BoxCollider>().size = Vec3(random.Range(1.f, 4.f), 2.f, 1.f);
            } else {
                o.AddComponent<SphereCollider>().radius = random.Range(0.3f, 0.8f);
            }
        }
        for (int i = 0; i < 50; ++i) {
            SceneObject& o = scene.CreateObject("zone");
            o.transform().SetPosition(at(10.f));
            auto& zone = o.AddComponent<BoxCollider>();
            zone.size = Vec3(6.f, 1.f, 6.f);
            zone.isTrigger = true;
        }
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = scene.CreateObject("walker");
            o.transform().SetPosition(at(10.f));
            auto& capsule = o.AddComponent<CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            auto& body = o.AddComponent<Rigidbody>();
            body.freezeRotation = true;
            body.linearDamping = 1.f;
            auto& walker = o.AddComponent<Walker>();
            walker.body = &body;
            walker.heading = random.Range(0.f, 6.28f);
            walker.turnRate = random.Range(-0.5f, 0.5f);
        }
        scene.EndLoad();
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    const std::uint64_t box2dBefore = Box2DAllocationCount();
    Town town;
    // Shows the count works: building the world allocates Box2D's pools.
    const std::uint64_t box2dSetup = Box2DAllocationCount() - box2dBefore;
    const float step = town.engine.time().fixedDeltaTime;
    // Warm up: every list and Box2D pool reaches the size this load needs.
    for (int i = 0; i < 1500; ++i)
        town.engine.RunFrame(step);

    // Counted inside the loop, so the benchmark library's own start and end of
    // the loop are left out.
    std::uint64_t ours = 0, oursEnd = 0, box2d = 0, box2dEnd = 0;
    bool first = true;
    double solverMs = 0.0;
    for (auto _ : state) {
        if (first) {
            ours = bench::AllocationCount();
            box2d = Box2DAllocationCount();
            first = false;
        }
        town.engine.RunFrame(step);
        solverMs += town.world.lastSolverMilliseconds();
        oursEnd = bench::AllocationCount();
        box2dEnd = Box2DAllocationCount();
    }
    // The same count over a further 5,000 steps outside the benchmark loop, so
    // nothing of the benchmark library can be in it.
    const std::uint64_t quietOurs = bench::AllocationCount();
    const std::uint64_t quietBox2d = Box2DAllocationCount();
    for (int i = 0; i < 5000; ++i)
        town.engine.RunFrame(step);
    const double quietAllocs = static_cast<double>(bench::AllocationCount() - quietOurs);
    const double quietBox2dAllocs = static_cast<double>(Box2DAllocationCount() - quietBox2d);
    const double ourAllocs = static_cast<double>(oursEnd - ours);
    const double box2dAllocs = static_cast<double>(box2dEnd - box2d);
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_in_5k_quiet_steps"] = quietAllocs;
    state.counters["box2d_allocs_in_5k_quiet_steps"] = quietBox2dAllocs;
    state.counters["time_per_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["box2d_step_us"] = 1000.0 * solverMs / steps;
    state.counters["allocs_per_step"] = ourAllocs / steps;
    state.counters["box2d_allocs_per_step"] = box2dAllocs / steps;
    state.counters["box2d_allocs_setup"] = static_cast<double>(box2dSetup);
    state.counters["trigger_contacts"] = static_cast<double>(town.world.triggerContactCount());
    state.counters["colliders"] = static_cast<double>(town.world.colliderCount());
    state.counters["contact_changes"] = static_cast<double>(town.world.triggerChangeCount());
    // Contacts begin and end all the time here; after the warm-up no step may allocate.
    if (ourAllocs + box2dAllocs + quietAllocs + quietBox2dAllocs > 0.0)
        state.SkipWithError("a physics step allocated after the warm-up");
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere10k(benchmark::State& state) {
    Town town;
    const float step = town.engine.time().fixedDeltaTime;
    for (int i = 0; i < 50; ++i)
        town.engine.RunFrame(step);
    std::vector<Vec3> centres;
    for (int i = 0; i < 10000; ++i)
        centres.emplace_back(town.engine.random().Range(-kHalfSize, kHalfSize), 0.f,
                             town.engine.random().Range(-kHalfSize, kHalfSize));
    std::vector<Handle<Collider>> found;
    found.reserve(64);
    const LayerMask mask = (1u << 8) | (1u << 9) | 1u; // two of three static layers, and walkers
    for (const Vec3& c : centres)
        town.world.OverlapSphere(c, 2.f, mask, found); // warm

    std::size_t hits = 0;
    std::uint64_t ours = 0, oursEnd = 0, box2d = 0, box2dEnd = 0;
    bool first = true;
    for (auto _ : state) {
        if (first) {
            ours = bench::AllocationCount();
            box2d = Box2DAllocationCount();
            first = false;
        }
        for (const Vec3& c : centres) {
            town.world.OverlapSphere(c, 2.f, mask, found);
            hits += found.size();
        }
        oursEnd = bench::AllocationCount();
        box2dEnd = Box2DAllocationCount();
    }
    const double ourAllocs = static_cast<double>(oursEnd - ours);
    const double box2dAllocs = static_cast<double>(box2dEnd - box2d);
    const double batches = static_cast<double>(state.iterations());
    state.counters["time_per_query"] = benchmark::Counter(
        batches * 10000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_10k"] = ourAllocs / batches;
    state.counters["box2d_allocs_per_10k"] = box2dAllocs / batches;
    state.counters["hits_per_query"] = static_cast<double>(hits) / (batches * 10000.0);
}
BENCHMARK(BM_OverlapSphere10k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
