/*
 * Loads a small scene from inline JSON and reads the character components' fields back, to show
 * that the names used in data files reach the right members. The registry is filled first because
 * the asset library, the template library and the scene loader all work from it. Assets come next,
 * then templates, which are given the assets, and last the scene, whose fields name both. No frame
 * is run: what the checks see is the state right after loading.
 */
#include "game/character/CameraController.h"
#include "game/character/CharacterAttackController.h"
#include "game/character/CharacterAttackListener.h"
#include "game/character/CharacterControllerSystem.h"
#include "game/character/CharacterRegistration.h"
#include "game/character/WeaponSystem.h"

#include "framework/FrameworkRegistration.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/anim/AnimatorService.h"
#include "platform/camera/CameraRegistration.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputRegistration.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

TEST(CharacterRegistration, SceneAndAssetFilesSetEveryDesignerFieldByItsName) {
    // One registry takes the component types of several modules, because the scene below mixes
    // them: Animator, VirtualCamera and Joystick stand beside the character components that refer
    // to them.
    platform::ComponentRegistry registry;
    platform::RegisterAnimComponents(registry);
    platform::RegisterCameraComponents(registry);
    platform::RegisterInputComponents(registry);
    Corvane::RegisterFrameworkComponents(registry);
    RegisterCharacterComponents(registry);
    EXPECT_TRUE(registry.CheckComplete().empty());

    // The names given here, Walk, Axe0 and Axe1, are the strings that the scene's fields use below
    // to refer to these assets.
    platform::AssetLibrary assets(registry);
    ASSERT_TRUE(assets.LoadDocuments({{"character.json", platform::Json::parse(R"({"assets": [
        {"type": "CharacterConfigurations", "name": "Walk", "fields": {"Speed": 250, "SpeedRotate": 9}},
        {"type": "WeaponPlayerDamageConfiguration", "name": "Axe0", "fields": {"damage": 5}},
        {"type": "WeaponPlayerDamageConfiguration", "name": "Axe1", "fields": {"damage": 8}}]})")}}));
    platform::TemplateLibrary templates(registry, &assets);
    // The template is a bare object with no components: the test only checks that the weapon field
    // finds it by name.
    platform::TemplateLibrary::Source axeSource;
    axeSource.name = "Axe";
    axeSource.file = "templates/Axe.json";
    axeSource.document = platform::Json::parse(R"({"object": {"name": "Axe"}})");
    ASSERT_TRUE(templates.LoadDocuments({axeSource}));

    // The services are added before the load, because components already wake while the scene
    // loads.
    platform::Engine engine;
    engine.AddService<platform::Input>();
    engine.AddService<platform::CameraService>();
    engine.AddService<platform::AnimatorService>();
    const platform::SceneLoader loader(registry, &assets, &templates);
    // References are written as object paths, also where the field wants a component:
    // "Player/Reach" must end up as the CharacterAttackListener on that object. Player's
    // attachTransform names its child Hand, which the text lists after the component, so a
    // reference may point forward.
    const platform::LoadResult r =
        loader.Load(engine.scene(), platform::Json::parse(R"({"objects": [
        {"name": "Stick", "components": [{"type": "Joystick"}]},
        {"name": "Cam", "components": [{"type": "VirtualCamera"}]},
        {"name": "Player", "components": [
            {"type": "Animator"},
            {"type": "CharacterAttackController", "fields": {
                "isCustomDamage": true, "isCustomDamageType": true, "isEnemy": false,
                "customDamage": 3, "damageType": "Wheat", "attachTransform": "Player/Hand",
                "attackMask": 256, "attackRadius": 1.25}}],
         "children": [{"name": "Hand"},
                      {"name": "Reach", "components": [{"type": "CharacterAttackListener"}]}]},
        {"name": "Systems", "components": [
            {"type": "CharacterControllerSystem", "fields": {
                "characterAttackListener": "Player/Reach", "characterAnimator": "Player",
                "characterConfigurations": "Walk", "joystick": "Stick"}}],
         "children": [
            {"name": "Cameras", "components": [{"type": "CameraController", "fields": {
                "cameraConfigurations": [{"CameraType": "CarCamera", "Camera": "Cam"}]}}]},
            {"name": "Weapons", "components": [{"type": "WeaponSystem", "fields": {
                "weaponPosition": "Player/Hand",
                "weaponConfigurations": [{"level": "Stone", "weapon": "Axe",
                                          "Damage": ["Axe0", "Axe1"]}]}}]}]}]})"),
                    "scenes/character.json");
    // Stops the test here on a failed load, since everything below dereferences objects of the
    // loaded scene.
    ASSERT_TRUE(r) << r.error;

    platform::Scene& scene = engine.scene();
    auto* attacker = scene.Find("Player")->GetComponent<CharacterAttackController>();
    EXPECT_TRUE(attacker->isCustomDamage);
    EXPECT_TRUE(attacker->isCustomDamageType);
    EXPECT_EQ(attacker->customDamage, 3);
    EXPECT_EQ(attacker->damageType, Corvane::AttackType::Wheat);
    // Compares identity, so a different object that is also called Hand would not pass.
    EXPECT_EQ(attacker->attachTransform.get(), scene.Find("Player/Hand"));
    EXPECT_EQ(attacker->attackMask, 256u);
    EXPECT_FLOAT_EQ(attacker->attackRadius, 1.25f);

    auto* character = scene.Find("Systems")->GetComponent<CharacterControllerSystem>();
    EXPECT_EQ(character->characterAttackListener.get(),
              scene.Find("Player/Reach")->GetComponent<CharacterAttackListener>());
    // The JSON holds the whole numbers 250 and 9, while the fields are floats.
    EXPECT_FLOAT_EQ(character->characterConfigurations->Speed, 250.f);
    EXPECT_FLOAT_EQ(character->characterConfigurations->SpeedRotate, 9.f);
    EXPECT_NE(character->animationController(), nullptr); // made at wake, from the animator

    auto* cameras = scene.Find("Systems/Cameras")->GetComponent<CameraController>();
    // The size is asserted, not just expected, because the next lines index the first element.
    ASSERT_EQ(cameras->cameraConfigurations.size(), 1u);
    EXPECT_EQ(cameras->cameraConfigurations[0].CameraType, CameraType::CarCamera);
    EXPECT_NE(cameras->cameraConfigurations[0].Camera.get(), nullptr);

    auto* weapons = scene.Find("Systems/Weapons")->GetComponent<WeaponSystem>();
    ASSERT_EQ(weapons->weaponConfigurations.size(), 1u);
    const WeaponConfiguration& axe = weapons->weaponConfigurations[0];
    EXPECT_EQ(axe.level, Corvane::AttackType::Stone);
    EXPECT_EQ(axe.weapon.name(), "Axe");
    // The list must keep its order: Axe0 has damage 5 and Axe1 has 8, so reading 8 at index 1 also
    // rules out swapped entries.
    ASSERT_EQ(axe.Damage.size(), 2u);
    EXPECT_EQ(axe.Damage[1]->damage, 8);
}

} // namespace
