/*
 * Ties the debug components and their designer fields to the names that scene files use for them.
 */
#include "game/debug/DebugRegistration.h"

#include "game/debug/DebugButton.h"
#include "game/debug/DebugTools.h"
#include "game/debug/FPSDebugger.h"
#include "game/debug/FPSScript.h"
#include "game/debug/Hack.h"
#include "game/resources/ResourceController.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void RegisterDebugComponents(platform::ComponentRegistry& registry) {
    // The strings are part of the scene format: renaming one breaks files that use it, while a C++
    // member can be renamed freely.
    registry.Add<FPSDebugger>("FPSDebugger").Field("text", &FPSDebugger::text);
    // `timer` and `textColor` are left out because they are run-time state.
    registry.Add<FPSScript>("FPSScript")
        .Field("txt", &FPSScript::txt)
        .Field("min", &FPSScript::min)
        .Field("max", &FPSScript::max)
        .Field("active", &FPSScript::active);
    registry.Add<Hack>("Hack");
    registry.Add<DebugButton>("DebugButton")
        .Field("button", &DebugButton::button)
        .Field("action", &DebugButton::action)
        .Field("hack", &DebugButton::hack)
        .Field("counters", &DebugButton::counters);
    registry.Add<DebugToolsGate>("DebugToolsGate").Field("objects", &DebugToolsGate::objects);
}

} // namespace game
