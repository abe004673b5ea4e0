// The debug tools in the window's F1 overlay: a button per shortcut and the
// scene's frame-rate read-outs.

#include "app/FrameworkWindow.h"

#include "game/debug/DebugButton.h"
#include "game/debug/DebugQuery.h"
#include "game/debug/DebugTools.h"

#include "platform/core/Engine.h"
#include "platform/window/Window.h"

#include <imgui.h>

namespace app {

void AddDebugToolsWindowHooks(platform::Engine& engine, platform::Window& window) {
    auto* option = engine.GetService<game::DebugToolsOption>();
    if (!option) return;
    window.overlay().AddSection("Debug tools", [option] {
        // The overlay draws after the frame: the shortcut runs at the next one.
        // The names view string literals, so they end in a NUL.
        for (const auto& [action, name] : game::kDebugActionNames) {
            if (ImGui::Button(name.data())) option->Request(action);
            ImGui::SameLine();
        }
        ImGui::NewLine();
    });
    window.overlay().AddTextSection("Frame-rate read-outs", [&engine] {
        return game::DebugToolsJson(engine)["readouts"].dump(2);
    });
}

} // namespace app
