/*
 * Ties Joystick and JoystickHold to their names and fields in scene files, declaring the dead zone
 * with a range of 0 to 1.
 */
#include "platform/input/InputRegistration.h"

#include "platform/input/Joystick.h"
#include "platform/input/JoystickHold.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterInputComponents(ComponentRegistry& registry) {
    registry.Add<Joystick>("Joystick").Field("deadZone", &Joystick::deadZone, Between(0, 1));
    registry.Add<JoystickHold>("JoystickHold").Field("joystick", &JoystickHold::joystick);
}

} // namespace platform
