/*
 * Runs the callbacks of one game state's systems. Data sorts the systems into one list per
 * callback, holding those that override it, so a run skips systems that do not. Entering and
 * leaving run this state's own lists, while RunOnce also covers the joined states and uses their
 * lists up. Handles are checked right before each call, so a system destroyed in the meantime is
 * passed over.
 */
#include "framework/GameState.h"

#include "framework/TypeName.h"

#include "platform/core/Assert.h"

#include <cstdio>

namespace Corvane {

void Call(GameSystem& s, SystemCallback c) {
    switch (c) {
    case SystemCallback::OnGameStart:
        s.OnGameStart();
        break;
    case SystemCallback::OnStateEnter:
        s.OnStateEnter();
        break;
    case SystemCallback::OnInit:
        s.OnInit();
        break;
    case SystemCallback::OnUpdate:
        s.OnUpdate();
        break;
    case SystemCallback::OnLateUpdate:
        s.OnLateUpdate();
        break;
    case SystemCallback::OnFixedUpdate:
        s.OnFixedUpdate();
        break;
    case SystemCallback::OnCustomTick:
        s.OnCustomTick();
        break;
    case SystemCallback::OnStateExit:
        s.OnStateExit();
        break;
    case SystemCallback::OnGameEnd:
        s.OnGameEnd();
        break;
    }
}

bool GameState::Data::IsOverride(const GameSystem& system, std::string_view methodName) {
    // Indexed by the numeric value of SystemCallback, so the order must match the enumeration's.
    // An unknown name gives false.
    static constexpr std::string_view kNames[kSystemCallbackCount] = {
        "OnGameStart",   "OnStateEnter", "OnInit",      "OnUpdate", "OnLateUpdate",
        "OnFixedUpdate", "OnCustomTick", "OnStateExit", "OnGameEnd"};
    for (int i = 0; i < kSystemCallbackCount; ++i)
        if (kNames[i] == methodName) return system.IsOverride(static_cast<SystemCallback>(i));
    return false;
}

GameState::Data::Data(const std::vector<GameSystem*>& systems) {
    for (GameSystem* s : systems)
        systems_.push_back(s->handleAs<GameSystem>());
    for (auto c : {SystemCallback::OnGameStart, SystemCallback::OnStateEnter,
                   SystemCallback::OnInit, SystemCallback::OnStateExit, SystemCallback::OnGameEnd})
        Fill(c);
}

// The per-frame lists stay empty until this runs. Fill clears each list first, so running it again
// adds no duplicates.
void GameState::Data::PrepareFrameLists() {
    for (auto c : {SystemCallback::OnUpdate, SystemCallback::OnLateUpdate,
                   SystemCallback::OnFixedUpdate, SystemCallback::OnCustomTick})
        Fill(c);
}

void GameState::Data::Fill(SystemCallback c) {
    SystemList& out = list(c);
    out.clear();
    for (const auto& h : systems_)
        if (const GameSystem* s = h.get(); s && IsOverride(*s, c)) out.push_back(h);
}

GameState::GameState(GameStateID id, std::vector<GameSystem*> systems,
                     platform::MainThreadQueue& queue)
    : id_(id) {
    for (GameSystem* s : systems) {
        PLATFORM_ASSERT(s, "GameState was given an empty system");
        // If B derives from A without GameSystemOf<B, A>, typeid gives B but detectedClass gives
        // A; both names are printed before the assertion fails.
        if (typeid(*s) != s->detectedClass()) {
            std::fprintf(stderr, "system class %s derives from %s without GameSystemOf<%s, %s>\n",
                         ClassNameOf(*s).c_str(), ClassName(s->detectedClass()).c_str(),
                         ClassNameOf(*s).c_str(), ClassName(s->detectedClass()).c_str());
            PLATFORM_ASSERT(false,
                            "a system class must name itself through GameSystemOf<Self, Base>");
        }
        systems_.push_back(s->handleAs<GameSystem>());
    }
    including_.push_back(this);
    data_ = std::make_shared<Data>(systems);
    // The task holds only a weak pointer, so it does nothing if the state and its data are gone
    // before the queue runs it.
    queue.Post([weak = std::weak_ptr<Data>(data_)] {
        if (auto data = weak.lock()) data->PrepareFrameLists();
    });
}

// With this state A, begin {B} and end {C}, the order becomes B, A, C; a second call wraps that
// result. The pointers are not owned, so joined states must stay alive while this one uses them.
void GameState::JoinStates(std::span<GameState* const> begin, std::span<GameState* const> end) {
    std::vector<GameState*> joined(begin.begin(), begin.end());
    joined.insert(joined.end(), including_.begin(), including_.end());
    joined.insert(joined.end(), end.begin(), end.end());
    including_ = std::move(joined);
}

void GameState::RunOnce(SystemCallback c) {
    for (GameState* state : including_) {
        // Taken out first: a system called here may re-enter the run (a state
        // change from OnInit) and must not find the same list again.
        SystemList run = std::move(state->data().list(c));
        // Emptied explicitly rather than relying on what the move left behind; a later RunOnce for
        // the same callback then finds nothing to call.
        state->data().list(c) = {};
        for (const auto& h : run)
            if (GameSystem* s = h.get()) Call(*s, c);
    }
}

void GameState::RunOwn(SystemCallback c) {
    const SystemList& systems = data().list(c);
    // Unlike RunOnce, this keeps the list for the next run. Indexing with a fresh size check each
    // round keeps the loop valid if a callback refills the list.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (GameSystem* s = systems[i].get()) Call(*s, c);
}

// Ids of other states are ignored. Init comes first, so it has returned before this call gives any
// system OnStateEnter.
void GameState::EnterState(GameStateID id) {
    if (id != id_) return;
    Init();
    RunOwn(SystemCallback::OnStateEnter);
}

void GameState::ExitState(GameStateID id) {
    if (id != id_) return;
    RunOwn(SystemCallback::OnStateExit);
}

} // namespace Corvane
