// Per-frame dispatch of a game state with 500 systems, each overriding OnUpdate,
// and the state machine tick of 1,000 machines with three function conditions
// each. Reports nanoseconds per call and heap allocations in steady state (which
// must be zero).

#include "testing/AllocationCounter.h"

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/InjectionsInstaller.h"
#include "framework/Installer.h"
#include "statemachine/StateMachine.h"
#include "statemachine/StateTransition.h"
#include "statemachine/conditions/FuncCondition.h"

#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

constexpr int kSystems = 500;

// One class per system (a scene holds one system per class).
template <int N> class Spinner : public Corvane::GameSystemOf<Spinner<N>> {
public:
    void OnUpdate() override {
        angle += 90.f * this->engine().time().deltaTime;
        if (angle > 360.f) angle -= 360.f;
    }
    float angle = static_cast<float>(N);
};

class NewRecord : public Corvane::Installer {
public:
    int Order() const override { return 2; }
    bool Process(Corvane::Bootstrap& b) override {
        b.AddItemToInject(std::make_shared<Corvane::PlayerData>());
        return true;
    }
};

template <int... N>
void AddSpinners(platform::Scene& scene, platform::Transform& parent,
                 std::integer_sequence<int, N...>) {
    (scene.CreateObject("spinner", &parent).template AddComponent<Spinner<N>>(), ...);
}

template <class Counted> void Report(benchmark::State& state, std::uint64_t allocs, Counted calls) {
    state.counters["time_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * calls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iteration"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("the steady state allocated");
}

// The game state's dispatch alone: one OnUpdate per system.
void BM_GameStateUpdate500Systems(benchmark::State& state) {
    platform::Engine engine;
    auto& root = engine.scene().CreateObject("state");
    AddSpinners(engine.scene(), root.transform(), std::make_integer_sequence<int, kSystems>{});
    std::vector<Corvane::GameSystem*> systems;
    engine.scene().FindComponents<Corvane::GameSystem>(systems);
    Corvane::GameState gameState(Corvane::GameStateID::Game, systems, engine.mainThread());
    engine.mainThread().Pump(); // per-frame lists
    gameState.Update();

    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        gameState.Update();
    Report(state, bench::AllocationCount() - before, kSystems);
}
BENCHMARK(BM_GameStateUpdate500Systems)->Unit(benchmark::kMicrosecond);

// The same dispatch with one system class for all 500: what the dispatch itself
// costs when the call target is always the same (the figure above also pays for
// 500 different call targets, as a real scene does).
void BM_GameStateUpdate500SystemsOneClass(benchmark::State& state) {
    platform::Engine engine;
    auto& root = engine.scene().CreateObject("state");
    std::vector<Corvane::GameSystem*> systems;
    for (int i = 0; i < kSystems; ++i)
        systems.push_back(
            &engine.scene().CreateObject("spinner", &root.transform()).AddComponent<Spinner<0>>());
    Corvane::GameState gameState(Corvane::GameStateID::Game, systems, engine.mainThread());
    engine.mainThread().Pump();
    gameState.Update();

    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        gameState.Update();
    Report(state, bench::AllocationCount() - before, kSystems);
}
BENCHMARK(BM_GameStateUpdate500SystemsOneClass)->Unit(benchmark::kMicrosecond);

// A whole engine frame of a scene started by Bootstrap, its current state
// holding the 500 systems.
void BM_FrameThroughBootstrap500Systems(benchmark::State& state) {
    Corvane::GameConfig config;
    platform::Engine engine;
    engine.scene().BeginLoad();
    auto& root = engine.scene().CreateObject("Bootstrap");
    root.AddComponent<Corvane::Bootstrap>().config =
        platform::AssetRef<Corvane::GameConfig>(&config);
    root.AddComponent<Corvane::GameStateInstaller>().firstGameState = Corvane::GameStateID::Game;
    root.AddComponent<NewRecord>();
    root.AddComponent<Corvane::InjectionsInstaller>();
    auto& game = engine.scene().CreateObject("Game");
    game.AddComponent<Corvane::GameStateComponent>().id = Corvane::GameStateID::Game;
    AddSpinners(engine.scene(), game.transform(), std::make_integer_sequence<int, kSystems>{});
    engine.scene().EndLoad();
    for (int i = 0; i < 3; ++i)
        engine.RunFrame(1.f / 60.f);

    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        engine.RunFrame(1.f / 60.f);
    Report(state, bench::AllocationCount() - before, kSystems);
}
BENCHMARK(BM_FrameThroughBootstrap500Systems)->Unit(benchmark::kMicrosecond);

class Idle : public StateMachine::State {
public:
    void Tick() override { ++ticks; }
    int ticks = 0;
};

// 1,000 machines whose current state has three function conditions that do not
// hold: every tick asks all three, then ticks the state.
void BM_StateMachineTick1000Machines(benchmark::State& state) {
    constexpr int kMachines = 1000;
    struct Owner {
        Idle idle, other;
        std::unique_ptr<StateMachine::StateMachine> machine;
        float distance = 10.f;
        bool flag = false;
    };
    std::vector<std::unique_ptr<Owner>> owners;
    for (int i = 0; i < kMachines; ++i) {
        auto o = std::make_unique<Owner>();
        Owner* self = o.get();
        using StateMachine::Conditions::FuncCondition;
        self->idle.AddTransition(std::make_shared<StateMachine::StateTransition>(
            self->other, std::make_shared<FuncCondition>([self] { return self->distance < 1.f; })));
        self->idle.AddTransition(std::make_shared<StateMachine::StateTransition>(
            self->other, std::make_shared<FuncCondition>([self] { return self->flag; })));
        self->idle.AddTransition(std::make_shared<StateMachine::StateTransition>(
            self->other, std::make_shared<FuncCondition>([self] { return self->idle.ticks < 0; })));
        self->machine = std::make_unique<StateMachine::StateMachine>(self->idle);
        owners.push_back(std::move(o));
    }
    for (auto& o : owners)
        o->machine->Tick();

    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        for (auto& o : owners)
            o->machine->Tick();
    Report(state, bench::AllocationCount() - before, kMachines);
}
BENCHMARK(BM_StateMachineTick1000Machines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
