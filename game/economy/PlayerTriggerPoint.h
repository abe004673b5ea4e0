#pragma once
// PlayerTriggerPoint: a stand-still trigger on a trigger volume. While the
// player stands inside (on foot), time adds up and `slider` fills; when `timer`
// seconds are reached TriggerCompleted is raised once and the point goes idle
// with an empty ring until the player leaves and comes back.
//
//   enter  a collider with a CharacterTrigger, not in a car: counting starts
//          (the time already counted is kept)
//   exit   a collider with a CharacterTrigger, in a car or not: the time is
//          thrown away and counting stops
//   frame  while counting: add the frame time; at or past `timer`, raise the
//          event, stop counting and clear the time; then redraw the ring
//
// Used by buy zones and by every other stand-still spot (shop, upgrade station).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class Image;
}

namespace game {

class PlayerTriggerPoint : public platform::Component {
public:
    // --- Designer fields.
    float timer = 0.f;                        // seconds the player must stand inside
    platform::Handle<platform::Image> slider; // fill 0-1 shows the progress

    // --- Run-time state.
    float currentValue = 0.f;    // seconds counted so far
    bool isPlayerInZone = false; // counting

    // Raised when the time is full. Handlers may switch objects (the zone's own
    // among them) and subscribe or unsubscribe.
    platform::Event<> TriggerCompleted;

    // Raises TriggerCompleted now (when anybody listens), leaving the time alone.
    void Completed();
    // The ring's fill: currentValue / timer.
    void UpdateSlider();

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void Update() override;
};

} // namespace game
