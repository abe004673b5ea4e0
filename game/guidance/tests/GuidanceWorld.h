#pragma once
// The character's playing field with tweens, the guiding arrow anchored on the
// player and resources to clear; the player is moved by hand.

#include "ArrowKit.h"

#include "game/character/tests/CharacterTestKit.h"
#include "game/guidance/TutorialZone.h"
#include "game/resources/Outline.h"
#include "game/resources/ResourceDamageable.h"

#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

struct GuidanceWorld : ::testing::Test {
    static constexpr float kFrame = 0.05f; // exact in binary enough: four make 0.2 s

    CharacterScene world;
    ArrowKit kit;
    TutorialArrow* arrow = nullptr;
    platform::SceneObject* player = nullptr;

    GuidanceWorld() {
        world.engine.AddService<platform::TweenService>(world.engine);
        world.body->isKinematic = true;
        player = &world.body->object();
        Load([&](platform::Scene& scene) { arrow = &kit.Build(scene, *player); });
        Frames(1);
    }

    platform::Engine& engine() { return world.engine; }
    platform::Scene& scene() { return world.engine.scene(); }

    template <class Make> void Load(Make&& make) {
        scene().BeginLoad();
        make(scene());
        scene().EndLoad();
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            world.engine.RunFrame(dt);
    }
    void MovePlayer(platform::Vec3 to) { player->transform().SetPosition(to); }

    // A resource with an outline standing at `at`.
    ResourceDamageable& Resource(const std::string& name, platform::Vec3 at) {
        ResourceDamageable* made = nullptr;
        Load([&](platform::Scene& s) {
            auto& o = s.CreateObject(name);
            o.transform().SetPosition(at);
            o.AddComponent<Outline>();
            made = &o.AddComponent<ResourceDamageable>();
        });
        return *made;
    }
    // Breaks a resource as a last hit does: its whole object goes.
    void Break(ResourceDamageable& resource) { scene().Destroy(resource.object()); }
    static float OutlineOf(const ResourceDamageable& r) {
        return r.object().GetComponent<Outline>()->OutlineWidth;
    }

    // A zone over `resources` with its marker.
    TutorialZone& Zone(std::initializer_list<ResourceDamageable*> resources) {
        TutorialZone* zone = nullptr;
        Load([&](platform::Scene& s) {
            auto& o = s.CreateObject("Zone");
            zone = &o.AddComponent<TutorialZone>();
            auto& marker = s.CreateObject("Marker", &o.transform()).AddComponent<platform::Image>();
            marker.SetFillAmount(0.f);
            zone->imageSlider = marker.handleAs<platform::Image>();
            for (ResourceDamageable* r : resources)
                zone->resourceDamageables.push_back(r->handleAs<ResourceDamageable>());
        });
        return *zone;
    }
    static platform::Image& Marker(const TutorialZone& zone) { return *zone.imageSlider.get(); }
};

} // namespace game::testing
