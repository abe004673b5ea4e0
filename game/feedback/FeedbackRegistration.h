#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The feedback configuration and the component that plays it, for scene files.
void RegisterFeedbackComponents(platform::ComponentRegistry& registry);
} // namespace game
