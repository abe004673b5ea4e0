#pragma once
// Joystick: the on-screen joystick as a scene object, so that the components
// that steer with it (the character, the cars, their wheels) can refer to it.
// It reads the direction the Input service sampled this frame.
//
// Components that follow the stick may sleep while it is still: WakeOnMove
// lists one, and every frame whose sampled direction differs from the last
// wakes the listed ones (before anything of the frame runs). They put
// themselves back to sleep when they have caught up.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <vector>

namespace platform {

class Input;

class Joystick : public Component {
public:
    // --- Designer fields (engine defaults).
    float deadZone = 0.f; // pushes shorter than this (0..1) read as released

    // x right, y up on the screen; zero when released, length at most 1.
    Vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }

    // Wakes `component` at every move of the stick; StopWaking takes it off.
    void WakeOnMove(Component& component);
    void StopWaking(Component& component);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Input;
    void StickMoved();

    Input* input_ = nullptr;
    std::vector<Handle<Component>> sleepers_;
};

} // namespace platform
