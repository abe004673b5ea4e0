#pragma once
// The windowed front end of a game run: opening the window where a display
// exists, the real-time frame loop, `--screenshot`, and the driver's
// "screenshot" command. Kept apart from RunGame so the headless run reads
// on its own.

#include "app/GameOptions.h"

#include <functional>
#include <string>

namespace platform {
class Engine;
class Window;
} // namespace platform

namespace app {

class Driver;

// "WxH" (each 1 to 16384) as a window size: an empty text when it is one,
// otherwise why not, for the command line's message.
std::string WindowSizeError(const std::string& text);
// Reads a size WindowSizeError accepted.
void ParseWindowSize(const std::string& text, int& width, int& height);

// Opens the window unless the run is headless: `--window`'s size as given, or
// the game's portrait size made smaller to fit the display. Where no window can be opened
// it says why in one line on stderr and returns nullptr: the run goes on
// headless.
platform::Window* OpenWindowIfWanted(platform::Engine& engine, const GameOptions& options);

// Frames in the window until it is closed, the program quits or `--frames`
// have run (at the fixed `--dt`, so the run is reproducible; without
// `--frames` frames take the real time). With `--screenshot` the last frame is
// written as PNG. Returns the exit code; `sceneFailed` stops the loop.
int RunWindowed(platform::Engine& engine, platform::Window& window, const GameOptions& options,
                const std::function<bool()>& sceneFailed);

// Adds {"cmd":"screenshot","file":F} to the driver: the next frame is drawn
// and written to F, answered with {"ok":true,"file":F}; and
// {"cmd":"draw","on":B}: frames are drawn (the default) or not, screenshots
// always are; and {"cmd":"gamepad","x":X,"y":Y}: the left stick of a virtual
// game controller (attached through SDL at the first use), -1 to 1 each.
void AddWindowCommands(Driver& driver, platform::Window& window);

} // namespace app
