#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Snippets::Items {
// The item configs, stacks, the loading system and the demo, for scene and asset files.
void RegisterItemsComponents(platform::ComponentRegistry& registry);
} // namespace Snippets::Items
