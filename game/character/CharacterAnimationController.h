#pragma once
// CharacterAnimationController: drives one character's animator by
// CharacterAnimationType. The parameter ids are hashed from the type names once,
// at construction, so setting a flag each frame compares no strings.
//
// Plain class, one per animated character (the player, each helper, each
// townsperson). The animator belongs to the scene; once it is gone the calls do
// nothing.

#include "game/character/CharacterAnimationType.h"

#include "platform/anim/Animator.h"
#include "platform/core/Handle.h"

#include <array>

namespace game {

class CharacterAnimationController {
public:
    // `animator` is required (asserted).
    explicit CharacterAnimationController(platform::Animator* animator);

    // Sets the boolean parameter named after `type`.
    void SetBool(CharacterAnimationType type, bool value);
    // The animator's playback speed (1 = normal).
    void SetSpeed(float value);
    // With isTrigger: fires the trigger parameter named after `type`. Otherwise
    // plays the animator state of that name on `layer` from normalised `time`.
    void SetPlay(CharacterAnimationType type, bool isTrigger, int layer, float time);

    // The animator parameter id of `type`'s name.
    int ParameterId(CharacterAnimationType type) const {
        return m_animationHashes[static_cast<std::size_t>(type)];
    }
    platform::Animator* animator() const { return m_animator.get(); }

private:
    platform::Handle<platform::Animator> m_animator;
    // Parameter id per CharacterAnimationType, indexed by the value.
    std::array<int, kCharacterAnimationTypeCount> m_animationHashes{};
};

} // namespace game
