#pragma once
// What the window shows of the framework: the debug overlay's views of the live
// player record, the shared references and the game state, and the camera
// installer's field-of-view fit applied again whenever the window is resized.

namespace platform {
class Engine;
class Window;
} // namespace platform

namespace app {

void AddFrameworkWindowHooks(platform::Engine& engine, platform::Window& window);

// The debug tools' section of the overlay: the shortcuts as buttons and the
// frame-rate read-outs (runs with --debug-tools).
void AddDebugToolsWindowHooks(platform::Engine& engine, platform::Window& window);

} // namespace app
