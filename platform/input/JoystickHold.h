#pragma once
// JoystickHold: put on a panel's object, it holds `joystick` while the panel
// shows (while the component is live) and releases it when the panel goes, so a
// panel that takes the player's attention stops the character without
// unseating a driving player. Holds from several panels add up.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class Joystick;

class JoystickHold : public Component {
public:
    // --- Designer field.
    Handle<Joystick> joystick;

    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Joystick> holding_; // the stick this panel holds now, if any
};

} // namespace platform
