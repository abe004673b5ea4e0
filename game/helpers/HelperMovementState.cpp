/*
 * Walks a navigation agent to a target object and judges arrival by straight-line distance. The
 * target is set separately from entry; entering gives the agent its speed, each tick refreshes its
 * destination, and leaving stops it and turns it to the target. Agent and target are held as
 * handles and looked up at each use, so when one is missing only the steps that need it are
 * skipped.
 */
#include "game/helpers/HelperMovementState.h"

#include "game/character/CharacterAnimationController.h"
#include "game/helpers/HelperConfiguration.h"
#include "game/helpers/HelperStateMachine.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/tween/TweenService.h"

#include <glm/geometric.hpp>

namespace game::helpers {

HelperMovementState::HelperMovementState(platform::NavAgent& agent,
                                         CharacterAnimationController& characterAnimationController,
                                         HelperStateMachine& helperStateMachine, float stopDistance)
    : agent_(platform::MakeHandle(&agent)),
      characterAnimationController_(characterAnimationController),
      helperStateMachine_(helperStateMachine), stopDistance_(stopDistance) {}

void HelperMovementState::SetTarget(platform::Handle<platform::SceneObject> target) {
    target_ = std::move(target);
    helperConfiguration_ = helperStateMachine_.CurrentHelperConfiguration();
}

// A missing target counts as arrived and is tested first; a missing agent does not. The comparison
// is strict and includes height: with a stopDistance of 2, a gap of 1.9 is arrival and 2.0 is not.
bool HelperMovementState::IsOnPosition() const {
    const platform::SceneObject* target = target_.get();
    const platform::NavAgent* agent = agent_.get();
    if (!target) return true;
    if (!agent) return false;
    return glm::distance(agent->transform().position(), target->transform().position()) <
           stopDistance_;
}

void HelperMovementState::OnStateEnter() {
    helperConfiguration_ = helperStateMachine_.CurrentHelperConfiguration();
    // Without a configuration the speed is 0, so the helper stands still although its Walk flag is
    // set.
    if (platform::NavAgent* agent = agent_.get())
        agent->speed = helperConfiguration_ ? helperConfiguration_->Speed : 0.f;
    characterAnimationController_.SetBool(CharacterAnimationType::Walk, true);
}

void HelperMovementState::Tick() {
    const platform::SceneObject* target = target_.get();
    platform::NavAgent* agent = agent_.get();
    if (target && agent) agent->SetDestination(target->transform().position());
}

void HelperMovementState::OnStateExit() {
    platform::NavAgent* agent = agent_.get();
    // The agent's destination is not cleared here; the zero speed is what keeps it from walking
    // on.
    if (agent) agent->speed = 0.f;
    const platform::SceneObject* target = target_.get();
    if (target && agent) {
        platform::Transform& self = agent->transform();
        platform::Vec3 facing = target->transform().position();
        facing.y = self.position().y;
        if (auto* tweens = agent->engine().GetService<platform::TweenService>())
            tweens->LookAt(self, facing, kFaceTurnSeconds);
    }
    characterAnimationController_.SetBool(CharacterAnimationType::Walk, false);
}

} // namespace game::helpers
