#pragma once
// CharacterAttackListener: the list of attack targets within the player's reach,
// kept from the contacts of the reach trigger it sits on.
//
// An entering collider whose object has an AttackTarget is appended (one entry
// per entry contact, so a target with two colliders can be listed twice) and
// its kind becomes LastAttackType; a leaving one removes one occurrence. A
// broken resource raises no leave contact, so every 0.3 s one clean-up removes
// the first listed target whose object is gone or inactive in the scene: one
// removal per clean-up, several broken ones drop out one period each.
//
// Runs while its component is live, paused character or not.

#include "game/character/AttackTarget.h"

#include "framework/ResourceTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace game {

class CharacterAttackListener : public platform::Component {
public:
    // Seconds between two clean-ups.
    static constexpr float checkTargetInterval = 0.3f;

    // The kind of the target that entered reach last (whether or not it is
    // still in reach).
    Corvane::AttackType LastAttackType = Corvane::AttackType::Wood;

    // Entries in the list.
    int AmountAttackTargets() const { return static_cast<int>(attackTargets.size()); }
    const std::vector<platform::Handle<AttackTarget>>& AttackTargets() const {
        return attackTargets;
    }
    // Time left until the next clean-up, seconds.
    float CurrentInterval() const { return currentInterval; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    // Removes the first listed target that is gone or inactive in the scene.
    void CleanUp();

    std::vector<platform::Handle<AttackTarget>> attackTargets; // in order of entry
    float currentInterval = 0.f;
};

} // namespace game
