#pragma once
// GameData: the shared references of one run, created empty by Bootstrap at
// start-up and filled by the systems named below, each setting its own field to
// itself at its OnInit (so a field is usable only after that system's state was
// first entered). Not persisted. Handles read empty once the system is gone.

#include "framework/IInjectable.h"

#include "platform/core/Handle.h"

namespace Corvane {

class PointerActivator;
class CameraController;
class UIMoneySpawner;
class EffectSpawner;
class ResourceSpawner;
class CharacterControllerSystem;
class ResourceController;
class IconManager;
class SpawnUIDamage;
class WeaponSystem;
class ResourceRespawnSystem;
class HelperUpgradeSystem;
class HouseNPCManager;
class MoneySpawnSystem;
class CoroutineControllerSystem;

class GameData : public IInjectable {
public:
    // True while the helper tutorial runs (set by tutorial steps).
    bool IsTurorialHelper = false;
    platform::Handle<PointerActivator> pointerActivator;
    platform::Handle<Corvane::CameraController> CameraController;
    platform::Handle<UIMoneySpawner> ResourceUISpawner;
    platform::Handle<Corvane::EffectSpawner> EffectSpawner;
    platform::Handle<Corvane::ResourceSpawner> ResourceSpawner;
    platform::Handle<CharacterControllerSystem> characterControllerSystem;
    platform::Handle<Corvane::ResourceController> ResourceController;
    platform::Handle<Corvane::IconManager> IconManager;
    platform::Handle<Corvane::SpawnUIDamage> SpawnUIDamage;
    platform::Handle<Corvane::WeaponSystem> WeaponSystem;
    platform::Handle<Corvane::ResourceRespawnSystem> ResourceRespawnSystem;
    platform::Handle<Corvane::HelperUpgradeSystem> HelperUpgradeSystem;
    platform::Handle<Corvane::HouseNPCManager> HouseNPCManager;
    platform::Handle<Corvane::MoneySpawnSystem> MoneySpawnSystem;
    platform::Handle<Corvane::CoroutineControllerSystem> CoroutineControllerSystem;
};

} // namespace Corvane
