#pragma once
// Bootstrap: the one framework component of a scene. It starts the game, forwards
// the engine's frame, late-frame and physics-step ticks to the current game
// state, changes game states, saves and restarts.
//
// Start-up (its Start, once per scene load), in this order:
//   1. vertical sync off, target frame rate 60
//   2. `config`, then a new GameData, go into itemsToInject
//   3. every live GameSystem of the scene is registered by its exact class
//   4. every live installer runs, by ascending Order (stable)
//   5. GameData and PlayerData are taken from itemsToInject (exact class)
//   6. GamePreStartEvent (injection), 7. GameStartEvent (OnGameStart everywhere)
//   8. each launch state is entered in order (ChangeGameState)
// A scene set up wrongly (two systems of one class, no player record, a launch
// state nobody registered, ...) logs an error naming the fault and stops the
// start-up at that step; startupCompleted() then stays false.
//
// It runs at execution order 500, after the ordinary components in every phase,
// so the systems' per-frame callbacks follow the scene's own frame callbacks.

#include "framework/FSMProcessor.h"
#include "framework/GameData.h"
#include "framework/GameState.h"
#include "framework/GameStateID.h"
#include "framework/GameSystem.h"
#include "framework/IInjectable.h"
#include "framework/PlayerData.h"
#include "framework/Singleton.h"

#include "platform/core/Event.h"
#include "platform/scene/AssetRef.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Corvane {

using GameStateMachine = FSMProcessor<GameStateID, GameState>;

class Bootstrap : public Singleton<Bootstrap> {
public:
    static constexpr int kExecutionOrder = 500;

    // --- Designer value.
    platform::AssetRef<GameConfig> config; // handed to every system as `config`

    // --- Events (subscribers run in subscription order).
    platform::Event<> GamePreStartEvent;          // start-up, after the installers
    platform::Event<> GameStartEvent;             // right after GamePreStartEvent
    platform::Event<> GameEndEvent;               // GameRestart
    platform::Event<> SaveEvent;                  // SaveGame, GameRestart, game code
    platform::Event<GameStateID> StateEnterEvent; // after the state was entered
    platform::Event<GameStateID> StateExitEvent;  // before the state is left

    // --- Operations.
    // Exit event, state processor change, enter event. False (logged) when no
    // state is registered under `id`.
    bool ChangeGameState(GameStateID id);
    // GameEndEvent, SaveEvent, then the engine loads scene `sceneIndex` after this frame.
    void GameRestart(int sceneIndex);
    void SaveGame() { SaveEvent.Invoke(); }

    // The system registered under exactly class T (not a subclass); nullptr when
    // the scene holds none.
    template <class T> T* GetSystem() const;

    bool hasCurrentState() const { return currentState_ != nullptr; }
    bool hasLastState() const { return lastState_ != nullptr; }
    // Loading when there is none.
    GameStateID GetCurrentGamestateID() const;
    GameStateID GetLastGamestateID() const;
    GameState* currentState() const { return currentState_; }

    // Set in start-up step 5; nullptr before.
    Corvane::PlayerData* PlayerData() const { return playerData_; }
    Corvane::GameData* GameData() const { return gameData_; }

    // --- For installers and the UI manager during start-up.
    // Appends an object the scene owns (a screen component, an asset kept elsewhere).
    void AddItemToInject(IInjectable& item) { itemsToInject_.push_back(&item); }
    // Appends an object Bootstrap keeps for the rest of the scene (records).
    void AddItemToInject(std::shared_ptr<IInjectable> item);
    const std::vector<IInjectable*>& itemsToInject() const { return itemsToInject_; }
    // Every registered system, in scene order.
    const std::vector<platform::Handle<GameSystem>>& systems() const { return systemList_; }
    void SetLaunch(std::vector<GameStateID> launchStates, std::shared_ptr<GameStateMachine> fsm);
    GameStateMachine* fsm() const { return fsm_.get(); }
    const std::vector<GameStateID>& launchStates() const { return launchStates_; }

    bool startupCompleted() const { return startupCompleted_; }

    // --- Engine callbacks.
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    bool RegisterSystems();
    bool RunInstallers();
    bool TakeRecords();

    Corvane::PlayerData* playerData_ = nullptr;
    Corvane::GameData* gameData_ = nullptr;
    std::vector<GameStateID> launchStates_;
    std::unordered_map<std::type_index, platform::Handle<GameSystem>> systemsByClass_;
    std::vector<platform::Handle<GameSystem>> systemList_;
    std::vector<IInjectable*> itemsToInject_;
    std::vector<std::shared_ptr<IInjectable>> kept_; // records injected and owned here
    std::shared_ptr<GameStateMachine> fsm_;
    GameState* currentState_ = nullptr;
    GameState* lastState_ = nullptr;
    bool startupCompleted_ = false;
};

template <class T> T* Bootstrap::GetSystem() const {
    const auto it = systemsByClass_.find(std::type_index(typeid(T)));
    if (it == systemsByClass_.end()) return nullptr;
    return static_cast<T*>(it->second.get());
}

} // namespace Corvane
