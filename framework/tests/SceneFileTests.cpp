// A whole start-up from a scene file: the registered components, the real
// player-data installer over a preference store, the UI manager and states.

#include "TestSystems.h"

#include "framework/FrameworkRegistration.h"
#include "framework/UIScreen.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvane;
using namespace Corvane::Testing;
using ::testing::ElementsAre;

namespace {

void RegisterTestSystems(platform::ComponentRegistry& registry) {
    // The abstract entry makes `tag` known once, and the three classes below get it through their
    // base. A scene file can therefore set the tag on each of them, while RecordingSystem itself
    // is never created.
    registry.AddAbstract<RecordingSystem>("RecordingSystem")
        .Base<GameSystem>()
        .Field("tag", &RecordingSystem::tag);
    registry.Add<AllCallbacks>("AllCallbacks").Base<RecordingSystem>();
    registry.Add<OtherCallbacks>("OtherCallbacks").Base<RecordingSystem>();
    registry.Add<ThirdCallbacks>("ThirdCallbacks").Base<RecordingSystem>();
}

TEST(SceneFile, StartsUpEntersTheLaunchStatesAndOpensTheirScreens) {
    platform::test::TempDirectory dir;
    platform::ComponentRegistry registry;
    RegisterFrameworkComponents(registry);
    RegisterTestSystems(registry);
    ASSERT_TRUE(registry.CheckComplete().empty());
    platform::AssetLibrary assets(registry);
    // The asset has to be in the library before the scene is loaded, because the loader resolves
    // asset names through it.
    ASSERT_TRUE(assets.LoadDocuments(
        {{"config/GameConfig.json", platform::Json::parse(R"({"type": "GameConfig",
                                                                 "name": "GameConfig"})")}}));

    platform::Engine engine;
    engine.AddService<platform::PreferenceStore>(engine.log(),
                                                 platform::PreferenceStoreSettings{dir.path()});
    const platform::SceneLoader loader(registry, &assets, nullptr);
    const auto loaded = loader.LoadFile(engine.scene(), GATHERTON_FRAMEWORK_SCENES "/startup.json");
    ASSERT_TRUE(loaded) << loaded.error;

    Journal journal;
    std::vector<RecordingSystem*> systems;
    // The search includes inactive objects because one of the three systems sits below one and
    // would otherwise be missed.
    engine.scene().FindComponents<RecordingSystem>(systems, platform::FindMode::IncludeInactive);
    ASSERT_EQ(systems.size(), 3u);
    // Note drops entries while `journal` is null, so the journal has to be attached after loading
    // and before the first frame, or the start-up callbacks would be lost.
    for (RecordingSystem* s : systems)
        s->journal = &journal;

    engine.RunFrame(1.f / 60.f);
    auto* bootstrap = Bootstrap::Instance(engine);
    ASSERT_NE(bootstrap, nullptr);
    // The one frame runs the whole start-up. Both active systems get OnGameStart before either
    // gets OnInit. Then music's state is entered and left again before player's state begins, and
    // within a state OnInit comes before OnStateEnter.
    ASSERT_TRUE(bootstrap->startupCompleted());
    // The hidden system is below an inactive object: no callbacks.
    EXPECT_THAT(journal, ElementsAre("music.OnGameStart", "player.OnGameStart", "music.OnInit",
                                     "music.OnStateEnter", "music.OnStateExit", "player.OnInit",
                                     "player.OnStateEnter"));
    // The pointers are compared, so the system must hold the library's own asset and not a copy.
    EXPECT_EQ(systems[0]->injectedConfig(), assets.Find<GameConfig>("GameConfig"));

    auto* screen = engine.scene().Find("UI/GameScreen")->GetComponent<UIScreen>();
    EXPECT_TRUE(screen->isOpen());
    EXPECT_FALSE(engine.scene().Find("UI/MenuHud")->activeSelf());

    // From the next frame on the joined state's systems run first.
    journal.clear();
    // Each phase goes through both systems before the next begins: fixed update, update, late
    // update. Clearing the journal first keeps the start-up entries out of the comparison.
    engine.RunFrame(1.f / 60.f);
    EXPECT_THAT(journal,
                ElementsAre("music.OnFixedUpdate", "player.OnFixedUpdate", "music.OnUpdate",
                            "player.OnUpdate", "music.OnLateUpdate", "player.OnLateUpdate"));
}

} // namespace
