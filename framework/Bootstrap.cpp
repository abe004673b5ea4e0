/*
 * Brings a scene's game up step by step, then drives its current state. Start gathers the objects
 * to inject, registers the systems and runs the installers, and only then fires the start events
 * and enters the launch states. The helpers it calls report failure as false, which ends Start
 * early. Afterwards ChangeGameState moves currentState_ along, and the three tick methods forward
 * to that state.
 */
#include "framework/Bootstrap.h"

#include "framework/Installer.h"
#include "framework/TypeName.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace Corvane {

void Bootstrap::AddItemToInject(std::shared_ptr<IInjectable> item) {
    if (!item) return;
    // itemsToInject_ holds bare pointers, so kept_ must share ownership to keep the object alive.
    // The pointer is read before the move empties `item`.
    itemsToInject_.push_back(item.get());
    kept_.push_back(std::move(item));
}

void Bootstrap::SetLaunch(std::vector<GameStateID> launchStates,
                          std::shared_ptr<GameStateMachine> fsm) {
    launchStates_ = std::move(launchStates);
    fsm_ = std::move(fsm);
}

void Bootstrap::Start() {
    // 1. Frame pacing.
    engine().vSyncCount = 0;
    engine().targetFrameRate = 60;

    // 2. The configuration and the run's shared references.
    if (config)
        AddItemToInject(*config);
    else
        engine().log().Error("Bootstrap on '{}': no GameConfig is set", object().name());
    AddItemToInject(std::make_shared<Corvane::GameData>());

    // 3.-5.
    if (!RegisterSystems() || !RunInstallers() || !TakeRecords()) return;

    // 6.-7.
    GamePreStartEvent.Invoke();
    GameStartEvent.Invoke();

    // 8.
    for (GameStateID id : launchStates_)
        if (!ChangeGameState(id)) return;
    // Reached only when each launch state was entered. A failure part-way leaves the flag false,
    // though earlier states were entered and the start events have fired.
    startupCompleted_ = true;
}

bool Bootstrap::RegisterSystems() {
    std::vector<GameSystem*> found;
    scene().FindComponents<GameSystem>(found, platform::FindMode::IncludeInactive);
    std::erase_if(found, [](const GameSystem* s) { return !IsActiveSystem(*s); });
    for (GameSystem* s : found) {
        const std::type_index type(typeid(*s));
        // The key is the object's own class, so a base system and one derived from it can coexist.
        // On a clash emplace keeps the first entry, and the message reads that one through `it`.
        const auto [it, added] = systemsByClass_.emplace(type, s->handleAs<GameSystem>());
        if (!added) {
            engine().log().Error("Bootstrap: two active systems of class {} (on '{}' and '{}'); "
                                 "start-up stopped",
                                 ClassNameOf(*s), it->second->object().Path(), s->object().Path());
            return false;
        }
        systemList_.push_back(s->handleAs<GameSystem>());
    }
    return true;
}

bool Bootstrap::RunInstallers() {
    std::vector<Installer*> installers;
    scene().FindComponents<Installer>(installers);
    std::stable_sort(
        installers.begin(), installers.end(),
        [](const Installer* a, const Installer* b) { return a->Order() < b->Order(); });
    // An installer may remove a later one while it runs. The raw pointers would then dangle,
    // whereas a handle yields null.
    std::vector<platform::Handle<Installer>> handles;
    for (Installer* i : installers)
        handles.push_back(i->handleAs<Installer>());
    for (const auto& h : handles) {
        Installer* installer = h.get();
        if (!installer) continue; // removed by an earlier installer
        if (!installer->Process(*this)) {
            engine().log().Error("Bootstrap: installer {} on '{}' failed; start-up stopped",
                                 ClassNameOf(*installer), installer->object().Path());
            return false;
        }
    }
    return true;
}

bool Bootstrap::TakeRecords() {
    // The first item of each exact class wins, in the order added. The typeid match also makes the
    // static_cast valid, since no subclass or sibling gets through.
    for (IInjectable* item : itemsToInject_) {
        if (!gameData_ && typeid(*item) == typeid(Corvane::GameData))
            gameData_ = static_cast<Corvane::GameData*>(item);
        if (!playerData_ && typeid(*item) == typeid(Corvane::PlayerData))
            playerData_ = static_cast<Corvane::PlayerData*>(item);
    }
    if (!playerData_) {
        engine().log().Error(
            "Bootstrap: no PlayerData to inject (the scene has no player-data installer); "
            "start-up stopped");
        return false;
    }
    return true;
}

bool Bootstrap::ChangeGameState(GameStateID id) {
    if (!fsm_) {
        engine().log().Error("Bootstrap: cannot enter state {}: no game-state installer set up the "
                             "states",
                             id);
        return false;
    }
    // On the very first entry there is no state to leave, so no exit event fires and lastState_
    // stays null.
    if (currentState_) {
        StateExitEvent.Invoke(currentState_->ID());
        lastState_ = currentState_;
    }
    if (!fsm_->ChangeState(id)) {
        engine().log().Error("Bootstrap: state {} is not registered (no GameStateComponent with "
                             "that id)",
                             id);
        return false;
    }
    // Subscribers learn the new state from the argument; GetCurrentGamestateID still answers with
    // the previous one until the next statement has run.
    StateEnterEvent.Invoke(id);
    currentState_ = fsm_->CurrentState();
    return true;
}

void Bootstrap::GameRestart(int sceneIndex) {
    // End handlers run before save handlers, so whatever they change is in place when the game is
    // saved.
    GameEndEvent.Invoke();
    SaveEvent.Invoke();
    engine().RequestSceneLoad(sceneIndex);
}

// Loading also stands for "no state yet"; hasCurrentState tells the two apart.
GameStateID Bootstrap::GetCurrentGamestateID() const {
    return currentState_ ? currentState_->ID() : GameStateID::Loading;
}

GameStateID Bootstrap::GetLastGamestateID() const {
    return lastState_ ? lastState_->ID() : GameStateID::Loading;
}

// Until a state has been entered the ticks do nothing, which also covers a start-up that stopped
// early.
void Bootstrap::Update() {
    if (currentState_) currentState_->Update();
}

void Bootstrap::LateUpdate() {
    if (currentState_) currentState_->LateUpdate();
}

void Bootstrap::FixedUpdate() {
    if (currentState_) currentState_->FixedUpdate();
}

} // namespace Corvane
