// Every class of the gameplay folders registers with its design field names,
// and a resource comes out of a scene file ready to be hit.

#include "Gathering.h"

#include "game/character/CharacterRegistration.h"
#include "game/resources/AttackTarget.h"
#include "game/resources/Outline.h"

#include "framework/FrameworkRegistration.h"

#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

TEST(Registration, TheGameplayFoldersRegisterTogetherWithNothingLeftOpen) {
    platform::ComponentRegistry registry;
    Corvane::RegisterFrameworkComponents(registry);
    platform::RegisterUiComponents(registry);
    platform::RegisterCameraComponents(registry);
    RegisterPoolingComponents(registry);
    RegisterResourcesComponents(registry);
    RegisterCharacterComponents(registry);
    EXPECT_TRUE(registry.CheckComplete().empty());
    for (const char* name : {"EnableEffect", "ResourceDamageable", "ResourceController",
                             "DroppedResource", "UIObjectBilboard", "DamageableConfiguration"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    const platform::ClassInfo* effect = registry.Find("EnableEffect");
    for (const char* field : {"shakeStranght", "sceleDuration", "endValueRotate", "constructors"})
        EXPECT_NE(effect->FindField(field), nullptr) << field;
    EXPECT_NE(registry.Find("DroppedResource")->FindField("TransformParent"), nullptr)
        << "inherits the pooled object's fields";
}

TEST(Registration, AResourceLoadsFromASceneFileWithItsStagesBarAndKind) {
    GameWorld world{[](platform::ComponentRegistry& r) { RegisterResourcesComponents(r); }};
    ASSERT_TRUE(world.files->assets().LoadDocuments({{"kinds.json", platform::Json::parse(R"({
        "type": "DamageableConfiguration", "name": "Pine",
        "fields": {"DamageableType": "Resource", "Health": 120}})")}}));
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    const auto r = loader.Load(world.scene(), platform::Json::parse(R"({"objects": [
        {"name": "Pine", "components": [
            {"type": "AttackTarget", "fields": {"AttackType": "Wood"}},
            {"type": "Outline"},
            {"type": "ResourceDamageable", "fields": {
                "hitEffect": "woodenResourseHit",
                "damageableConfiguration": "Pine",
                "healthBar": "Pine/Bar",
                "uiDamageSpawnTarget": "Pine/Top",
                "shakableObjects": ["Pine/Crown"],
                "resourcePercentDamageEffects": [
                    {"Percent": 70, "AddResource": 5, "ResourceType": "Wood",
                     "DestroyObject": ["Pine/Crown/Branch"]}]}}],
         "children": [
            {"name": "Top"},
            {"name": "Crown", "children": [{"name": "Branch"}]},
            {"name": "Bar", "components": [
                {"type": "HealthBar", "fields": {"healthImage": ["Pine/Bar/Fill"],
                                                 "mainHealthBar": "Pine/Bar/Fill",
                                                 "secondHealthBar": null}}],
             "children": [{"name": "Fill", "components": [{"type": "Image"}]}]}]}]})"),
                               "scenes/pine.json");
    ASSERT_TRUE(r.ok()) << r.error;
    auto* pine = world.scene().FindComponent<ResourceDamageable>();
    ASSERT_NE(pine, nullptr);
    EXPECT_EQ(pine->currentHealth, 120.f) << "full health at wake-up";
    EXPECT_EQ(pine->hitEffect, EffectType::woodenResourseHit);
    ASSERT_EQ(pine->resourcePercentDamageEffects.size(), 1u);
    EXPECT_EQ(pine->resourcePercentDamageEffects[0].DestroyObject[0]->name(), "Branch");
    EXPECT_EQ(&pine->healthBar->object(), world.scene().Find("Pine/Bar"));
    EXPECT_NE(pine->object().GetComponent<AttackTarget>(), nullptr);
    pine->ActivateOutline();
    EXPECT_EQ(pine->object().GetComponent<Outline>()->OutlineWidth, 2.f);
}

} // namespace
