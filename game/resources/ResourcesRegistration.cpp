/*
 * Tells the component registry which resource types exist, under which names, and which of their
 * members can be filled from data. Each chain adds one type and binds string keys to member
 * pointers. Components are what scene objects carry, records are plain structs held in the
 * components' lists, and DamageableConfiguration is an asset that a component refers to. The
 * strings are the keys of the stored data, so changing one cuts off files written with the old
 * key, while a C++ member can be renamed freely if its string stays.
 */
#include "game/resources/ResourcesRegistration.h"

#include "game/character/AttackTarget.h"
#include "game/pooling/MonoPooled.h"
#include "game/resources/DamageableConfiguration.h"
#include "game/resources/DroppedResource.h"
#include "game/resources/HealthBar.h"
#include "game/resources/IconManager.h"
#include "game/resources/Outline.h"
#include "game/resources/ResourceContainer.h"
#include "game/resources/ResourceContainerClaimerUI.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceDamageable.h"
#include "game/resources/ResourceDeSpawner.h"
#include "game/resources/ResourceDeSpawnerSystem.h"
#include "game/resources/ResourceLocker.h"
#include "game/resources/ResourceRespawnSystem.h"
#include "game/resources/ResourceRespawner.h"
#include "game/resources/ResourceSpawner.h"
#include "game/resources/ResourceUI.h"
#include "game/resources/UIMoneySpawner.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

// Each record is added before the component whose list holds it, and new types should keep to that
// order. A new designer field also needs a line here, or its value in a file has no member to go
// to.
void RegisterResourcesComponents(platform::ComponentRegistry& registry) {
    registry.AddAbstract<IDamageable>("IDamageable");
    registry.Add<AttackTarget>("AttackTarget").Field("AttackType", &AttackTarget::AttackType);
    // Health is the maximum that a resource starts with at wake-up and that the stage percentages
    // are measured against. The bound shuts out negative values but lets 0 through.
    registry.AddAsset<DamageableConfiguration>("DamageableConfiguration")
        .Field("DamageableType", &DamageableConfiguration::DamageableType)
        .Field("Health", &DamageableConfiguration::Health, platform::AtLeast(0));
    // Percent is compared with the health left: with a maximum of 200, a stage at 50 fires once
    // health is below 100, not at exactly 100. AddResource is the total for the stage, not per
    // piece. ShareOf gives 2 over 3 pieces as 2, 0, 0, so a total smaller than the number of
    // pieces leaves some with nothing.
    registry.AddRecord<ResourcePercentDamageEffect>("ResourcePercentDamageEffect")
        .Field("Percent", &ResourcePercentDamageEffect::Percent)
        .Field("AddResource", &ResourcePercentDamageEffect::AddResource)
        .Field("ResourceType", &ResourcePercentDamageEffect::ResourceType)
        .Field("DestroyObject", &ResourcePercentDamageEffect::DestroyObject);
    // Only designer fields are bound. currentHealth, lastAttackableTarget and pooled are set while
    // the game runs and must stay out. The order of the stages in the data is the order in which
    // they are tried.
    registry.Add<ResourceDamageable>("ResourceDamageable")
        .Field("hitEffect", &ResourceDamageable::hitEffect)
        .Field("resourcePercentDamageEffects", &ResourceDamageable::resourcePercentDamageEffects)
        .Field("healthBar", &ResourceDamageable::healthBar)
        .Field("uiDamageSpawnTarget", &ResourceDamageable::uiDamageSpawnTarget)
        .Field("shakableObjects", &ResourceDamageable::shakableObjects)
        .Field("damageableConfiguration", &ResourceDamageable::damageableConfiguration);
    registry.Add<HealthBar>("HealthBar")
        .Field("healthImage", &HealthBar::healthImage)
        .Field("mainHealthBar", &HealthBar::mainHealthBar)
        .Field("secondHealthBar", &HealthBar::secondHealthBar);
    registry.Add<Outline>("Outline").Field("OutlineWidth", &Outline::OutlineWidth,
                                           platform::AtLeast(0));

    registry.AddRecord<ResourceUIConfiguration>("ResourceUIConfiguration")
        .Field("ResourceBlock", &ResourceUIConfiguration::ResourceBlock)
        .Field("ResourceType", &ResourceUIConfiguration::ResourceType)
        .Field("ResourceText", &ResourceUIConfiguration::ResourceText)
        .Field("Image", &ResourceUIConfiguration::Image);
    registry.Add<ResourceController>("ResourceController")
        .Field("resourceUIConfigurations", &ResourceController::resourceUIConfigurations);
    registry.AddRecord<IconConfiguration>("IconConfiguration")
        .Field("ResourceType", &IconConfiguration::ResourceType)
        .Field("Sprite", &IconConfiguration::Sprite);
    registry.Add<IconManager>("IconManager")
        .Field("iconConfigurations", &IconManager::iconConfigurations);

    // The order of these lines matters when a kind appears twice, as the spawner keeps the first.
    // ResourcePrefab has to carry a DroppedResource and FakeResourcePrefab a MonoPooled, because
    // the spawner builds its factories for those types.
    registry.AddRecord<ResourceSpawnerConfiguration>("ResourceSpawnerConfiguration")
        .Field("ResourceType", &ResourceSpawnerConfiguration::ResourceType)
        .Field("ResourcePrefab", &ResourceSpawnerConfiguration::ResourcePrefab)
        .Field("FakeResourcePrefab", &ResourceSpawnerConfiguration::FakeResourcePrefab);
    // preCreated sizes the counted pools only; the visual pools use a constant of their own in the
    // spawner.
    registry.Add<ResourceSpawner>("ResourceSpawner")
        .Field("resourceSpawnerConfigurations", &ResourceSpawner::resourceSpawnerConfigurations)
        .Field("preCreated", &ResourceSpawner::preCreated, platform::AtLeast(0));
    // Base names the pooled parent class, as it does for ResourceUI below; another type derived
    // from MonoPooled needs the same call.
    registry.Add<DroppedResource>("DroppedResource")
        .Base<MonoPooled>()
        .Field("timer_1", &DroppedResource::timer_1, platform::AtLeast(0))
        .Field("timer_2", &DroppedResource::timer_2, platform::AtLeast(0));
    registry.Add<ResourceUI>("ResourceUI").Base<MonoPooled>().Field("text", &ResourceUI::text);
    registry.Add<UIMoneySpawner>("UIMoneySpawner")
        .Field("resourceUIPrefab", &UIMoneySpawner::resourceUIPrefab)
        .Field("uiPositions", &UIMoneySpawner::uiPositions)
        .Field("preCreated", &UIMoneySpawner::preCreated, platform::AtLeast(0));

    registry.Add<ResourceContainerClaimerUI>("ResourceContainerClaimerUI")
        .Field("objectBilboard", &ResourceContainerClaimerUI::objectBilboard)
        .Field("claimButton", &ResourceContainerClaimerUI::claimButton)
        .Field("amountText", &ResourceContainerClaimerUI::amountText)
        .Field("resourceImage", &ResourceContainerClaimerUI::resourceImage);
    registry.Add<ResourceContainer>("ResourceContainer")
        .Field("fullObject", &ResourceContainer::fullObject)
        .Field("maxAmount", &ResourceContainer::maxAmount, platform::AtLeast(0))
        .Field("enableIfContainerFull", &ResourceContainer::enableIfContainerFull)
        .Field("uiTransform", &ResourceContainer::uiTransform)
        .Field("spawnResource", &ResourceContainer::spawnResource)
        .Field("resourceType", &ResourceContainer::resourceType)
        .Field("resourceContainerClaimerUI", &ResourceContainer::resourceContainerClaimerUI)
        .Field("amountResource", &ResourceContainer::amountResource, platform::AtLeast(0));

    // The kind is stored by its name, such as Stone_1, so renaming an entry in
    // kResourceRespawerTypeNames breaks the files that use it.
    registry.AddRecord<ResourceRespawnConfiguration>("ResourceRespawnConfiguration")
        .Field("ResourceRespawerType", &ResourceRespawnConfiguration::ResourceRespawerType)
        .Field("ResourcePrefab", &ResourceRespawnConfiguration::ResourcePrefab);
    // timer counts whole seconds. With 0 the regrowth still waits for a later frame, since a
    // request never grows in the frame it was made. respawnPools is left out because OnInit fills
    // it from respawnConfigurations.
    registry.Add<ResourceRespawnSystem>("ResourceRespawnSystem")
        .Field("timer", &ResourceRespawnSystem::timer, platform::AtLeast(0))
        .Field("respawnConfigurations", &ResourceRespawnSystem::respawnConfigurations);
    // poolSlot is not bound: a resource placed in the scene must keep kNoSlot, which marks it as
    // no pooled copy.
    registry.Add<ResourceRespawner>("ResourceRespawner")
        .Field("respawerType", &ResourceRespawner::respawerType);
    // The id is what the player record stores, so it must stay the same between games. If it
    // changes, a resource already broken stands again at the next start; if two resources share
    // one, breaking either removes both at the next start.
    registry.Add<ResourceDeSpawner>("ResourceDeSpawner").Field("ids", &ResourceDeSpawner::ids);
    // Has no fields because it gathers the de-spawners of the scene itself at OnInit.
    registry.Add<ResourceDeSpawnerSystem>("ResourceDeSpawnerSystem");
    // resourceDamageables holds handles to ResourceDeSpawner, not to ResourceDamageable, so each
    // resource listed needs a de-spawner. With an empty list the locker opens as soon as it wakes.
    registry.Add<ResourceLocker>("ResourceLocker")
        .Field("resourceDamageables", &ResourceLocker::resourceDamageables)
        .Field("lockObjects", &ResourceLocker::lockObjects);
}

} // namespace game
