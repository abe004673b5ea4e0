#pragma once
// TweenReserve: makes the tween service's pool of tween records as large as a
// scene ever needs at once, when the scene loads, so that no frame of play
// grows it. The number is the scene's (its generator counts what is animated
// at its busiest); the service grows past it as usual should a scene need more.

#include "platform/core/Component.h"

namespace game {

class TweenReserve : public platform::Component {
public:
    // --- Designer fields.
    int records = 0; // tween records made at the start

    void Awake() override;
};

} // namespace game
