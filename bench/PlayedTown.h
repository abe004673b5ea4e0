#pragma once
// The town played by the autopilot from a fresh record to the end of its
// tutorial (and the zones after it), headless, with every service a game run
// adds: its player record is then at its largest, as play built it. The
// autopilot is stopped afterwards; the engine, the real player-data installer
// and the real preference store stay, for benchmarks that save that record.

#include "GameScene.h"
#include "ScratchDirectory.h"

#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotRegistration.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

class PlayedTown {
public:
    PlayedTown() {
        if (!LoadGameScene(registry_, engine, dir_.path() / "data", "town")) Die("does not load");
        bool finished = false, stuck = false;
        game::StartAutopilot(engine, [&](const game::AutopilotReport& r) {
            finished |= r.kind == game::AutopilotReport::Kind::Finished;
            stuck |= r.kind == game::AutopilotReport::Kind::Stuck;
        });
        while (!finished && !stuck && engine.time().time < kCapSeconds)
            engine.RunFrame(1.f / 60.f);
        if (!finished) Die("was not played to the end by the autopilot");
        game::StopAutopilot(engine);
        engine.RunFrame(1.f / 60.f);
        store = engine.GetService<platform::PreferenceStore>();
        bootstrap = Corvane::Bootstrap::Instance(engine);
        if (!store || !store->persistent() || !bootstrap || !bootstrap->PlayerData())
            Die("has no store or player record");
    }
    PlayedTown(const PlayedTown&) = delete;
    PlayedTown& operator=(const PlayedTown&) = delete;

    Corvane::PlayerData& player() { return *bootstrap->PlayerData(); }

private:
    static constexpr double kCapSeconds = 14400.0; // game seconds, as the autopilot caps a run
    [[noreturn]] static void Die(const char* what) {
        std::fprintf(stderr, "the town %s\n", what);
        std::abort();
    }

    ScratchDirectory dir_{"played-town"};
    platform::ComponentRegistry registry_;

public:
    platform::Engine engine;
    platform::PreferenceStore* store = nullptr;
    Corvane::Bootstrap* bootstrap = nullptr;
};

} // namespace bench
