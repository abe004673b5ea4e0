#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {

// Worker helpers (the helper, its searcher, its configuration and the
// configuration swap) and the helper upgrade station (its system, rows and
// ladders).
void RegisterHelpersComponents(platform::ComponentRegistry& registry);

} // namespace game
