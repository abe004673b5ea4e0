#pragma once
// NpcMoveState: walks a townsperson's navigation agent to a target point.
//
//   enter: the agent is switched on (placed where the townsperson stands) and
//          the Walk flag set
//   tick:  the agent's destination is the target's current position
//   exit:  the agent is switched off, the townsperson turns over kTurnTime to
//          face the target on the level (when there is a target and a tween
//          service), and the Walk flag is cleared
//
// The agent is off in every other state, so a townsperson that stands or is
// inside takes no part in the crowd and costs it nothing.

#include "game/character/CharacterAnimationController.h"

#include "statemachine/State.h"

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"

namespace platform {
class TweenService;
}

namespace game {

class NpcMoveState : public StateMachine::State {
public:
    static constexpr float kTurnTime = 0.3f; // seconds, the turn to face the target on arrival

    // `tweens` may be null (no turn on arrival).
    NpcMoveState(platform::Handle<platform::NavAgent> agent,
                 CharacterAnimationController& characterAnimationController, float stopDistance,
                 platform::TweenService* tweens = nullptr);

    void SetTarget(platform::Handle<platform::SceneObject> target) {
        this->target = std::move(target);
    }
    const platform::Handle<platform::SceneObject>& Target() const { return target; }
    // True without a target, or when the agent is closer to the target than
    // stopDistance in a straight line (height counts).
    bool IsOnPosition() const;

    void OnStateEnter() override;
    void Tick() override;
    void OnStateExit() override;

private:
    platform::Handle<platform::NavAgent> agent;
    CharacterAnimationController& characterAnimationController;
    float stopDistance; // metres
    platform::Handle<platform::SceneObject> target;
    platform::TweenService* tweens_;
};

} // namespace game
