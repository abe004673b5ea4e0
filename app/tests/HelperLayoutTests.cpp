// The helper's layout in scene and asset files, as the town's generator writes
// it: a wood helper figure with its free spot and container, and the upgrade
// station with its full-screen panel (game/helpers/tests/layout/*.json),
// loaded with the program's own classes.

#include "app/Registration.h"
#include "game/character/CharacterAttackController.h"
#include "game/economy/PlayerTriggerPoint.h"
#include "game/helpers/HelperConfiguration.h"
#include "game/helpers/HelperStateMachine.h"
#include "game/helpers/HelperTargetSearcher.h"
#include "game/helpers/HelperUpgradeController.h"
#include "game/helpers/HelperUpgradePannel.h"
#include "game/helpers/HelperUpgradeSystem.h"
#include "game/resources/ResourceContainer.h"

#include "platform/anim/AnimatorService.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace game;

// Loads a helper and its upgrade station from two JSON files with the program's full component
// registry, then checks that the references between them were resolved. Read parses one file from
// the layout folder; a file that cannot be opened is reported by name, and the parse then throws.
// The configuration assets go in before the scene, because the scene's components point at them.
// No frame is stepped, so everything checked is the state right after loading.
platform::Json Read(const std::string& name) {
    std::ifstream in(std::string(GATHERTON_HELPER_LAYOUT) + "/" + name);
    EXPECT_TRUE(in) << name;
    return platform::Json::parse(in);
}

TEST(HelperLayout, TheHelperItsContainerAndTheUpgradeStationLoadFromFiles) {
    platform::ComponentRegistry registry;
    app::RegisterComponents(registry);
    ASSERT_TRUE(registry.CheckComplete().empty());
    platform::Engine engine;
    // The services are in place before the scene loads, since components already wake during the
    // load and may ask the engine for them.
    engine.AddService<platform::PhysicsWorld>();
    engine.AddService<platform::NavMeshService>();
    engine.AddService<platform::AnimatorService>();
    engine.AddService<platform::TweenService>(engine);
    auto& files = engine.AddService<platform::SceneFiles>(registry, "");
    // The document is filed under the path config/helpers.json, whatever the name of the test file
    // it was read from.
    const auto assets =
        files.assets().LoadDocuments({{"config/helpers.json", Read("helper_assets.json")}});
    // A failed load ends the test here, with the loader's message, instead of as a row of null
    // references further down.
    ASSERT_TRUE(assets.ok()) << assets.error;
    const platform::SceneLoader loader(registry, &files.assets(), &files.templates());
    const auto r = loader.Load(engine.scene(), Read("helper_objects.json"), "scenes/helpers.json");
    ASSERT_TRUE(r.ok()) << r.error;

    auto* helper = engine.scene().FindComponent<helpers::HelperStateMachine>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->CurrentStateName(), "helperTargetSearcherState") << "built when it woke";
    EXPECT_NE(helper->navMeshAgent.get(), nullptr);
    EXPECT_NE(helper->animator.get(), nullptr);
    // ASSERT is used wherever the next line follows the pointer; a plain EXPECT would go on and
    // dereference null.
    ASSERT_NE(helper->helperTargetSearcher.get(), nullptr);
    EXPECT_EQ(helper->helperTargetSearcher->resourceType, Corvane::AttackType::Wood);
    ASSERT_NE(helper->helperConfiguration.get(), nullptr);
    EXPECT_FLOAT_EQ(helper->helperConfiguration->Speed, 3.5f);
    EXPECT_EQ(helper->freeTarget->name(), "WoodHelperFreeSpot");
    ASSERT_NE(helper->resourceContainer.get(), nullptr);
    EXPECT_EQ(helper->resourceContainer->maxAmount, 50);
    const auto* strike = helper->object().GetComponent<CharacterAttackController>();
    ASSERT_NE(strike, nullptr);
    // The link has to lead back to this very helper, not just to some state machine.
    EXPECT_EQ(strike->helperStateMachine.get(), helper);

    // The search takes in inactive objects too, so the controller is found even if its object is
    // switched off in the file.
    const auto* swap = engine.scene().FindComponent<helpers::HelperUpgradeController>(
        platform::FindMode::IncludeInactive);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->helperStateMachine.get(), helper);

    const auto* station = engine.scene().FindComponent<HelperUpgradeSystem>();
    ASSERT_NE(station, nullptr);
    EXPECT_NE(station->playerTriggerPoint.get(), nullptr);
    EXPECT_NE(station->exitButton.get(), nullptr);
    EXPECT_FALSE(station->IsOpen());
    // The count is asserted before the loop, as an empty list would otherwise let every check
    // inside it pass unseen.
    ASSERT_EQ(station->helperUpgradePanels.size(), 3u);
    for (const auto& row : station->helperUpgradePanels) {
        ASSERT_NE(row.get(), nullptr);
        EXPECT_NE(row->PriceText.get(), nullptr);
        EXPECT_NE(row->LevelText.get(), nullptr);
        EXPECT_NE(row->HelperUpgradeButton.get(), nullptr);
        // Each row's HelperType picks its ladder of upgrades, so a row of a type the station has
        // no ladder for fails here. With three rows of three constructors, nine upgrade steps are
        // covered.
        const auto* ladder = station->Ladder(row->HelperType);
        ASSERT_NE(ladder, nullptr);
        EXPECT_EQ(ladder->HelperConstructors.size(), 3u);
    }
    // The tutorial's configuration hangs on the station itself, apart from the ladders, so the
    // loop above does not cover it.
    ASSERT_NE(station->tutorialConfiguration.get(), nullptr);
    EXPECT_FLOAT_EQ(station->tutorialConfiguration->Damage, 100.f);
}

} // namespace
