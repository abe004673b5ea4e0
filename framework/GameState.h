#pragma once
// GameState: one game state, its systems and their callback lists.
//
// Each state keeps, per callback, the systems (in discovery order) whose class
// overrides it. The one-shot lists (OnGameStart, OnInit, OnGameEnd) empty after
// their run, so a system receives each at most once in the game, whichever state
// ran it first. The per-frame lists (OnUpdate, OnLateUpdate, OnFixedUpdate,
// OnCustomTick) are filled by a step posted to the main-thread queue at
// construction: in the frame the states are built no system gets per-frame calls.
//
// A state may be joined with others (JoinStates): while it is current, the
// per-frame and one-shot callbacks run over the states joined at the beginning,
// then its own, then those joined at the end. Enter and exit callbacks reach only
// its own systems. Joined states are other states' own objects (not copies) and
// must live as long as this one; the state processor keeps them all.

#include "framework/GameStateID.h"
#include "framework/GameSystem.h"

#include "platform/core/Handle.h"
#include "platform/core/MainThreadQueue.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Corvane {

class GameState {
public:
    using SystemList = std::vector<platform::Handle<GameSystem>>;

    // The nine callback lists of one state.
    class Data {
    public:
        // Fills the start, enter, init, exit and end lists now.
        explicit Data(const std::vector<GameSystem*>& systems);
        // Fills the per-frame lists (the deferred step).
        void PrepareFrameLists();

        SystemList& list(SystemCallback c) { return lists_[static_cast<std::size_t>(c)]; }
        const SystemList& list(SystemCallback c) const {
            return lists_[static_cast<std::size_t>(c)];
        }
        const SystemList& GameStartingSystems() const { return list(SystemCallback::OnGameStart); }
        const SystemList& StateEnteringSystems() const {
            return list(SystemCallback::OnStateEnter);
        }
        const SystemList& InitingSystems() const { return list(SystemCallback::OnInit); }
        const SystemList& UpdatingSystems() const { return list(SystemCallback::OnUpdate); }
        const SystemList& LateUpdatingSystems() const { return list(SystemCallback::OnLateUpdate); }
        const SystemList& FixedUpdatingSystems() const {
            return list(SystemCallback::OnFixedUpdate);
        }
        const SystemList& TickingSystems() const { return list(SystemCallback::OnCustomTick); }
        const SystemList& StateExitingSystems() const { return list(SystemCallback::OnStateExit); }
        const SystemList& GameEndingSystems() const { return list(SystemCallback::OnGameEnd); }

        static bool IsOverride(const GameSystem& system, SystemCallback callback) {
            return system.IsOverride(callback);
        }
        // By callback name ("OnUpdate"); false for a name that is not a callback.
        static bool IsOverride(const GameSystem& system, std::string_view methodName);

    private:
        void Fill(SystemCallback c);

        SystemList systems_;
        std::array<SystemList, kSystemCallbackCount> lists_;
    };

    // Posts the per-frame list step to `queue`. Every system's class must have
    // been declared through GameSystemOf<ItsClass, Base>.
    GameState(GameStateID id, std::vector<GameSystem*> systems, platform::MainThreadQueue& queue);

    GameStateID ID() const { return id_; }
    const SystemList& Systems() const { return systems_; }
    Data& data() { return *data_; }
    const Data& data() const { return *data_; }

    // StatesIncludingSubstates becomes: `begin`, then what it holds now, then `end`.
    void JoinStates(std::span<GameState* const> begin, std::span<GameState* const> end);
    const std::vector<GameState*>& StatesIncludingSubstates() const { return including_; }
    void SetStatesIncludingSubstates(std::vector<GameState*> states) {
        including_ = std::move(states);
    }

    // One-shot runs over every included state.
    void GameStart() { RunOnce(SystemCallback::OnGameStart); }
    void Init() { RunOnce(SystemCallback::OnInit); }
    void GameEnd() { RunOnce(SystemCallback::OnGameEnd); }

    // Handlers of the state processor's events: act only for this state's id.
    // Enter: Init over every included state, then OnStateEnter of its own systems.
    void EnterState(GameStateID id);
    // Exit: OnStateExit of its own systems.
    void ExitState(GameStateID id);

    // Per-frame runs over every included state, in order.
    void Update() { RunEach<&IGameSystem::OnUpdate>(SystemCallback::OnUpdate); }
    void LateUpdate() { RunEach<&IGameSystem::OnLateUpdate>(SystemCallback::OnLateUpdate); }
    void FixedUpdate() { RunEach<&IGameSystem::OnFixedUpdate>(SystemCallback::OnFixedUpdate); }

private:
    void RunOnce(SystemCallback c);
    // The callback is a template argument so each loop makes one direct virtual call.
    template <void (IGameSystem::*Callback)()> void RunEach(SystemCallback c) {
        for (GameState* state : including_) {
            const SystemList& systems = state->data().list(c);
            for (std::size_t i = 0; i < systems.size(); ++i)
                if (GameSystem* s = systems[i].get()) (s->*Callback)();
        }
    }
    void RunOwn(SystemCallback c);

    GameStateID id_;
    SystemList systems_;
    std::vector<GameState*> including_;
    std::shared_ptr<Data> data_; // shared with the deferred step, which may outlive us
};

// Calls one callback on one system.
void Call(GameSystem& system, SystemCallback callback);

} // namespace Corvane
