#include "platform/input/JoystickHold.h"

#include "platform/input/Joystick.h"

namespace platform {

void JoystickHold::OnEnable() {
    if (Joystick* stick = joystick.get()) {
        stick->Hold();
        holding_ = joystick;
    }
}

void JoystickHold::OnDisable() {
    // The stick held, even if the field was changed since.
    if (Joystick* stick = holding_.get()) stick->Release();
    holding_.Reset();
}

} // namespace platform
