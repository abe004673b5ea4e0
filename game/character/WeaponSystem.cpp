/*
 * Keeps a tool copy for each configuration entry, made at init so that an attack normally only has
 * to switch one on. ShowWeapon hides the tool in hand, picks the entry for the attack kind, has
 * ToolInTemplateState restore or remake its copy, and switches that on. Hiding a tool does not
 * clear the selection, so CurrentWeapon still answers between attacks.
 */
#include "game/character/WeaponSystem.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenService.h"

namespace game {

void WeaponSystem::Awake() {
    sceneFiles_ = engine().GetService<platform::SceneFiles>();
    tweens_ = engine().GetService<platform::TweenService>();
}

void WeaponSystem::OnInit() {
    game->WeaponSystem = handleAs<WeaponSystem>();
    DisableWeapon();
    MakeTools();
}

void WeaponSystem::MakeTools() {
    for (std::size_t i = 0; i < weaponConfigurations.size(); ++i) {
        platform::SceneObject* tool = ToolInTemplateState(i);
        if (tool && tool != currentWeapon.get()) tool->SetActive(false);
    }
}

const WeaponConfiguration* WeaponSystem::CurrentWeapon() const {
    if (currentWeaponIndex_ < 0 ||
        currentWeaponIndex_ >= static_cast<int>(weaponConfigurations.size()))
        return nullptr;
    return &weaponConfigurations[static_cast<std::size_t>(currentWeaponIndex_)];
}

void WeaponSystem::RespawnWeapon(Corvane::AttackType attackType) {
    if (platform::SceneObject* old = currentWeapon.get()) old->SetActive(false);
    currentWeapon.Reset();
    // Searches from the end, so the last matching entry wins: with the levels Wood, Stone, Wood, a
    // request for Wood takes index 2. Without a match the hand stays empty.
    for (std::size_t i = weaponConfigurations.size(); i-- > 0;) {
        if (weaponConfigurations[i].level != attackType) continue;
        currentWeaponIndex_ = static_cast<int>(i);
        if (platform::SceneObject* tool = ToolInTemplateState(i)) currentWeapon = tool->handle();
        return;
    }
}

platform::SceneObject* WeaponSystem::ToolInTemplateState(std::size_t index) {
    const WeaponConfiguration& configuration = weaponConfigurations[index];
    if (!sceneFiles_) {
        engine().log().Error("WeaponSystem: no scene files service to copy the tool '" +
                             configuration.weapon.name() + "'");
        return nullptr;
    }
    // Resized before the reference below is taken, since growing the list can move its elements.
    if (tools_.size() < weaponConfigurations.size()) tools_.resize(weaponConfigurations.size());
    KeptTool& tool = tools_[index];
    if (!tweens_) tweens_ = engine().GetService<platform::TweenService>();
    if (tool.source() == configuration.weapon && tool.Reset(tweens_)) return tool.object();
    // Not made yet, made from another template, or part of it was removed: a fresh copy.
    tool.Discard(scene());
    platform::Transform* hand = weaponPosition ? &weaponPosition->transform() : nullptr;
    if (!tool.Make(*sceneFiles_, scene(), configuration.weapon, hand)) return nullptr;
    return tool.object();
}

void WeaponSystem::ShowWeapon(Corvane::AttackType attackType) {
    RespawnWeapon(attackType);
    // The copy comes back with its template's active flag, which may be off, so it is switched on
    // explicitly.
    if (platform::SceneObject* tool = currentWeapon.get()) tool->SetActive(true);
}

void WeaponSystem::DisableWeapon() {
    if (platform::SceneObject* tool = currentWeapon.get()) tool->SetActive(false);
}

} // namespace game
