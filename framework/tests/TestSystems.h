#pragma once
// Systems for the framework tests: each writes "<tag>.<callback>" into a journal.

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/GameSystem.h"
#include "framework/InjectionsInstaller.h"
#include "framework/Installer.h"

#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace Corvane::Testing {

using Journal = std::vector<std::string>;

// Not a system class of its own: the base of the test systems below.
class RecordingSystem : public GameSystem {
public:
    Journal* journal = nullptr;
    std::string tag;

    void Note(const char* what) {
        if (journal) journal->push_back(tag + "." + what);
    }
    PlayerData* injectedPlayer() const { return player.get(); }
    GameConfig* injectedConfig() const { return config.get(); }
    GameData* injectedGame() const { return game.get(); }
};

class AllCallbacks : public GameSystemOf<AllCallbacks, RecordingSystem> {
public:
    void OnGameStart() override { Note("OnGameStart"); }
    void OnStateEnter() override { Note("OnStateEnter"); }
    void OnInit() override { Note("OnInit"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnFixedUpdate() override { Note("OnFixedUpdate"); }
    void OnCustomTick() override { Note("OnCustomTick"); }
    void OnStateExit() override { Note("OnStateExit"); }
    void OnGameEnd() override { Note("OnGameEnd"); }
};

// Same behaviour, another class (a scene holds one system per class).
class OtherCallbacks : public GameSystemOf<OtherCallbacks, AllCallbacks> {};
class ThirdCallbacks : public GameSystemOf<ThirdCallbacks, AllCallbacks> {};

class UpdateOnly : public GameSystemOf<UpdateOnly, RecordingSystem> {
public:
    void OnUpdate() override { Note("OnUpdate"); }
};

class NoOverrides : public GameSystemOf<NoOverrides, RecordingSystem> {};

// Overrides OnUpdate in a class between the system and GameSystem.
class MidUpdater : public RecordingSystem {
public:
    void OnUpdate() override { Note("OnUpdate"); }
};
class InheritsUpdate : public GameSystemOf<InheritsUpdate, MidUpdater> {};
class InheritsUpdateAddsInit : public GameSystemOf<InheritsUpdateAddsInit, MidUpdater> {
public:
    void OnInit() override { Note("OnInit"); }
};

// Appends a new player record, as the real player-data installer does.
class TestPlayerInstaller : public Installer {
public:
    int Order() const override { return 2; }
    bool Process(Bootstrap& bootstrap) override {
        bootstrap.AddItemToInject(std::make_shared<PlayerData>());
        return true;
    }
};

// Notes its own run; order set per test.
class NotingInstaller : public Installer {
public:
    Journal* journal = nullptr;
    std::string tag;
    int order = 0;
    int Order() const override { return order; }
    bool Process(Bootstrap&) override {
        journal->push_back(tag);
        return true;
    }
};

template <class T> T& AddSystem(platform::SceneObject& o, Journal& journal, std::string tag) {
    T& s = o.AddComponent<T>();
    s.journal = &journal;
    s.tag = std::move(tag);
    return s;
}

inline GameStateComponent& AddStateObject(platform::Scene& scene, GameStateID id,
                                          std::string name) {
    auto& state = scene.CreateObject(std::move(name)).AddComponent<GameStateComponent>();
    state.id = id;
    return state;
}

} // namespace Corvane::Testing
