/*
 * Translates animation kinds into animator calls, using a table of hashed names filled by the
 * constructor. The setters resolve the animator handle on each call, and ParameterId only indexes
 * the table.
 */
#include "game/character/CharacterAnimationController.h"

#include "platform/core/Assert.h"

namespace game {

CharacterAnimationController::CharacterAnimationController(platform::Animator* animator)
    : m_animator(platform::MakeHandle(animator)) {
    PLATFORM_ASSERT(animator != nullptr,
                    "CharacterAnimationController: a character animation controller needs an "
                    "animator");
    // Indexing by the enum value makes the order of the name table irrelevant; a value without a
    // name would keep id 0.
    for (const auto& entry : kCharacterAnimationTypeNames)
        m_animationHashes[static_cast<std::size_t>(entry.value)] =
            platform::Animator::StringToHash(entry.name);
}

void CharacterAnimationController::SetBool(CharacterAnimationType type, bool value) {
    if (platform::Animator* a = m_animator.get()) a->SetBool(ParameterId(type), value);
}

void CharacterAnimationController::SetSpeed(float value) {
    if (platform::Animator* a = m_animator.get()) a->speed = value;
}

// The layer and time matter only for Play; the trigger branch ignores them.
void CharacterAnimationController::SetPlay(CharacterAnimationType type, bool isTrigger, int layer,
                                           float time) {
    platform::Animator* a = m_animator.get();
    if (!a) return;
    // State ids and parameter ids are the same hash of the name.
    if (isTrigger)
        a->SetTrigger(ParameterId(type));
    else
        a->Play(ParameterId(type), layer, time);
}

} // namespace game
