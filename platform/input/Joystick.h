#pragma once
// Joystick: the on-screen joystick as a scene object, so that the components
// that steer with it (the character, the cars, their wheels) can refer to it.
// It reads the direction the Input service sampled this frame.
//
// Components that follow the stick may sleep while it is still: WakeOnMove
// lists one, and every frame whose sampled direction differs from the last
// wakes the listed ones (before anything of the frame runs). They put
// themselves back to sleep when they have caught up.
//
// A panel that covers the game holds the stick (Hold, Release; a JoystickHold
// on the panel does so while the panel shows): while any hold is on, the stick
// reads as released, so whatever steers with it stands still, and a player in a
// car stays seated.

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

    // x right, y up on the screen; zero when released or held, length at most 1.
    Vec2 Direction() const;

    // Holds are counted: each Hold is undone by one Release.
    void Hold() { ++holds_; }
    void Release() {
        if (holds_ > 0) --holds_;
    }
    bool held() const { return holds_ > 0; }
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
    int holds_ = 0;
};

} // namespace platform
