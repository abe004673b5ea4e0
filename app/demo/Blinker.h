#pragma once
// Blinker: a timed routine that switches an object off and on again, for demo
// scenes: "wait interval seconds, toggle, repeat". It logs nothing (a steady
// frame allocates nothing); watch the target's active flag instead.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace app::demo {

class Blinker : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::SceneObject> target; // the object switched off and on
    float interval = 1.f;                           // seconds of game time between toggles

    void Start() override;

    int toggles() const { return toggles_; }

private:
    platform::Routine Blink();
    int toggles_ = 0;
};

} // namespace app::demo
