/*
 * Checks and reads the window size, opens the window, and runs frames in it until something ends
 * the run. A size text goes through WindowSizeError before ParseWindowSize, which reports no
 * errors itself. Screenshots take the same path in the loop and in the driver's command: request
 * one, run a frame, then read the window's last result.
 */
#include "app/Windowed.h"

#include "app/Driver.h"
#include "platform/core/Engine.h"
#include "platform/window/VirtualGamepad.h"
#include "platform/window/Window.h"

#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <memory>

namespace app {

namespace {
constexpr int kLargestSide = 16384; // pixels; past any display and GL texture limit

// The whole text as a number of 1 to kLargestSide, or 0.
int Side(const std::string& text) {
    // Five digits are enough for the limit, and stopping longer texts here keeps the sum below
    // from overflowing an int. "99999" gets through the loop and is turned down by the limit at
    // the end.
    if (text.empty() || text.size() > 5) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= kLargestSide ? value : 0;
}
} // namespace

std::string WindowSizeError(const std::string& text) {
    const std::size_t x = text.find('x');
    // The split is at the first x, so a second one lands in the height and fails as a non-digit:
    // "720x1280x2" leaves "1280x2".
    if (x == std::string::npos || Side(text.substr(0, x)) == 0 || Side(text.substr(x + 1)) == 0)
        return fmt::format("must be WIDTHxHEIGHT in pixels, each a whole number from 1 to {} (for "
                           "example 720x1280)",
                           kLargestSide);
    return {};
}

// The text must hold an x: without one, npos + 1 wraps to 0 and both sides read the whole text.
void ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    width = Side(text.substr(0, x));
    height = Side(text.substr(x + 1));
}

platform::Window* OpenWindowIfWanted(platform::Engine& engine, const GameOptions& options) {
    if (options.headless) return nullptr;
    platform::WindowSettings settings;
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
    } else {
        settings.fitToDisplay = true;
    }
    auto opened = platform::Window::Open(engine, settings);
    if (!opened) {
        // Failing to open is not fatal here; the null return is what tells the caller to carry on
        // without a window.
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
        if (counted && i >= frames) break;
        // Asked for before the frame runs, since that frame has to draw it: with 10 frames, at i =
        // 9. A counted run that ends sooner has not asked yet.
        if (counted && i == frames - 1 && !options.screenshot.empty())
            window.RequestScreenshot(options.screenshot);
        const auto now = Clock::now();
        // Real time since the previous pass, so it takes in that whole frame. The first value is
        // close to zero, because the clock was read just before the loop.
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.RunFrame(counted ? options.dt : real);
        // Leaves before the screenshot check, so a failed scene load decides the exit code.
        if (sceneFailed()) return kExitLoadFailed;
    }
    if (!options.screenshot.empty()) {
        const auto& shot = window.lastScreenshot();
        // No result at all and a result that failed are told apart, as only the second carries an
        // error text.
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
    // One virtual gamepad for the run, attached at the first command; the
    // driver lives as long as the run.
    auto pad = std::make_shared<std::unique_ptr<platform::VirtualGamepad>>();
    // The shared pointer keeps this lambda copyable, which capturing the unique_ptr itself would
    // not, and copies share one gamepad.
    driver.AddCommand("gamepad", [pad](const Json& command) {
        const double x = Driver::RequireNumber(command, "x"),
                     y = Driver::RequireNumber(command, "y");
        if (x < -1 || x > 1 || y < -1 || y > 1)
            return Driver::Refuse("\"x\" and \"y\" must be from -1 to 1");
        if (!*pad) {
            std::string error;
            *pad = platform::VirtualGamepad::Attach(error);
            // A failed attach leaves the pointer empty, so the next gamepad command tries again.
            if (!*pad) return Driver::Refuse(error);
        }
        (*pad)->SetStick({float(x), float(y)});
        return Driver::Ok();
    });
    driver.AddCommand("draw", [&window](const Json& command) {
        window.SetDrawing(Driver::RequireBool(command, "on"));
        return Driver::Ok({{"on", window.drawing()}});
    });
    driver.AddCommand("screenshot", [&driver, &window](const Json& command) {
        const std::string file = Driver::RequireString(command, "file");
        // A JSON string may contain a zero character, which would cut the name short wherever it
        // is used as a C string.
        if (file.empty() || file.find('\0') != std::string::npos)
            return Driver::Refuse("\"file\" must name a file");
        window.RequestScreenshot(file);
        // Must come between the request and the reading of the result, which this frame produces.
        driver.engine().RunFrame(0.f); // draws the current state; game time does not move
        const auto& shot = window.lastScreenshot();
        if (!shot || !shot->ok) return Driver::Refuse(shot ? shot->error : "no frame was drawn");
        return Driver::Ok({{"file", file}});
    });
}

} // namespace app
