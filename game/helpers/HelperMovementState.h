#pragma once
// HelperMovementState: walks a worker helper's agent to a target object.
//
//   enter  reads the helper's current configuration, gives the agent its Speed,
//          sets the Walk flag
//   tick   the agent's destination becomes the target's position now (a target
//          that moves is followed)
//   exit   the agent's speed drops to 0; with a target, the helper turns to face
//          it level (the target's x and z at the helper's own height) over 0.3 s;
//          the Walk flag is cleared
//
// IsOnPosition: no target, or the straight line from the agent to the target is
// shorter than stopDistance.

#include "statemachine/State.h"

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace platform {
class NavAgent;
}

namespace game {
class CharacterAnimationController;
}

namespace game::helpers {

class HelperConfiguration;
class HelperStateMachine;

class HelperMovementState : public StateMachine::State {
public:
    static constexpr float kFaceTurnSeconds = 0.3f;

    HelperMovementState(platform::NavAgent& agent,
                        CharacterAnimationController& characterAnimationController,
                        HelperStateMachine& helperStateMachine, float stopDistance);

    // The object to walk to; the configuration is read again.
    void SetTarget(platform::Handle<platform::SceneObject> target);
    bool IsOnPosition() const;

    platform::SceneObject* target() const { return target_.get(); }
    float stopDistance() const { return stopDistance_; }
    // The configuration read at the last SetTarget or entry.
    const HelperConfiguration* helperConfiguration() const { return helperConfiguration_; }

    void OnStateEnter() override;
    void Tick() override;
    void OnStateExit() override;

private:
    platform::Handle<platform::NavAgent> agent_;
    CharacterAnimationController& characterAnimationController_;
    HelperStateMachine& helperStateMachine_;
    float stopDistance_;
    platform::Handle<platform::SceneObject> target_;
    const HelperConfiguration* helperConfiguration_ = nullptr;
};

} // namespace game::helpers
