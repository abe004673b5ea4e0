#pragma once
// The autopilot's settings asset for asset files, and turning the autopilot on.

#include <functional>

namespace platform {
class ComponentRegistry;
class Engine;
} // namespace platform

namespace game {

class Autopilot;
struct AutopilotReport;

void RegisterAutopilotComponents(platform::ComponentRegistry& registry);

// The settings asset's name in the asset files.
inline constexpr const char* kAutopilotSettingsName = "Autopilot";

// Adds an autopilot to the live scene on an object of its own (or returns the
// one already there), with the settings from the asset files (their defaults
// when the files have none) and `onReport` for its progress.
Autopilot& StartAutopilot(platform::Engine& engine,
                          std::function<void(const AutopilotReport&)> onReport);
// Removes the live scene's autopilot, if any, releasing the stick.
void StopAutopilot(platform::Engine& engine);

} // namespace game
