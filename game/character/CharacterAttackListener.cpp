/*
 * Keeps the reach list in step with trigger contacts: entries append, exits erase, and a timed
 * clean-up in Update catches targets that vanished without an exit contact. The callbacks and the
 * clean-up share attackTargets, whose size and order of entry other code reads.
 */
#include "game/character/CharacterAttackListener.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {
// Room for a crowded clearing, so contacts rarely grow the list during play.
constexpr std::size_t kReservedTargets = 32;
} // namespace

void CharacterAttackListener::Awake() {
    attackTargets.reserve(kReservedTargets);
}

void CharacterAttackListener::OnTriggerEnter(platform::Collider& other) {
    AttackTarget* target = other.object().GetComponent<AttackTarget>();
    if (!target) return;
    LastAttackType = target->AttackType;
    attackTargets.push_back(target->handleAs<AttackTarget>());
}

void CharacterAttackListener::OnTriggerExit(platform::Collider& other) {
    AttackTarget* target = other.object().GetComponent<AttackTarget>();
    if (!target) return;
    for (auto it = attackTargets.begin(); it != attackTargets.end(); ++it)
        if (it->get() == target) {
            // Erasing invalidates the iterator, so the loop must end here; a second entry for the
            // same target waits for its own exit contact.
            attackTargets.erase(it);
            return;
        }
}

void CharacterAttackListener::Update() {
    currentInterval -= engine().time().deltaTime;
    if (currentInterval > 0.f) return;
    // The timer restarts from the full period instead of carrying the overshoot: 0.05 s left and a
    // 0.2 s frame give -0.15, then 0.3 again. It starts at zero, so the first Update already
    // cleans up.
    currentInterval = checkTargetInterval;
    CleanUp();
}

void CharacterAttackListener::CleanUp() {
    for (auto it = attackTargets.begin(); it != attackTargets.end(); ++it) {
        const AttackTarget* target = it->get();
        if (!target || !target->object().activeInHierarchy()) {
            attackTargets.erase(it);
            return;
        }
    }
}

} // namespace game
