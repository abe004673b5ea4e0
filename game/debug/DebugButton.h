#pragma once
// DebugButton: a debug control of the scene. Pressing its button runs one of
// the developer's shortcuts:
//
//   DestroyAllResource, OpenAll   on `hack` (see Hack.h)
//   AddResources                  ResourceController::Hack on `counters`: 100
//                                 more of every resource
//
// A press whose target is missing logs an error naming the control.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/EnumNames.h"

#include <span>

namespace platform {
class Button;
class Engine;
} // namespace platform

namespace game {

class Hack;
class ResourceController;

enum class DebugAction { DestroyAllResource = 0, OpenAll = 1, AddResources = 2 };
inline constexpr platform::EnumName<DebugAction> kDebugActionNames[] = {
    {DebugAction::DestroyAllResource, "DestroyAllResource"},
    {DebugAction::OpenAll, "OpenAll"},
    {DebugAction::AddResources, "AddResources"}};
constexpr std::span<const platform::EnumName<DebugAction>> EnumNames(DebugAction) {
    return kDebugActionNames;
}

// Runs `action` on the scene's Hack or counters (the first found, switched off
// ones included); false, with an error line, when there is none.
bool RunDebugAction(platform::Engine& engine, DebugAction action);

class DebugButton : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Button> button; // its click runs Press
    DebugAction action = DebugAction::OpenAll;
    platform::Handle<Hack> hack;                   // for DestroyAllResource and OpenAll
    platform::Handle<ResourceController> counters; // for AddResources

    // Runs the action; false (logged) when its target is missing.
    bool Press();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::SubscriptionId listener_;
};

} // namespace game
