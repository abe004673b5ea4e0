/*
 * Turns a debug action into a call on the scene's Hack or ResourceController. The scene button and
 * RunDebugAction share one helper and differ in where the targets come from: the button passes its
 * designer fields, the free function searches the scene. The button listens for clicks only while
 * it is enabled.
 */
#include "game/debug/DebugButton.h"

#include "game/debug/Hack.h"
#include "game/resources/ResourceController.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <string_view>

namespace game {

namespace {
bool Run(platform::Engine& engine, DebugAction action, Hack* hack, ResourceController* counters,
         std::string_view where) {
    switch (action) {
    case DebugAction::DestroyAllResource:
    case DebugAction::OpenAll:
        // A missing target leaves the switch and reaches the error below; a successful action
        // returns from inside it.
        if (!hack) break;
        if (action == DebugAction::OpenAll)
            hack->OpenAll();
        else
            hack->DestroyAllResource();
        return true;
    case DebugAction::AddResources:
        if (!counters) break;
        counters->Hack();
        return true;
    }
    engine.log().Error("{}: {} has nothing to act on (no {})", where, platform::EnumToName(action),
                       action == DebugAction::AddResources ? "ResourceController" : "Hack");
    return false;
}
} // namespace

bool RunDebugAction(platform::Engine& engine, DebugAction action) {
    const auto mode = platform::FindMode::IncludeInactive;
    return Run(engine, action, engine.scene().FindComponent<Hack>(mode),
               engine.scene().FindComponent<ResourceController>(mode), "debug tools");
}

bool DebugButton::Press() {
    return Run(engine(), action, hack.get(), counters.get(), object().Path());
}

void DebugButton::OnEnable() {
    // The result can be dropped because a failure has already been logged with this object's path.
    if (platform::Button* b = button.get()) listener_ = b->AddListener([this] { (void)Press(); });
}

void DebugButton::OnDisable() {
    if (platform::Button* b = button.get()) b->RemoveListener(listener_);
    listener_ = {};
}

} // namespace game
