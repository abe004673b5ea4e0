/*
 * Runs the game in a window, either for a counted number of frames or in real time, and turns the
 * outcome into an exit code. A screenshot is always requested before the frame that is to draw it,
 * and its result is read afterwards. The scripted command follows the same order, running one
 * frame of its own.
 */
#include "app/Windowed.h"

#include "app/Driver.h"
#include "platform/core/Engine.h"
#include "platform/window/Window.h"

#include <chrono>
#include <cstdio>

namespace app {

platform::Window* OpenWindowIfWanted(platform::Engine& engine, const GameOptions& options) {
    if (options.headless) return nullptr;
    auto opened = platform::Window::Open(engine);
    if (!opened) {
        std::fprintf(stderr, "gatherton: %s; running headless\n", opened.error.c_str());
        return nullptr;
    }
    return opened.window;
}

int RunWindowed(platform::Engine& engine, platform::Window& window, const GameOptions& options,
                const std::function<bool()>& sceneFailed) {
    using Clock = std::chrono::steady_clock;
    const bool counted = options.frames.has_value();
    const long long frames = options.frames.value_or(0);
    auto last = Clock::now();
    for (long long i = 0; !window.ShouldClose() && !engine.quitRequested; ++i) {
        // With 0 frames the loop ends before anything runs, so a screenshot asked for then ends in
        // the failure exit code below.
        if (counted && i >= frames) break;
        // Requested ahead of the last RunFrame: with 3 frames, at i == 2. A window closed earlier
        // never gets here.
        if (counted && i == frames - 1 && !options.screenshot.empty())
            window.RequestScreenshot(options.screenshot);
        const auto now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.RunFrame(counted ? options.dt : real);
        // Checked after every frame, so a failed load takes precedence over the screenshot's
        // result.
        if (sceneFailed()) return kExitLoadFailed;
    }
    if (!options.screenshot.empty()) {
        const auto& shot = window.lastScreenshot();
        if (!shot) {
            std::fprintf(stderr, "gatherton: no frame was drawn, so no screenshot was written\n");
            return kExitScreenshotFailed;
        }
        if (!shot->ok) {
            std::fprintf(stderr, "gatherton: %s\n", shot->error.c_str());
            return kExitScreenshotFailed;
        }
    }
    engine.log().Info(
        "gatherton: ran {} frames in a window, {:.2f} ms per frame, {:.2f} ms drawing",
        engine.time().frameCount, window.stats().meanFrameMs(), window.stats().meanDrawMs());
    return kExitOk;
}

void AddWindowCommands(Driver& driver, platform::Window& window) {
    driver.AddCommand("screenshot", [&driver, &window](const Json& command) {
        const std::string file = Driver::RequireString(command, "file");
        // A JSON string can hold a NUL character, which would cut the name short wherever it is
        // used as a C string.
        if (file.empty() || file.find('\0') != std::string::npos)
            return Driver::Refuse("\"file\" must name a file");
        window.RequestScreenshot(file);
        driver.engine().RunFrame(0.f); // draws the current state; game time does not move
        const auto& shot = window.lastScreenshot();
        if (!shot || !shot->ok) return Driver::Refuse(shot ? shot->error : "no frame was drawn");
        return Driver::Ok({{"file", file}});
    });
}

} // namespace app
