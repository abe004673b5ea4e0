// Arbitrary bytes fed to the driver as lines, each input on a fresh engine
// with a small scene: every line that is not blank is answered with a JSON
// reply carrying "ok", and nothing the lines hold ends the program. Every
// command set a scripted run has is there, on a scene that lacks what most of
// them read (no player, no tutorial, no shop): they must refuse, not fail.

#include "app/Driver.h"
#include "app/DriverCommands.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// Something to look at and something to press, a few levels deep.
constexpr const char* kScene = R"({"objects": [
    {"name": "Ball", "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"},
                                    {"type": "Push", "fields": {"velocity": [1, 0, 0]}}]},
    {"name": "Lamp", "position": [0, 2, 0],
     "components": [{"type": "Blinker", "fields": {"target": "Lamp/Light", "interval": 0.1}}],
     "children": [{"name": "Light"}, {"name": "Light", "active": false}]},
    {"name": "Buy", "components": [{"type": "Button"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Button"}]}
]})";

// What the driver may do per input, kept small so each input runs quickly.
constexpr app::DriverLimits kLimits{.lineBytes = 4096, .depth = 64, .stepFrames = 32};

// Every component the program knows, registered once per process.
struct Registered {
    platform::ComponentRegistry registry;
    Registered() { app::RegisterComponents(registry); }
};

const platform::ComponentRegistry& Registry() {
    static const Registered registered;
    return registered.registry;
}

// The preference store's folder: one scratch folder per process, removed at exit.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gatherton-fuzz-driver-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& DataDir() {
    static const ScratchFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const platform::Json scene = platform::Json::parse(kScene);
    platform::Engine engine({.seed = 1});
    platform::LogCapture silent(engine.log()); // start-up lines stay off the terminal
    // The services the built-in commands and the scene use; the game's others cost
    // time per input and add nothing the driver reaches.
    engine.AddService<platform::Input>();
    engine.AddService<platform::PhysicsWorld>();
    engine.AddService<platform::PreferenceStore>(engine.log(),
                                                 platform::PreferenceStoreSettings{DataDir()});
    const platform::SceneLoader loader(Registry(), nullptr, nullptr);
    if (!loader.Load(engine.scene(), scene, "fuzz.json")) std::abort(); // the scene above is bad

    app::Driver driver(engine, Registry(), 1.f / 60.f, kLimits, /*echoLog=*/false);
    app::AddGameplayCommands(driver);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    driver.Run(in, out);

    std::istringstream replies(out.str());
    for (std::string reply; std::getline(replies, reply);) {
        const auto json = platform::Json::parse(reply, nullptr, /*allow_exceptions=*/false);
        if (!json.is_object() || !json.contains("ok") || !json["ok"].is_boolean()) std::abort();
    }
    return 0;
}
