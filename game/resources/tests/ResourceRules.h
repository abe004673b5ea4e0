#pragma once
// The clearing of the resource tests with the mechanisms around the resources:
// physics (for the container's trigger), the player's rigid body and trigger,
// the respawn and de-spawn systems, the data initializer and an edge-of-screen
// pointer manager, all inside the Game state. Objects a test needs before the
// scene wakes are built in `build`.

#include "Gathering.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/character/CharacterTrigger.h"
#include "game/pointers/PointerManager.h"
#include "game/pointers/PointersRegistration.h"
#include "game/resources/ResourceContainer.h"
#include "game/resources/ResourceDeSpawner.h"
#include "game/resources/ResourceDeSpawnerSystem.h"
#include "game/resources/ResourceLocker.h"
#include "game/resources/ResourceRespawnSystem.h"
#include "game/resources/ResourceRespawner.h"

#include "framework/DataInitializer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <functional>

namespace game::testing {

struct ResourceRules : Gathering {
    platform::PhysicsWorld* physics = &world.engine->AddService<platform::PhysicsWorld>();
    // Before the templates below, which hold pointer icons.
    bool pointersRegistered = (RegisterPointersComponents(world.registry), true);
    ResourceRespawnSystem* respawns = nullptr;
    ResourceDeSpawnerSystem* despawns = nullptr;
    PointerManager* pointers = nullptr;
    std::function<void(platform::SceneObject& game)> build;
    int respawnTimer = 5;

    platform::TemplateRef iconTemplate = world.AddTemplate("Icon", R"({"name": "Icon",
        "components": [{"type": "RectTransform"}, {"type": "Image"},
                       {"type": "PointerIcon", "fields": {"_image": "Icon"}}]})");
    // A whole tree that grows back: 10 health, one stage of 2 wood in one piece.
    platform::TemplateRef grownTree = world.AddTemplate("GrownTree", R"({"name": "GrownTree",
        "components": [{"type": "ResourceDamageable", "fields": {
                           "resourcePercentDamageEffects": [
                               {"Percent": 50, "AddResource": 2, "ResourceType": "Wood",
                                "DestroyObject": ["GrownTree/Branch"]}]}},
                       {"type": "ResourceRespawner", "fields": {"respawerType": "Wood_2"}}],
        "children": [{"name": "Branch"}]})");

    void BuildMore(platform::SceneObject& game) override {
        player->AddComponent<platform::Rigidbody>().isKinematic = true;
        player->AddComponent<platform::SphereCollider>().radius = 0.5f;
        player->AddComponent<CharacterTrigger>();

        respawns = &world.Object("Respawns", &game).AddComponent<ResourceRespawnSystem>();
        respawns->timer = respawnTimer;
        respawns->respawnConfigurations = {{ResourceRespawerType::Wood_2, grownTree}};
        despawns = &world.Object("DeSpawns", &game).AddComponent<ResourceDeSpawnerSystem>();
        world.Object("Data", &game).AddComponent<Corvane::DataInitializer>();

        auto& canvas = world.Object("Canvas");
        canvas.AddComponent<platform::Canvas>();
        auto& icons = world.Object("Icons", &canvas);
        icons.AddComponent<platform::RectTransform>();
        pointers = &world.Object("Pointers", &game).AddComponent<PointerManager>();
        pointers->_pointerPrefab = iconTemplate;
        pointers->_playerTransform = player->handle();
        pointers->_camera = platform::MakeHandle(
            world.scene().FindComponent<platform::Camera>(platform::FindMode::IncludeInactive));
        pointers->targetInst = icons.handle();
        pointers->pointerConfigurations = {{"box-wood", PointerType::Container_Wood},
                                           {"box-stone", PointerType::Container_Stone},
                                           {"box-wheat", PointerType::Container_Wheat}};
        if (build) build(game);
    }

    // GameData's character system: the player's rigid body, without the
    // character's states (they play no part here).
    void StartWithPlayer() {
        StartGame();
        auto& character = world.Object("Character");
        character.SetActive(false);
        auto& system = character.AddComponent<CharacterControllerSystem>();
        system.rigidbody = platform::MakeHandle(player->GetComponent<platform::Rigidbody>());
        character.SetActive(true);
        bootstrap->GameData()->characterControllerSystem =
            system.handleAs<CharacterControllerSystem>();
    }

    void Break(ResourceDamageable& resource) {
        resource.TakeDamage(resource.currentHealth + 1.f, player->transform());
    }

    std::size_t Icons() const { return pointers->pointerIcons.size(); }
};

} // namespace game::testing
