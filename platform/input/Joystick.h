#pragma once
// Joystick: the on-screen joystick as a scene object, so that the components
// that steer with it (the character, the cars, their wheels) can refer to it.
// It reads the direction the Input service sampled this frame.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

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

    void Awake() override;

private:
    Input* input_ = nullptr;
};

} // namespace platform
