#include "platform/window/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {
// A standard controller's layout: SDL's axis and button order.
constexpr const char* kMapping =
    ",Virtual gamepad,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,"
    "a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
    "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,";

Sint16 AxisValue(float v) {
    return static_cast<Sint16>(std::clamp(v, -1.f, 1.f) * 32767.f);
}
} // namespace

std::unique_ptr<VirtualGamepad> VirtualGamepad::Attach(std::string& error) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        error = "no game-controller subsystem (open a window first)";
        return nullptr;
    }
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        error = std::string("cannot attach a virtual joystick: ") + SDL_GetError();
        return nullptr;
    }
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    // SDL maps its virtual controllers itself; the mapping makes it certain.
    SDL_GameControllerAddMapping((std::string(guid) + kMapping).c_str());
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        error = std::string("cannot open the virtual joystick: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(index);
        return nullptr;
    }
    return std::unique_ptr<VirtualGamepad>(
        new VirtualGamepad(SDL_JoystickInstanceID(joystick), joystick));
}

VirtualGamepad::VirtualGamepad(int instance, _SDL_Joystick* joystick)
    : instance_(instance), joystick_(joystick) {}

VirtualGamepad::~VirtualGamepad() {
    SDL_JoystickClose(joystick_);
    // Device indices shift as devices come and go: find this one by its instance.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == instance_) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
}

void VirtualGamepad::SetStick(Vec2 stick) {
    stick_ = glm::clamp(stick, Vec2(-1.f), Vec2(1.f));
    // SDL's y axis points down: a stick pushed away is negative.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(stick_.x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(-stick_.y));
}

} // namespace platform
