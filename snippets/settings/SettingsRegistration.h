#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Snippets::Settings {
// The settings panel and the web-page button, for scene files.
void RegisterSettingsComponents(platform::ComponentRegistry& registry);
} // namespace Snippets::Settings
