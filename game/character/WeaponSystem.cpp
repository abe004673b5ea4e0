#include "game/character/WeaponSystem.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneFiles.h"

namespace game {

void WeaponSystem::Awake() {
    sceneFiles_ = engine().GetService<platform::SceneFiles>();
}

void WeaponSystem::OnInit() {
    game->WeaponSystem = handleAs<WeaponSystem>();
    DisableWeapon();
}

const WeaponConfiguration* WeaponSystem::CurrentWeapon() const {
    if (currentWeaponIndex_ < 0 ||
        currentWeaponIndex_ >= static_cast<int>(weaponConfigurations.size()))
        return nullptr;
    return &weaponConfigurations[static_cast<std::size_t>(currentWeaponIndex_)];
}

void WeaponSystem::RespawnWeapon(Corvane::AttackType attackType) {
    if (platform::SceneObject* old = currentWeapon.get()) scene().Destroy(*old);
    currentWeapon.Reset();
    platform::Transform* hand = weaponPosition ? &weaponPosition->transform() : nullptr;
    for (std::size_t i = 0; i < weaponConfigurations.size(); ++i) {
        const WeaponConfiguration& configuration = weaponConfigurations[i];
        if (configuration.level != attackType) continue;
        currentWeaponIndex_ = static_cast<int>(i);
        if (!sceneFiles_) {
            engine().log().Error("WeaponSystem: no scene files service to copy the tool '" +
                                 configuration.weapon.name() + "'");
            continue;
        }
        if (platform::SceneObject* copy =
                sceneFiles_->Instantiate(scene(), configuration.weapon, hand))
            currentWeapon = copy->handle();
    }
}

void WeaponSystem::ShowWeapon(Corvane::AttackType attackType) {
    RespawnWeapon(attackType);
    if (platform::SceneObject* tool = currentWeapon.get()) tool->SetActive(true);
}

void WeaponSystem::DisableWeapon() {
    if (platform::SceneObject* tool = currentWeapon.get()) tool->SetActive(false);
}

} // namespace game
