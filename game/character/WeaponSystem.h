#pragma once
// WeaponSystem: the tool in the player's hand.
//
// Each tool is copied from its template under weaponPosition at the start,
// hidden, and kept there (see KeptTool): equipping hides the tool in the hand
// and puts the new one back in its template's state, so every equip shows what
// a fresh copy would, while no equip destroys or copies anything. (A tool whose
// configuration names another template by then is copied afresh at its equip.)
// Hiding keeps the tool until the next equip.

#include "game/character/KeptTool.h"
#include "game/character/WeaponConfiguration.h"

#include "framework/GameSystem.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace platform {
class SceneFiles;
class TweenService;
} // namespace platform

namespace game {

class WeaponSystem : public Corvane::GameSystemOf<WeaponSystem> {
public:
    // --- Designer fields.
    platform::Handle<platform::SceneObject> weaponPosition; // attach point in the hand
    std::vector<WeaponConfiguration> weaponConfigurations;  // one per AttackType

    // --- Operations.
    // Hides the tool in the hand; the last configuration of kind `attackType`
    // (the list holds one per kind) becomes CurrentWeapon and its tool, in its
    // template's state, the tool in the hand (active as its template is).
    void RespawnWeapon(Corvane::AttackType attackType);
    // RespawnWeapon, then the new tool is made active.
    void ShowWeapon(Corvane::AttackType attackType);
    // Makes the tool in the hand inactive, if there is one.
    void DisableWeapon();

    // The configuration of the tool last equipped; nullptr before the first equip.
    const WeaponConfiguration* CurrentWeapon() const;
    // The tool object in the hand, or nullptr.
    platform::SceneObject* currentWeaponObject() const { return currentWeapon.get(); }

    // Stores itself in GameData.WeaponSystem, hides any tool and makes every
    // configuration's tool, hidden.
    void OnInit() override;
    void Awake() override;

private:
    // The kept tool of configuration `index`, in its template's state; nullptr
    // when it cannot be copied.
    platform::SceneObject* ToolInTemplateState(std::size_t index);
    void MakeTools();

    platform::SceneFiles* sceneFiles_ = nullptr;
    platform::TweenService* tweens_ = nullptr;
    std::vector<KeptTool> tools_; // one per configuration, made at the start
    platform::Handle<platform::SceneObject> currentWeapon;
    int currentWeaponIndex_ = -1; // into weaponConfigurations
};

} // namespace game
