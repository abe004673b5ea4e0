#pragma once
// GameData: the shared references of one run, created empty by Bootstrap at
// start-up and filled by the systems named below, each setting its own field to
// itself at its OnInit (so a field is usable only after that system's state was
// first entered). Not persisted. Handles read empty once the system is gone.

#include "framework/IInjectable.h"

#include "platform/core/Handle.h"

// The gameplay systems live in the game layer (namespace game), above the framework.
namespace game {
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
} // namespace game

namespace Corvane {

class CoroutineControllerSystem;

class GameData : public IInjectable {
public:
    // True while the helper tutorial runs (set by tutorial steps).
    bool IsTurorialHelper = false;
    platform::Handle<game::PointerActivator> pointerActivator;
    platform::Handle<game::CameraController> CameraController;
    platform::Handle<game::UIMoneySpawner> ResourceUISpawner;
    platform::Handle<game::EffectSpawner> EffectSpawner;
    platform::Handle<game::ResourceSpawner> ResourceSpawner;
    platform::Handle<game::CharacterControllerSystem> characterControllerSystem;
    platform::Handle<game::ResourceController> ResourceController;
    platform::Handle<game::IconManager> IconManager;
    platform::Handle<game::SpawnUIDamage> SpawnUIDamage;
    platform::Handle<game::WeaponSystem> WeaponSystem;
    platform::Handle<game::ResourceRespawnSystem> ResourceRespawnSystem;
    platform::Handle<game::HelperUpgradeSystem> HelperUpgradeSystem;
    platform::Handle<game::HouseNPCManager> HouseNPCManager;
    platform::Handle<game::MoneySpawnSystem> MoneySpawnSystem;
    platform::Handle<Corvane::CoroutineControllerSystem> CoroutineControllerSystem;
};

} // namespace Corvane
