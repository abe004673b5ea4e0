#pragma once
// ICar: what the character needs of a harvester car it sits in. The car itself
// (game/vehicles' CarStateMachine: its driving machine, entry trigger and
// cooldown) implements this; the character module does not depend on it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

class ICar : public platform::Component {
public:
    // Starts (true) or stops (false) driving: the car shows or hides its leave
    // button, and on stopping starts its entry cooldown and returns to its start.
    virtual void SetActiveClass(bool activeClass) = 0;
    // One tick of the car's own state machine (its transitions and driving); the
    // seated character calls it once per physics step.
    virtual void StateTick() = 0;
    // Where the driver sits (the driver is parented to it).
    virtual platform::Transform& CharacterSitPosition() = 0;
    // What the car camera follows and looks at.
    virtual platform::Transform& CameraCenter() = 0;
    // The leave point: its rotation is the driver's on leaving.
    virtual platform::Transform& LeavePosition() = 0;
    // Where `driver` is put on leaving: the leave point, unless the car says
    // otherwise (a blocked point, one off the ground).
    virtual platform::Vec3 LeaveSpot(const platform::SceneObject& /*driver*/) {
        return LeavePosition().position();
    }

protected:
    ICar() = default;
};

} // namespace game
