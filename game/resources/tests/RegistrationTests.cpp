// Every class of the gameplay folders registers with its design field names,
// and a resource comes out of a scene file ready to be hit.

#include "Gathering.h"

#include "game/character/AttackTarget.h"
#include "game/character/CharacterRegistration.h"
#include "game/resources/Outline.h"
#include "game/resources/ResourceContainer.h"
#include "game/resources/ResourceDeSpawner.h"
#include "game/resources/ResourceDeSpawnerSystem.h"
#include "game/resources/ResourceLocker.h"
#include "game/resources/ResourceRespawnSystem.h"
#include "game/resources/ResourceRespawner.h"

#include "framework/FrameworkRegistration.h"

#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

// Registers the six groups into one registry and only then asks whether it is complete, so that
// names one group takes from another have had the chance to be filled in. An empty result means
// nothing is missing.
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
    // Field names are matched letter for letter, odd spellings included, because scene files name
    // the fields this way. A changed spelling in the registration would fail here.
    for (const char* field : {"shakeStranght", "sceleDuration", "endValueRotate", "constructors"})
        EXPECT_NE(effect->FindField(field), nullptr) << field;
    // TransformParent belongs to the pooled base, so finding it through DroppedResource shows that
    // the lookup reaches inherited fields.
    EXPECT_NE(registry.Find("DroppedResource")->FindField("TransformParent"), nullptr)
        << "inherits the pooled object's fields";
}

// Loads one tree with everything it refers to and then follows several kinds of reference: a named
// asset, an enum, a component, a child object and a list of stages.
TEST(Registration, AResourceLoadsFromASceneFileWithItsStagesBarAndKind) {
    GameWorld world{[](platform::ComponentRegistry& r) { RegisterResourcesComponents(r); }};
    // The health asset must be in place before the scene is loaded, because the scene asks for it
    // by name. The object is called Pine too, but damageableConfiguration has to find the asset,
    // not the object.
    ASSERT_TRUE(world.files->assets().LoadDocuments({{"kinds.json", platform::Json::parse(R"({
        "type": "DamageableConfiguration", "name": "Pine",
        "fields": {"DamageableType": "Resource", "Health": 120}})")}}));
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    // Paths start at the root object, and the components name children that come later in the
    // text, such as Pine/Bar, so references can only be resolved once the objects exist. A null
    // reference, as in secondHealthBar, is allowed.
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
    // 120 is the Health of the kind loaded above, so the configuration was linked before the
    // component woke and took its starting health from it.
    EXPECT_EQ(pine->currentHealth, 120.f) << "full health at wake-up";
    EXPECT_EQ(pine->hitEffect, EffectType::woodenResourseHit);
    ASSERT_EQ(pine->resourcePercentDamageEffects.size(), 1u);
    EXPECT_EQ(pine->resourcePercentDamageEffects[0].DestroyObject[0]->name(), "Branch");
    // healthBar leads to a component while the file gives an object's path; the loader picks the
    // HealthBar found on that object.
    EXPECT_EQ(&pine->healthBar->object(), world.scene().Find("Pine/Bar"));
    EXPECT_NE(pine->object().GetComponent<AttackTarget>(), nullptr);
    // Works on the Outline of the same object, whose width becomes 2.
    pine->ActivateOutline();
    EXPECT_EQ(pine->object().GetComponent<Outline>()->OutlineWidth, 2.f);
}

} // namespace

namespace {

TEST(Registration, ContainersRespawnersDeSpawnersAndLocksLoadFromASceneFile) {
    GameWorld world{[](platform::ComponentRegistry& r) { RegisterResourcesComponents(r); }};
    // The respawn configuration refers to this template by name, so it is added before the scene
    // is loaded.
    world.AddTemplate("Sapling", R"({"name": "Sapling"})");
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    // Four fields of the claim panel name the same path, Panel, so each must pick its component by
    // its own type. Gate comes before Bridge in the text, yet has to switch it off on waking, so
    // objects wake only after the references are set.
    const auto r = loader.Load(world.scene(), platform::Json::parse(R"({"objects": [
        {"name": "Respawns", "components": [{"type": "ResourceRespawnSystem", "fields": {
            "timer": 30, "respawnConfigurations": [
                {"ResourceRespawerType": "Wheat_1", "ResourcePrefab": "Sapling"}]}}]},
        {"name": "DeSpawns", "components": [{"type": "ResourceDeSpawnerSystem"}]},
        {"name": "Oak", "components": [
            {"type": "ResourceDeSpawner", "fields": {"ids": 4711}},
            {"type": "ResourceRespawner", "fields": {"respawerType": "Wood_3"}}]},
        {"name": "Gate", "components": [{"type": "ResourceLocker", "fields": {
            "resourceDamageables": ["Oak"], "lockObjects": ["Bridge"]}}]},
        {"name": "Bridge"},
        {"name": "Panel", "components": [
            {"type": "UIObjectBilboard"}, {"type": "Button"}, {"type": "Text"}, {"type": "Image"},
            {"type": "ResourceContainerClaimerUI", "fields": {
                "objectBilboard": "Panel", "claimButton": "Panel", "amountText": "Panel",
                "resourceImage": "Panel"}}]},
        {"name": "Box", "components": [{"type": "ResourceContainer", "fields": {
            "fullObject": "Box/Full", "maxAmount": 12, "enableIfContainerFull": "Box/Marker",
            "uiTransform": "Box", "spawnResource": "Box", "resourceType": "Stone",
            "resourceContainerClaimerUI": "Panel"}}],
         "children": [{"name": "Full"}, {"name": "Marker"}]}]})"),
                               "scenes/rules.json");
    // A failed load ends the test here, since the checks below follow pointers into the loaded
    // scene.
    ASSERT_TRUE(r.ok()) << r.error;
    auto* respawns = world.scene().FindComponent<ResourceRespawnSystem>();
    ASSERT_NE(respawns, nullptr);
    EXPECT_EQ(respawns->timer, 30);
    ASSERT_EQ(respawns->respawnConfigurations.size(), 1u);
    EXPECT_EQ(respawns->respawnConfigurations[0].ResourceRespawerType,
              ResourceRespawerType::Wheat_1);
    EXPECT_EQ(world.scene().FindComponent<ResourceDeSpawner>()->ids, 4711);
    EXPECT_EQ(world.scene().FindComponent<ResourceRespawner>()->respawerType,
              ResourceRespawerType::Wood_3);
    auto* gate = world.scene().FindComponent<ResourceLocker>();
    ASSERT_EQ(gate->resourceDamageables.size(), 1u);
    EXPECT_FALSE(world.scene().Find("Bridge")->activeSelf()) << "locked at wake-up";
    auto* box = world.scene().FindComponent<ResourceContainer>();
    EXPECT_EQ(box->maxAmount, 12);
    EXPECT_EQ(box->resourceType, Corvane::ResourceType::Stone);
    EXPECT_EQ(&box->resourceContainerClaimerUI->object(), world.scene().Find("Panel"));
    // The box starts empty and the marker shows only with contents, so waking must hide it
    // although the file leaves it on.
    EXPECT_FALSE(world.scene().Find("Box/Marker")->activeSelf()) << "hidden at creation";
}

} // namespace
