#pragma once
// A game scene with the real player-data installer and a real preference store
// in `dir`, started and run for one frame.

#include "TestSystems.h"

#include "framework/PlayerDataInstaller.h"

#include "platform/prefs/PreferenceStore.h"

#include <filesystem>

namespace Corvane::Testing {

struct SaveScene {
    platform::Engine engine;
    platform::PreferenceStore* store;
    Bootstrap* bootstrap;
    platform::LogCapture log{engine.log()};

    SaveScene(const std::filesystem::path& dir, GameConfig& config) {
        store = &engine.AddService<platform::PreferenceStore>(
            engine.log(), platform::PreferenceStoreSettings{dir});
        engine.scene().BeginLoad();
        auto& root = engine.scene().CreateObject("Bootstrap");
        bootstrap = &root.AddComponent<Bootstrap>();
        bootstrap->config = platform::AssetRef<GameConfig>(&config);
        root.AddComponent<GameStateInstaller>().firstGameState = GameStateID::Game;
        root.AddComponent<PlayerDataInstaller>();
        root.AddComponent<InjectionsInstaller>();
        AddStateObject(engine.scene(), GameStateID::Game, "Game");
        engine.scene().EndLoad();
        engine.RunFrame(1.f / 60.f);
    }
    PlayerData& player() { return *bootstrap->PlayerData(); }
};

} // namespace Corvane::Testing
