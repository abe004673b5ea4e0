#pragma once
// Pulse: a looping tween of its object's local scale, from the scale it has to
// `scale` and back to the start each play. A small behaviour for demo scenes.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app::demo {

class Pulse : public platform::Component {
public:
    // --- Designer fields.
    platform::Vec3 scale{1.2f}; // local scale at the end of each play
    float duration = 1.f;       // seconds of game time per play

    void Start() override;
};

} // namespace app::demo
