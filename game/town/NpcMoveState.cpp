/*
 * Walks the agent after the target's live position for as long as the state lasts. Entry and exit
 * are a pair, switching the agent and the Walk flag on and off together, while each tick between
 * them passes on the destination. IsOnPosition changes nothing, so a transition may test it at any
 * time. Agent and target are looked up through their handles on each call, and either may be gone.
 */
#include "game/town/NpcMoveState.h"

#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"

namespace game {

NpcMoveState::NpcMoveState(platform::Handle<platform::NavAgent> agent,
                           CharacterAnimationController& characterAnimationController,
                           float stopDistance, platform::TweenService* tweens)
    : agent(std::move(agent)), characterAnimationController(characterAnimationController),
      stopDistance(stopDistance), tweens_(tweens) {}

bool NpcMoveState::IsOnPosition() const {
    const platform::SceneObject* point = target.get();
    const platform::NavAgent* walker = agent.get();
    // With nothing to walk to, or nobody to walk, the walk counts as finished, so a transition
    // waiting for arrival is not held up forever.
    if (!point || !walker) return true;
    // Strictly closer: with a stop distance of 0.5 m, 0.5 m away is still walking and 0.49 m has
    // arrived.
    return glm::distance(walker->transform().position(), point->transform().position()) <
           stopDistance;
}

void NpcMoveState::OnStateEnter() {
    if (platform::NavAgent* walker = agent.get()) walker->SetEnabled(true);
    characterAnimationController.SetBool(CharacterAnimationType::Walk, true);
}

void NpcMoveState::Tick() {
    platform::NavAgent* walker = agent.get();
    const platform::SceneObject* point = target.get();
    // The agent keeps a destination it already walks to, so asking again each
    // frame costs no new path search.
    if (walker && point) (void)walker->SetDestination(point->transform().position());
}

void NpcMoveState::OnStateExit() {
    if (platform::NavAgent* walker = agent.get()) {
        walker->SetEnabled(false);
        const platform::SceneObject* point = target.get();
        if (point && tweens_) {
            platform::Transform& self = walker->transform();
            const platform::Vec3 at = point->transform().position();
            // Takes the walker's own height, so the turn does not tilt it: standing at height 0
            // with the target at (3, 2, 4), it faces (3, 0, 4).
            const platform::Vec3 level{at.x, self.position().y, at.z};
            // Standing on the point already: no way to face, keep the heading.
            if (glm::distance(level, self.position()) > 1e-3f)
                tweens_->LookAt(self, level, kTurnTime);
        }
    }
    characterAnimationController.SetBool(CharacterAnimationType::Walk, false);
}

} // namespace game
