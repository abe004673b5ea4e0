// The tutorial script as a town's files lay it out: the nodes (tutorial_nodes.json)
// and the scene's TutorialSystem and TutorialConfigurations with every block
// (tutorial_scene.json); and a scene that lacks the configuration.

#include "game/economy/tests/EconomyRegistry.h"
#include "game/guidance/TutorialRegistration.h"
#include "game/pooling/tests/GameWorld.h"
#include "game/quests/QuestsRegistration.h"
#include "game/resources/ResourceContainer.h"
#include "game/tutorial/TutorialConfigurations.h"
#include "game/tutorial/TutorialLauncher.h"
#include "game/tutorial/TutorialScriptRegistration.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/vehicles/CarStateMachine.h"
#include "game/vehicles/VehiclesRegistration.h"

#include "tutorial-engine/TutorialEngineRegistration.h"
#include "tutorial-engine/TutorialSystem.h"

#include "platform/anim/AnimRegistration.h"
#include "platform/input/Input.h"
#include "platform/input/InputRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace game;
using namespace game::testing;
using Snippets::Tutorial::TutorialNode;
using Snippets::Tutorial::TutorialSystem;

namespace {

// Handed to each test's GameWorld as its registration step. A component type that a scene file
// names has to be registered before the file is loaded, so a new kind of object in the town's file
// needs its module's call added here.
void RegisterScriptScene(platform::ComponentRegistry& r) {
    platform::RegisterAnimComponents(r);
    platform::RegisterPhysicsComponents(r);
    platform::RegisterInputComponents(r);
    RegisterEconomyScene(r);
    RegisterVehiclesComponents(r);
    RegisterTutorialComponents(r);
    RegisterQuestsComponents(r);
    Snippets::Tutorial::RegisterTutorialEngineComponents(r);
    RegisterTutorialScriptComponents(r);
}

platform::Json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return platform::Json::parse(in);
}

// An unresolved reference becomes a text that none of the expected paths equals, so the comparison
// fails and prints it instead of following a null pointer.
std::string PathOf(const platform::SceneObject* o) {
    return o ? o->Path() : "<null>";
}

} // namespace

TEST(ScriptFiles, TheNodesListTheThirtyStepsInOrderWithEveryBonusStepLastInItsNode) {
    GameWorld world{RegisterScriptScene};
    EXPECT_TRUE(world.registry.CheckComplete().empty());
    const auto r = world.files->assets().LoadDocuments(
        {{"tutorial_nodes.json", ReadJson(GATHERTON_TUTORIAL_NODES)}});
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<std::string> steps;
    std::vector<std::string> lastOfNode;
    for (const char* key :
         {"FirstArea", "SecondHouses", "LumberjackCar", "ThirdHouses", "FifthArea", "StoneFarm",
          "BankEarnings", "StoneBankUpgrade", "FourthHouses", "StoneHouse", "FarmerZone",
          "FarmerCar", "Shop", "EndGame"}) {
        // The keys above stand in playing order and each node's steps are appended in turn, so an
        // index into steps is a position in the whole script.
        const auto* node = world.files->assets().Find<TutorialNode>(key);
        // Stops the test here, since the loop below dereferences the node.
        ASSERT_NE(node, nullptr) << key;
        for (const auto& step : node->Steps()) {
            EXPECT_NE(dynamic_cast<TutorialStateBlock*>(step.get()), nullptr);
            steps.push_back(step->className());
        }
        // The node's own steps were just appended, so back() is its last one; a node without steps
        // would repeat the last step of the node before.
        lastOfNode.push_back(steps.back());
    }
    // An ASSERT rather than an EXPECT, because the fixed index below relies on the full length.
    ASSERT_EQ(steps.size(), 30u);
    EXPECT_EQ(steps.front(), "TutorialFirstState");
    // Index 12 is the thirteenth step, the one before TutorialEleventhState, which is step 14; the
    // ordinals in the class names lag behind the positions.
    EXPECT_EQ(steps[12], "TutorialTenthState");
    EXPECT_EQ(steps.back(), "EndGameQuest");
    // The steps that pay a bonus: a completed node is never replayed.
    for (const char* paying :
         {"TutorialSixthState", "TutorialEighteenthState", "OpenFarmerHouse", "TutorialTwentyStep"})
        EXPECT_NE(std::find(lastOfNode.begin(), lastOfNode.end(), paying), lastOfNode.end())
            << paying;
}

TEST(ScriptFiles, TheConfigurationNamesEveryBlockMemberByPathAndEveryQuestByName) {
    GameWorld world{RegisterScriptScene};
    // The cars' stick and bodies need their services.
    world.engine->AddService<platform::Input>();
    world.engine->AddService<platform::PhysicsWorld>();
    const platform::Json scene = ReadJson(GATHERTON_TUTORIAL_SCENE);
    // The scene file holds both the quest assets and the objects. Its assets are loaded first,
    // under a document name of their own, so that the objects loaded afterwards can find the
    // quests they name in the same library.
    const auto nodes = world.files->assets().LoadDocuments(
        {{"tutorial_nodes.json", ReadJson(GATHERTON_TUTORIAL_NODES)},
         {"tutorial_quests.json", platform::Json{{"assets", scene["assets"]}}}});
    ASSERT_TRUE(nodes.ok()) << nodes.error;
    const platform::SceneLoader loader(world.registry, &world.files->assets(),
                                       &world.files->templates());
    const auto r = loader.Load(world.scene(), platform::Json{{"objects", scene["objects"]}},
                               "scenes/town.json");
    ASSERT_TRUE(r.ok()) << r.error;

    const auto* system = world.scene().FindComponent<TutorialSystem>();
    ASSERT_NE(system, nullptr);
    // As many as the node keys listed in the test above; a node added to the script changes both.
    EXPECT_EQ(system->nodes.size(), 14u);
    const auto* c = world.scene().FindComponent<TutorialConfigurations>();
    ASSERT_NE(c, nullptr);
    // Paths are compared rather than mere non-null pointers, which shows that a reference reached
    // the intended object and not just some object.
    EXPECT_EQ(PathOf(c->QuestFirstBlock.TargetShop.get()), "Zones/FirstHouse");
    EXPECT_EQ(PathOf(c->QuestFirstBlock.BuyArrow.get()), "Hints/BuyArrow");
    EXPECT_EQ(c->QuestFirstBlock.Quest->assetName(), "ClearFirstArea");
    EXPECT_EQ(PathOf(&c->QuestFirstBlock.Zone->object()), "Areas/FirstArea");
    EXPECT_EQ(PathOf(&c->SecondBlock.Container->object()), "Container");
    EXPECT_EQ(PathOf(c->SecondBlock.shopPanel.get()), "UI/ShopPanel");
    // at(0) throws on an empty list, which fails the test where plain indexing would be undefined.
    EXPECT_EQ(PathOf(c->ThirdBlock.buyPlace.at(0).get()), "Zones/Second");
    EXPECT_EQ(c->ThirdBlock.QuestBuilding->assetName(), "BuildSecondHouses");
    EXPECT_EQ(c->FourthBlock.QuestBuilding->assetName(), "BuildThirdHouses");
    EXPECT_EQ(c->FifthBlock.buyPlace.size(), 2u);
    EXPECT_EQ(PathOf(c->SixthBlock.Panel.get()), "UI/UpgradePanel");
    EXPECT_EQ(c->SixthBlock.Quest->assetName(), "MineStone");
    EXPECT_EQ(c->SevenBlock.QuestBuilding->assetName(), "BuildFourthHouses");
    EXPECT_EQ(c->EughtBlock.MoneyResourceQuest->assetName(), "EarnMoney");
    EXPECT_EQ(PathOf(c->EughtBlock.targetShop.get()), "Zones/Shop");
    EXPECT_EQ(PathOf(&c->OpenWoodHouse.CarStateMachine->object()), "WoodCar");
    EXPECT_EQ(PathOf(&c->OpenWoodHouse.ExitButton->object()), "UI/LeaveWoodCar");
    EXPECT_EQ(PathOf(c->OpenStoneHouse.TargetHouse.get()), "Zones/StoneHouse");
    EXPECT_EQ(PathOf(&c->CarBlock.CarStateMachine->object()), "FarmerCar");
    EXPECT_EQ(PathOf(c->CarBlock.ExitCar.get()), "Hints/LeaveFarmerCar");
    EXPECT_EQ(c->CarBlock.Quest->assetName(), "ClearFarmerArea");
    // One more than the 19 zones of kTownZones in ScriptField.h, whose constructor works out the
    // same value: 1 + 19 = 20.
    EXPECT_EQ(c->OpenAllHouseQuest->needHouse, 20);
}

TEST(ScriptFiles, ASceneWithoutTheConfigurationLogsItAndItsStepsWaitHarmlessly) {
    GameWorld world{RegisterScriptScene};
    const auto nodes = world.files->assets().LoadDocuments(
        {{"tutorial_nodes.json", ReadJson(GATHERTON_TUTORIAL_NODES)}});
    ASSERT_TRUE(nodes.ok()) << nodes.error;
    // Set up before the launcher begins the tutorial, so that an error logged as the first step
    // starts is caught as well.
    platform::LogCapture log(world.engine->log());
    auto& system = world.Object("Tutorial").AddComponent<TutorialSystem>();
    system.nodes.emplace_back(world.files->assets().Find<TutorialNode>("FirstArea"));
    // Begun by hand, as this test sets up no quest flow to do it.
    world.Object("Launcher").AddComponent<TutorialLauncher>().Begin();
    // Five frames of 0.1 seconds give the waiting step repeated updates, so trouble that shows
    // only after the first one would come out too.
    for (int i = 0; i < 5; ++i)
        world.engine->RunFrame(0.1f);
    EXPECT_TRUE(log.ContainsError("TutorialFirstState found no TutorialConfigurations"));
    ASSERT_NE(system.liveStep(), nullptr);
    // Still the first step: without its configuration it stays live and does not complete.
    EXPECT_EQ(system.liveStep()->className(), "TutorialFirstState");
}
