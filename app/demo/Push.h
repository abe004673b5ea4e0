#pragma once
// Push: gives the Rigidbody on its object a velocity when it starts. A small
// behaviour for demo scenes.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace app::demo {

class Push : public platform::Component {
public:
    // --- Designer fields.
    platform::Vec3 velocity{0.f}; // world metres per second, set once at Start

    void Start() override;
};

} // namespace app::demo
