#pragma once
// VirtualGamepad: a game controller that exists only in software, made with
// SDL's virtual joystick API and mapped as a standard game controller, so a
// scripted run or a test steers through the same path a real gamepad takes
// (SDL's device events, its controller mapping, the window's reading of the
// left stick). Needs SDL's game-controller subsystem, which an open Window has
// started.

#include "platform/core/Math.h"

#include <memory>
#include <string>

struct _SDL_Joystick;

namespace platform {

class VirtualGamepad {
public:
    // Attaches the device; null with `error` set when SDL cannot make one.
    static std::unique_ptr<VirtualGamepad> Attach(std::string& error);
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // The left stick, each axis -1 to 1 (clamped), +y pushed away from the player.
    void SetStick(Vec2 stick);
    Vec2 stick() const { return stick_; }

private:
    VirtualGamepad(int instance, _SDL_Joystick* joystick);

    int instance_; // SDL's joystick instance id
    _SDL_Joystick* joystick_;
    Vec2 stick_{0.f};
};

} // namespace platform
