/*
 * Measures how long the player stays on a spot, shows it on a slider and raises TriggerCompleted
 * when the time is up. Enter starts the count, Update advances it, and exit or completion sets it
 * back to zero.
 */
#include "game/economy/PlayerTriggerPoint.h"

#include "game/character/CharacterTrigger.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

namespace game {

void PlayerTriggerPoint::Completed() {
    if (TriggerCompleted.HasSubscribers()) TriggerCompleted.Invoke();
}

void PlayerTriggerPoint::UpdateSlider() {
    platform::Image* image = slider.get();
    if (!image) return;
    // A point with no time to wait fills at once; it never divides by zero.
    image->SetFillAmount(timer > 0.f ? currentValue / timer : 0.f);
}

void PlayerTriggerPoint::OnTriggerEnter(platform::Collider& other) {
    const CharacterTrigger* character = other.object().GetComponent<CharacterTrigger>();
    // A character in a car does not start the count.
    if (!character || character->IsInCar()) return;
    isPlayerInZone = true;
    UpdateSlider();
}

void PlayerTriggerPoint::OnTriggerExit(platform::Collider& other) {
    if (!other.object().GetComponent<CharacterTrigger>()) return;
    currentValue = 0.f;
    isPlayerInZone = false;
    UpdateSlider();
}

void PlayerTriggerPoint::Update() {
    if (!isPlayerInZone) return;
    currentValue += engine().time().deltaTime;
    if (currentValue >= timer) {
        Completed();
        // Ends the count until the player enters again, so one stay fires once; standing on does
        // not repeat it. Subscribers have already run by now, with the count still full.
        isPlayerInZone = false;
        currentValue = 0.f;
    }
    UpdateSlider();
}

} // namespace game
