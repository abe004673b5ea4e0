/*
 * Ties a trigger's completion and a close button to the owner's two actions, keeping what Unbind
 * needs to undo it, and separately offers stateless helpers that show a panel and pause the
 * character.
 */
#include "game/economy/StandStillPanel.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/economy/PlayerTriggerPoint.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <utility>

namespace game {

void StandStillPanel::Bind(const platform::Handle<PlayerTriggerPoint>& trigger,
                           const platform::Handle<platform::Button>& closeButton,
                           std::function<void()> open, std::function<void()> close) {
    // Without this, binding twice would overwrite the first subscription's id and leave its action
    // attached for good.
    Unbind();
    if (PlayerTriggerPoint* point = trigger.get()) {
        trigger_ = trigger;
        triggerListener_ = point->TriggerCompleted.Subscribe(std::move(open));
    }
    close_.Listen(closeButton, std::move(close));
}

void StandStillPanel::Unbind() {
    // Uses the handle stored by Bind; when the trigger no longer exists there is nothing to
    // unsubscribe from.
    if (PlayerTriggerPoint* point = trigger_.get())
        point->TriggerCompleted.Unsubscribe(triggerListener_);
    trigger_ = {};
    triggerListener_ = {};
    close_.Stop();
}

void StandStillPanel::Show(platform::SceneObject* panel, CharacterControllerSystem* character,
                           bool shown) {
    if (panel) panel->SetActive(shown);
    if (character) character->SetIsPaused(shown);
}

bool StandStillPanel::IsShown(const platform::SceneObject* panel) {
    return panel && panel->activeSelf();
}

} // namespace game
