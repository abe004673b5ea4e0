#pragma once
// WeaponSystem: the tool in the player's hand.
//
// A new tool object is made on every equip (the old one is destroyed) as a copy
// of the tool's template under weaponPosition; hiding keeps it until the next
// equip.

#include "game/character/WeaponConfiguration.h"

#include "framework/GameSystem.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace platform {
class SceneFiles;
}

namespace game {

class WeaponSystem : public Corvane::GameSystemOf<WeaponSystem> {
public:
    // --- Designer fields.
    platform::Handle<platform::SceneObject> weaponPosition; // attach point in the hand
    std::vector<WeaponConfiguration> weaponConfigurations;  // one per AttackType

    // --- Operations.
    // Destroys the tool in the hand, then, for each configuration of kind
    // `attackType` in list order, makes it CurrentWeapon and copies its template
    // under weaponPosition.
    void RespawnWeapon(Corvane::AttackType attackType);
    // RespawnWeapon, then the new tool is made active.
    void ShowWeapon(Corvane::AttackType attackType);
    // Makes the tool in the hand inactive, if there is one.
    void DisableWeapon();

    // The configuration of the tool last equipped; nullptr before the first equip.
    const WeaponConfiguration* CurrentWeapon() const;
    // The tool object in the hand, or nullptr.
    platform::SceneObject* currentWeaponObject() const { return currentWeapon.get(); }

    // Stores itself in GameData.WeaponSystem and hides any tool.
    void OnInit() override;
    void Awake() override;

private:
    platform::SceneFiles* sceneFiles_ = nullptr;
    platform::Handle<platform::SceneObject> currentWeapon;
    int currentWeaponIndex_ = -1; // into weaponConfigurations
};

} // namespace game
