// The game run: engine and services, the scene, then the frame loop or the driver.

#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/DriverCommands.h"
#include "app/FrameworkWindow.h"
#include "app/GameOptions.h"
#include "app/Registration.h"
#include "app/Windowed.h"
#include "game/checks/WorldChecker.h"
#include "game/debug/DebugTools.h"
#include "game/publisher/RecordingPublisherSdk.h"
#include "platform/anim/AnimatorService.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Haptics.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenService.h"
#include "snippets/settings/SettingsSwitches.h"
#include "snippets/settings/UrlOpener.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace app {

namespace {
// A controller that takes every rumble and does nothing with it: the haptics
// service still counts each, so a test can see what the haptic switch lets through.
class StandInController : public platform::RumbleDevice {
public:
    bool Rumble(float, float) override { return true; }
};

int LoadFailed(const std::string& message) {
    std::fprintf(stderr, "gatherton: %s\n", message.c_str());
    return kExitLoadFailed;
}
} // namespace

void AddEngineServices(platform::Engine& engine, const std::filesystem::path& dataDir) {
    const std::filesystem::path dir = dataDir.empty() ? platform::DefaultDataDirectory() : dataDir;
    engine.AddService<platform::Input>();
    engine.AddService<platform::PhysicsWorld>();
    // Agents move before animators read them; the mesh is kept in the data directory.
    engine.AddService<platform::NavMeshService>().SetCacheDirectory(dir);
    RegisterAnimationEvents(engine.AddService<platform::AnimatorService>().eventMethods());
    engine.AddService<platform::TweenService>(engine);
    engine.AddService<platform::CameraService>();
    auto& store = engine.AddService<platform::PreferenceStore>(
        engine.log(), platform::PreferenceStoreSettings{dir});
    // The settings switches, for sound and haptics code to follow.
    engine.AddService<Snippets::Settings::SettingsSwitches>(store);
    // The publisher's SDK stand-in: its calls go to an outbox beside the store.
    engine.AddService<game::RecordingPublisherSdk>(
        engine, dir.empty() ? dir : dir / game::RecordingPublisherSdk::kOutboxFileName);
}

int RunGame(const GameOptions& options) {
    // 1. What scene files can hold: every module's components.
    platform::ComponentRegistry registry;
    RegisterComponents(registry);
    const std::vector<std::string> problems = registry.CheckComplete();
    for (const auto& problem : problems)
        std::fprintf(stderr, "gatherton: registration: %s\n", problem.c_str());
    PLATFORM_ASSERT(problems.empty(),
                    "RunGame: component registration is incomplete (listed above)");

    // 2. The engine and its services.
    platform::Engine engine({.seed = options.seed});
    // Driven from outside: the driver records the log from here on, so what the
    // start-up says (a store that cannot be used, the assets read) is in its "log".
    std::optional<Driver> driver;
    if (!options.script.empty()) driver.emplace(engine, registry, options.dt);
    AddEngineServices(engine, options.dataDir);
    if (options.debugTools) engine.AddService<game::DebugToolsOption>();
    // Driven runs answer in JSON on standard output: their checker lines go to the log.
    game::WorldChecker* checker =
        options.checkWorld ? &engine.AddService<game::WorldChecker>(driver ? nullptr : stdout)
                           : nullptr;
    // The run's last line counts the checker's violations (a driven run has
    // the worldChecks command instead).
    const bool driven = driver.has_value();
    const auto finish = [checker, driven](int code) {
        if (checker && !driven) std::printf("%s\n", checker->Summary().c_str());
        return code;
    };
    auto& files = engine.AddService<platform::SceneFiles>(registry, options.assets);

    // The window, last: it draws after every other service has ended the frame.
    platform::Window* window = OpenWindowIfWanted(engine, options);
    if (!window && !options.screenshot.empty() && options.script.empty()) {
        std::fprintf(stderr, "gatherton: --screenshot needs a window\n");
        return kExitScreenshotFailed;
    }
    if (window) AddFrameworkWindowHooks(engine, *window);
    if (window && options.debugTools) AddDebugToolsWindowHooks(engine, *window);
    // Sound is heard only beside a window; a headless run counts its effects
    // silently. Rumbles go to a controller the window opened.
    engine.AddService<platform::AudioService>(
        engine.log(), platform::AudioSettings{.openDevice = window != nullptr},
        options.dataDir.empty() ? platform::DefaultDataDirectory() : options.dataDir);
    engine.AddService<platform::Haptics>(options.standInController
                                             ? std::make_unique<StandInController>()
                                             : platform::MakeGamepadRumble());
    // Only a run with a window opens web pages; headless runs log the request.
    engine.AddService<Snippets::Settings::UrlOpener>(
        engine.log(),
        Snippets::Settings::UrlOpenerSettings{window ? Snippets::Settings::UrlOpenMode::Launch
                                                     : Snippets::Settings::UrlOpenMode::LogOnly});
    engine.log().Info("gatherton: assets from {}", options.assets.string());

    // 3. Assets, templates, the scene list; then the first scene.
    if (auto r = files.LoadLibraries(); !r) return LoadFailed(r.error);
    files.Install(engine);
    std::string error;
    const int index = files.Resolve(engine, options.scene, error);
    if (index < 0) return LoadFailed(error);
    if (!engine.LoadSceneNow(index)) return LoadFailed(files.lastLoadError());
    const auto sceneFailed = [&files] { return !files.lastLoadError().empty(); };

    // 4a. Driven from outside: the script steps the frames.
    if (driver) {
        AddGameplayCommands(*driver);
        driver->SetStopCheck(sceneFailed);
        if (window) AddWindowCommands(*driver, *window);
        if (options.script == "-") {
            driver->Run(std::cin, std::cout);
        } else {
            std::ifstream in(options.script);
            if (!in) {
                std::fprintf(stderr, "gatherton: cannot open script %s\n", options.script.c_str());
                return kExitBadCommandLine;
            }
            driver->Run(in, std::cout);
        }
        return finish(sceneFailed() ? LoadFailed(files.lastLoadError()) : kExitOk);
    }

    // The autopilot, asked on the command line: in the window it plays while
    // you watch; headless without --frames the run lasts until it is done.
    std::unique_ptr<Autoplay> autoplay;
    if (options.autoplay) autoplay = std::make_unique<Autoplay>(engine, stdout);

    // 4b. In the window: real time until it closes, or a number of frames.
    if (window) return finish(RunWindowed(engine, *window, options, sceneFailed));

    // 4c. Headless: a fixed frame time, a number of frames.
    if (autoplay && !options.frames) {
        const int code = autoplay->RunHeadless(options.dt);
        if (sceneFailed()) return finish(LoadFailed(files.lastLoadError()));
        return finish(code);
    }
    const long long frames = options.frames.value_or(600);
    for (long long i = 0; i < frames && !engine.quitRequested; ++i) {
        engine.RunFrame(options.dt);
        if (sceneFailed()) return finish(LoadFailed(files.lastLoadError())); // a load in play
    }
    engine.log().Info("gatherton: ran {} frames of scene \"{}\"", engine.time().frameCount,
                      engine.scene().name());
    return finish(kExitOk);
}

} // namespace app
