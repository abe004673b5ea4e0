// Navigation and animators over many agents and animators in steady state.
// Reports time per frame and heap allocations per frame (the aim is zero).
//
//   BM_CrowdFrame/N     N agents crossing a 200 x 200 m mesh with 100 obstacles;
//                       each picks a new far destination when it arrives
//   BM_AnimatorFrame/N  N animators switching states by parameters, firing events
//   BM_BuildNavMesh     building that 200 x 200 m mesh once (set-up cost)

#include "testing/AllocationCounter.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorService.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace platform;

// Each benchmark builds its own Engine, adds the service it measures and fills the scene. The two
// frame benchmarks then run unmeasured frames, read the allocation count just before and after the
// timed loop, and report an error if it moved. Wanderer and AnimationDriver keep the load going
// from inside RunFrame: one hands its NavAgent new goals, the other changes the parameters of its
// Animator. BuildField gives the mesh and crowd benchmarks their ground and obstacles, and must
// run before the mesh is built.
constexpr float kHalf = 100.f; // the field is 200 x 200 m

// Walks to a random far point of the field, and to another once there.
class Wanderer : public Component {
public:
    // Update uses the cached pointer unchecked, so the object needs its NavAgent before the first
    // frame.
    void Start() override { agent_ = object().GetComponent<NavAgent>(); }
    void Update() override {
        // A walker with no destination passes as well as one that has arrived, so the first trip
        // needs no special case.
        if (agent_->hasDestination() && !agent_->hasArrived()) return;
        Random& r = engine().random();
        // Scaling by 0.8 keeps the goal on the field: from x = 90 it lies between -87 and -57, and
        // even from the edge at 100 it gets no further than -95. Near the middle the random part
        // dominates and trips are short.
        const Vec3 p = transform().position();
        // The far side of the field from where it stands, give or take.
        const Vec3 goal{-p.x * 0.8f + r.Range(-15.f, 15.f), 0.f,
                        -p.z * 0.8f + r.Range(-15.f, 15.f)};
        // A refused goal is not counted. While the agent still has no destination or counts as
        // arrived, the next Update draws another.
        if (agent_->SetDestination(goal)) ++trips;
    }
    int trips = 0; // destinations taken

private:
    NavAgent* agent_ = nullptr;
};

// The layout depends on the order of the random draws, so adding or moving one changes every later
// obstacle and, in the crowd benchmark, the walkers too.
void BuildField(Engine& engine) {
    Scene& scene = engine.scene();
    scene.CreateObject("ground").AddComponent<NavSurface>().size = {2.f * kHalf, 0.f, 2.f * kHalf};
    Random& r = engine.random();
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = scene.CreateObject("obstacle");
        o.transform().SetPosition({r.Range(-85.f, 85.f), 1.f, r.Range(-85.f, 85.f)});
        o.transform().SetRotation(math::AngleAxis(r.Range(0.f, 90.f), math::Up()));
        NavObstacle& ob = o.AddComponent<NavObstacle>();
        // Even indices become boxes and odd ones cylinders, 50 of each. The box branch sets only
        // the size and leaves the shape at its default.
        if (i % 2 == 0) {
            ob.size = {r.Range(2.f, 10.f), 2.f, r.Range(1.f, 4.f)};
        } else {
            ob.shape = NavObstacleShape::Cylinder;
            ob.radius = r.Range(0.5f, 3.f);
        }
    }
}

void BM_BuildNavMesh(benchmark::State& state) {
    Engine engine;
    NavMeshService& nav = engine.AddService<NavMeshService>();
    BuildField(engine);
    // Geometry is gathered once outside the loop, so the time covers Build alone.
    const NavMeshGeometry geo = NavMeshService::CollectGeometry(engine.scene());
    int polys = 0;
    for (auto _ : state) {
        const NavMeshBuildStatus s = nav.Build(geo);
        if (!s.ok) state.SkipWithError(s.error.c_str());
        polys = s.polygonCount;
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_BuildNavMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    NavMeshService& nav = engine.AddService<NavMeshService>();
    BuildField(engine);
    // The mesh is built before any walker exists, from the ground and obstacles only.
    const NavMeshBuildStatus s = nav.Build(engine.scene());
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    Random& r = engine.random();
    std::vector<Wanderer*> walkers;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        SceneObject& o = engine.scene().CreateObject("walker");
        o.transform().SetPosition({r.Range(-95.f, 95.f), 0.f, r.Range(-95.f, 95.f)});
        NavAgent& a = o.AddComponent<NavAgent>();
        a.speed = r.Range(3.f, 6.f);
        a.stoppingDistance = 1.f;
        // The raw pointers are kept while more components are added, so a component must stay at
        // its address once created.
        agents.push_back(&a);
        walkers.push_back(&o.AddComponent<Wanderer>());
    }
    // Warm up: paths are planned, the crowd's buffers and the frame lists reach their size.
    for (int i = 0; i < 600; ++i)
        engine.RunFrame(1.f / 60.f);

    // Trips made during the warm-up are taken off later, so the counter covers only the measured
    // frames.
    int tripsBefore = 0;
    for (const Wanderer* w : walkers)
        tripsBefore += w->trips;
    double speedSum = 0.0;
    // Read after both vectors are filled and the warm-up is over, so their growth is not counted.
    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        engine.RunFrame(1.f / 60.f);
        for (const NavAgent* a : agents)
            speedSum += glm::length(a->velocity());
    }
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
    // Starts below zero: 130 trips before and 142 after leave 12.
    int trips = -tripsBefore;
    for (const Wanderer* w : walkers)
        trips += w->trips;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["new_destinations"] = trips;
    // The mean is over agents and frames, standing agents included: 50 agents over 1,000 frames
    // divide by 50,000.
    state.counters["mean_speed_m_s"] = speedSum / (frames * count);
    // Tests the raw total, as one allocation in 10,000 frames would show as a mere 0.0001 per
    // frame.
    if (allocs != 0) state.SkipWithError("the steady-state frame allocated");
}
BENCHMARK(BM_CrowdFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Flips the animator's parameters by id every few frames, as gameplay code does.
class AnimationDriver : public Component {
public:
    void Start() override { animator_ = object().GetComponent<Animator>(); }
    void Update() override {
        // The increment here also serves the lines below, so this must stay first. Walk flips on
        // frames 30, 60, 90 and so on; on frame 90 the attack trigger is set as well.
        if (++frame_ % 30 == 0) animator_->SetBool(kWalk, !animator_->GetBool(kWalk));
        if (frame_ % 45 == 0) animator_->SetTrigger(kAttack);
        // The target climbs from 0 to 59/60 and drops back every 60 frames; frame 45 gives 0.75.
        // No transition tests MoveX, so this only exercises the parameter write.
        animator_->SetFloat(kMoveX, (frame_ % 60) / 60.f, 0.2f, engine().time().deltaTime);
    }
    void Attack() { ++hits; }
    int hits = 0;

private:
    // The hashes are computed at compile time and must use the exact parameter names given in
    // CharacterController. The trigger is AttackState, while Attack names the state and its event.
    static constexpr int kWalk = Animator::StringToHash("Walk");
    static constexpr int kAttack = Animator::StringToHash("AttackState");
    static constexpr int kMoveX = Animator::StringToHash("MoveX");
    Animator* animator_ = nullptr;
    int frame_ = 0;
};

// Idle and Walk follow the Walk bool, and the trigger leads to Attack from any state. Attack
// returns to Idle without a condition, and Idle moves on to Walk if the bool is still set.
std::unique_ptr<AnimatorController> CharacterController() {
    using M = AnimatorConditionMode;
    using PT = AnimatorParameterType;
    AnimatorController c;
    c.SetAssetName("character");
    c.parameters = {{"Walk", PT::Bool}, {"AttackState", PT::Trigger}, {"MoveX", PT::Float}};
    AnimatorState idle{"Idle", 1.2f, true, 1.f, {}, {}};
    idle.transitions.push_back({"Walk", {{M::If, "Walk", 0.f}}, false, 1.f, 0.f, false});
    AnimatorState walk{"Walk", 0.8f, true, 1.f, {{0.2f, "Footstep"}, {0.6f, "Footstep"}}, {}};
    walk.transitions.push_back({"Idle", {{M::IfNot, "Walk", 0.f}}, false, 1.f, 0.f, false});
    AnimatorState attack{"Attack", 0.6f, false, 1.f, {{0.3f, "Attack"}}, {}};
    attack.transitions.push_back({"Idle", {}, true, 1.f, 0.f, false});
    // The states are copied here, so their transitions must be added before this line.
    c.states = {idle, walk, attack};
    c.anyStateTransitions.push_back(
        {"Attack", {{M::If, "AttackState", 0.f}}, false, 1.f, 0.f, false});
    c.defaultState = "Idle";
    return std::make_unique<AnimatorController>(std::move(c));
}

void BM_AnimatorFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    AnimatorService& service = engine.AddService<AnimatorService>();
    // The name must match the event in the Attack state, which is how that event reaches the
    // driver's method.
    service.eventMethods().Register<AnimationDriver>("Attack", &AnimationDriver::Attack);
    const auto controller = CharacterController();
    for (int i = 0; i < count; ++i) {
        SceneObject& o = engine.scene().CreateObject("character");
        Animator& a = o.AddComponent<Animator>();
        (void)a.SetController(controller.get());
        // Nine speeds from 0.8 to 1.2 spread the animators out, so their events do not all fall on
        // the same frames.
        a.speed = 0.8f + 0.05f * static_cast<float>(i % 9);
        o.AddComponent<AnimationDriver>();
    }
    // 200 frames are enough for about six Walk flips and four attacks, so each state has been
    // entered before counting starts.
    for (int i = 0; i < 200; ++i)
        engine.RunFrame(1.f / 60.f);

    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state)
        engine.RunFrame(1.f / 60.f);
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // The inverted rate gives elapsed time divided by animators updated: a 500 microsecond frame
    // with 1,000 animators shows as 0.5 microseconds.
    state.counters["time_per_animator"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (allocs != 0) state.SkipWithError("the steady-state frame allocated");
}
BENCHMARK(BM_AnimatorFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
