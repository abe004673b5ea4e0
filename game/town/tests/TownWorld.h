#pragma once
// The small town of tests/town/ as the program loads it: the engine with its
// real navigation, animator, tween and preference-store services, the scene
// files of that folder, and the town scene loaded through the scene list, so
// its navigation mesh is built from its ground and house lots at load.
//
// The town: three houses in a row, Home (x = -10, built), Bakery (x = 0) and
// Mill (x = 10), each on a 4 x 4 m lot that the mesh cuts out, with its door
// 2.5 m in front of it (towards -z). Folk lives in Home and idles at
// Spots/Folk; Baker lives in Bakery (it is part of the house, so it appears
// when the Bakery is built) and idles at Spots/Baker.

#include "game/town/CityNPCStateMachine.h"
#include "game/town/HouseNPCManager.h"
#include "game/town/TownRegistration.h"

#include "framework/Bootstrap.h"
#include "framework/FrameworkRegistration.h"

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/AnimatorService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavRegistration.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game::testing {

inline constexpr float kFrame = 1.f / 60.f;

struct TownWorld {
    explicit TownWorld(std::uint32_t seed = 5489u, std::function<void(platform::Json&)> edit = {}) {
        Corvane::RegisterFrameworkComponents(registry);
        platform::RegisterNavComponents(registry);
        platform::RegisterAnimComponents(registry);
        platform::RegisterRenderComponents(registry);
        RegisterTownComponents(registry);
        engine = std::make_unique<platform::Engine>(platform::EngineSettings{.seed = seed});
        log = std::make_unique<platform::LogCapture>(engine->log(), /*echo*/ true);
        nav = &engine->AddService<platform::NavMeshService>();
        engine->AddService<platform::AnimatorService>();
        engine->AddService<platform::TweenService>(*engine);
        engine->AddService<platform::PreferenceStore>(
            engine->log(), platform::PreferenceStoreSettings{data.path()});
        files = &engine->AddService<platform::SceneFiles>(registry, GATHERTON_TOWN_ASSETS);
        const auto libraries = files->LoadLibraries();
        EXPECT_TRUE(libraries.ok()) << libraries.error;
        files->Install(*engine);
        std::string error;
        int index = 0;
        if (edit) {
            // A variant of the town: the scene file changed in memory, loaded as a file.
            std::ifstream in(std::string(GATHERTON_TOWN_ASSETS) + "/scenes/town.json");
            platform::Json scene = platform::Json::parse(in);
            edit(scene);
            const std::filesystem::path file = data.path() / "town-variant.json";
            std::ofstream(file) << scene.dump();
            index = files->Resolve(*engine, file.string(), error);
        }
        EXPECT_GE(index, 0) << error;
        EXPECT_TRUE(engine->LoadSceneNow(index)) << files->lastLoadError();
        EXPECT_TRUE(nav->hasMesh());
        engine->RunFrame(kFrame); // Bootstrap starts the game
        bootstrap = Corvane::Bootstrap::Instance(*engine);
        EXPECT_TRUE(bootstrap && bootstrap->startupCompleted());
    }

    platform::Scene& scene() { return engine->scene(); }
    platform::SceneObject& Find(const std::string& path) {
        platform::SceneObject* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    CityNPCStateMachine& Npc(const std::string& path) {
        return *Find(path).GetComponent<CityNPCStateMachine>();
    }
    HouseNPCManager& Manager() { return *Find("Game/Town").GetComponent<HouseNPCManager>(); }
    void Build(const std::string& house, bool built = true) {
        Find("Houses/" + house).SetActive(built);
    }
    // Frames of kFrame until `seconds` of game time passed, calling `each`
    // after every frame; stops early when `each` answers false.
    void Run(float seconds, const std::function<bool()>& each = {}) {
        const double end = engine->time().time + seconds - 1e-6;
        while (engine->time().time < end) {
            engine->RunFrame(kFrame);
            if (each && !each()) return;
        }
    }

    platform::test::TempDirectory data;
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::LogCapture> log; // every line since the engine was made
    platform::NavMeshService* nav = nullptr;
    platform::SceneFiles* files = nullptr;
    Corvane::Bootstrap* bootstrap = nullptr;
};

inline std::string_view StateOf(const CityNPCStateMachine& npc) {
    const char* name = npc.CurrentStateName();
    return name ? name : "(none)";
}

inline bool IsInside(std::string_view state) {
    return state == "homeState" || state == "visitState";
}

// Distance on the ground from the nearest house lot (0 inside one).
inline float DistanceToLots(platform::Vec3 p) {
    float nearest = 1e9f;
    for (const float x : {-10.f, 0.f, 10.f}) {
        const float dx = std::max(std::abs(p.x - x) - 2.f, 0.f);
        const float dz = std::max(std::abs(p.z - 8.f) - 2.f, 0.f);
        nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
    }
    return nearest;
}

} // namespace game::testing
