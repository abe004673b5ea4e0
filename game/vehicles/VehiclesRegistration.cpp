/*
 * Binds three vehicle component types to the component registry, pairing each type and designer
 * field with a string name and attaching the conditions its values must meet. It creates no cars
 * itself; the registry passed in receives everything.
 */
#include "game/vehicles/VehiclesRegistration.h"

#include "game/vehicles/CarSettingTrigger.h"
#include "game/vehicles/CarStateMachine.h"
#include "game/vehicles/WheelRotator.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

// The string names are separate from the C++ identifiers, so renaming a member here does not
// rename its key.
void RegisterVehiclesComponents(platform::ComponentRegistry& registry) {
    using platform::CheckField;
    using platform::NotNull;
    // The start pose and the trigger handle are left out because they are filled at run time.
    // carAnimation, button and leaveClearance are bound without a check.
    registry.Add<CarStateMachine>("CarStateMachine")
        .Field("carAnimation", &CarStateMachine::carAnimation)
        .Field("button", &CarStateMachine::button)
        .Field("characterConfigurations", &CarStateMachine::characterConfigurations)
        .Field("carRb", &CarStateMachine::carRb)
        .Field("joystick", &CarStateMachine::joystick)
        .Field("cameraCenter", &CarStateMachine::cameraCenter)
        .Field("characterSitPosition", &CarStateMachine::characterSitPosition)
        .Field("leavePosition", &CarStateMachine::leavePosition)
        .Field("leaveClearance", &CarStateMachine::leaveClearance)
        .Check(CheckField<CarStateMachine>("characterConfigurations",
                                           &CarStateMachine::characterConfigurations, NotNull()))
        .Check(CheckField<CarStateMachine>("carRb", &CarStateMachine::carRb, NotNull()))
        .Check(CheckField<CarStateMachine>("joystick", &CarStateMachine::joystick, NotNull()))
        .Check(CheckField<CarStateMachine>("characterSitPosition",
                                           &CarStateMachine::characterSitPosition, NotNull()))
        .Check(CheckField<CarStateMachine>("leavePosition", &CarStateMachine::leavePosition,
                                           NotNull()))
        .Check(
            CheckField<CarStateMachine>("cameraCenter", &CarStateMachine::cameraCenter, NotNull()));
    // Only the car is required: images and slider may stay empty, and the entry still takes its
    // second without a ring.
    registry.Add<CarSettingTrigger>("CarSettingTrigger")
        .Field("carStateMachine", &CarSettingTrigger::carStateMachine)
        .Field("images", &CarSettingTrigger::images)
        .Field("slider", &CarSettingTrigger::slider)
        .Field("cooldown", &CarSettingTrigger::cooldown)
        .Check(CheckField<CarSettingTrigger>("carStateMachine", &CarSettingTrigger::carStateMachine,
                                             NotNull()));
    // speed has no lower bound, and a negative one steers against the stick. With speed 1,
    // tiltAngleY 30 and smooth 90, a stick 90 degrees to the right gives 90, clamped to 30, which
    // the wheels reach in a third of a second.
    registry.Add<WheelRotator>("WheelRotator")
        .Field("FrontWheels", &WheelRotator::FrontWheels)
        .Field("joystick", &WheelRotator::joystick)
        .Field("speed", &WheelRotator::speed)
        .Field("tiltAngleY", &WheelRotator::tiltAngleY, platform::AtLeast(0))
        .Field("smooth", &WheelRotator::smooth, platform::AtLeast(0));
}

} // namespace game
