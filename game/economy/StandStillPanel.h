#pragma once
// StandStillPanel: the wiring of a full-screen panel that a stand-still spot
// opens (the resource shop, the helper upgrade station). While bound, the
// spot's trigger completing calls the owner's open action and a click on the
// panel's close button its close action; Unbind stops both, on the trigger and
// the button they were bound to. The owner binds it while its game state is
// active.
//
// Show and IsShown are the part of opening and closing that every such panel
// does: the panel's root switched on (or off) and the character paused while
// the panel is up, so the player cannot walk away under it.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonListener.h"

#include <functional>

namespace platform {
class Button;
class SceneObject;
} // namespace platform

namespace game {

class CharacterControllerSystem;
class PlayerTriggerPoint;

class StandStillPanel {
public:
    StandStillPanel() = default;
    StandStillPanel(const StandStillPanel&) = delete;
    StandStillPanel& operator=(const StandStillPanel&) = delete;

    // Listens to `trigger` (calls `open`) and `closeButton` (calls `close`);
    // an empty handle is left out.
    void Bind(const platform::Handle<PlayerTriggerPoint>& trigger,
              const platform::Handle<platform::Button>& closeButton, std::function<void()> open,
              std::function<void()> close);
    // Stops listening; nothing when not bound.
    void Unbind();

    // Switches `panel` on or off and pauses or releases `character` (either may be null).
    static void Show(platform::SceneObject* panel, CharacterControllerSystem* character,
                     bool shown);
    // The panel's root is switched on (false without one).
    static bool IsShown(const platform::SceneObject* panel);

private:
    platform::Handle<PlayerTriggerPoint> trigger_;
    platform::SubscriptionId triggerListener_;
    platform::ButtonListener close_;
};

} // namespace game
